#include "ui/main_form.h"
#include "ui/start_up.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    prepareApplication(app);
    QtModalWorld modal;
    TfrmMain frmMain(modal);
    frmMain.show();
    return app.exec();
}
