// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of bench_startup: the least a Qt Widgets program does to show
// a window of the menu's size. With the argument "--text" it also shows one
// push button with a caption, so that it pays for fonts and text as the menu
// does.

#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Kisakulma"));
    window.setFixedSize(536, 160);
    if (argc > 1 && QByteArray(argv[1]) == "--text") {
        (new QPushButton(QStringLiteral("Neljän suora"), &window))->setGeometry(0, 0, 161, 25);
    }
    window.show();
    return app.exec();
}
