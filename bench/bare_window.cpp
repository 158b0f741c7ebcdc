// The yardstick of bench_startup: the least a Qt Widgets program does to show
// a window of the menu's size.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Kisakulma"));
    window.setFixedSize(536, 160);
    window.show();
    return app.exec();
}
