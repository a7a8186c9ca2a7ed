// A bare Qt program with a precise 100 ms timer and nothing else: the floor against which the
// show's CPU cost is measured (scripts/show-cpu.sh). Runs until it is killed.
#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(100);
    int ticks = 0;
    QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start();
    return app.exec();
}
