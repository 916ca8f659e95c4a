#include "ui/main_form.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Вирлан"));
    QApplication::setApplicationDisplayName(QStringLiteral("Вирлан"));
    QtModalWorld modal;
    TfrmMain frmMain(modal);
    frmMain.show();
    return app.exec();
}
