// What start-up is held against: the least a Qt program with a window does,
// a main window with a label and a button, quitting right after its first
// paint the same way as virlan_startup.
#include "first_paint.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char *argv[])
{
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    QMainWindow window;
    auto *central = new QWidget(&window);
    auto *column = new QVBoxLayout(central);
    column->addWidget(new QLabel(QStringLiteral("Список рёбер"), central));
    column->addWidget(new QPushButton(QStringLiteral("Шаг >>"), central));
    window.setCentralWidget(central);
    bench::QuitAfterFirstPaint watcher(&window, clock);
    window.show();
    return app.exec();
}
