#include "ui/main_form.h"
#include "ui/start_up.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    answerHelpAndVersion(argc, argv);
    keepSessionBusUnstarted();
    QApplication app(argc, argv);
    prepareApplication(app);
    const StartOptions options = startOptions(app);
    QtModalWorld modal;
    TfrmMain frmMain(modal);
    applyOptions(frmMain, options);
    frmMain.show();
    return app.exec();
}
