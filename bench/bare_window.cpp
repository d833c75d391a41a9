// The anchor of the window start: a bare Qt Widgets window of the main window's size (632 x 453),
// nothing in it, shown at once.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(632, 453);
    window.show();
    return QApplication::exec();
}
