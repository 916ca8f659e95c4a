// Starts like the program does, shows its main window and quits as soon as the
// window has been painted once. startup.py times whole runs of it against
// virlan_minimal_window; each run also prints the time from main() to the
// first paint.
#include "first_paint.h"

#include "ui/window/main_form.h"
#include "ui/start_up.h"

int main(int argc, char *argv[])
{
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    prepareApplication(app);
    QtModalWorld modal;
    TfrmMain window(modal);
    bench::QuitAfterFirstPaint watcher(&window, clock);
    window.show();
    return app.exec();
}
