/*
 * Reads the options and chooses the display before building QApplication, which connects to it,
 * then either writes variants and exits or runs the window.
 */
#include "ui/window/main_form.h"
#include "ui/start_up.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    keepSessionBusUnstarted();
    const StartOptions options = commandLineOptions(argc, argv);
    chooseDisplay(argc, argv, options);
    QApplication app(argc, argv);
    prepareApplication(app);
    if (options.variants)
        return writeVariants(options);
    // Declared before frmMain, which keeps a reference to it, so that it is destroyed after the
    // window.
    QtModalWorld modal;
    TfrmMain frmMain(modal);
    applyOptions(frmMain, options);
    guardUnsavedWork(frmMain);
    frmMain.show();
    return app.exec();
}
