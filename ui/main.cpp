#include "ui/window/main_form.h"
#include "ui/start_up.h"
#include "ui/output/variant_sheets.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    answerHelpAndVersion(argc, argv);
    keepSessionBusUnstarted();
    useOffscreenForVariants(argc, argv);
    QApplication app(argc, argv);
    prepareApplication(app);
    const StartOptions options = startOptions(app);
    if (options.variants)
        return variants::writeFromCommandLine(options.output, *options.variants, options.seed);
    QtModalWorld modal;
    TfrmMain frmMain(modal);
    applyOptions(frmMain, options);
    guardUnsavedWork(frmMain);
    frmMain.show();
    return app.exec();
}
