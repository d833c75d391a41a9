// The anchors of the window start: a bare Qt Widgets window of the main window's size
// (632 x 453), nothing in it, shown at once; with --line-edit, the same window with one line
// edit holding a year, as the main window's year box. A line edit lays out its text when it is
// built, so the second anchor also sets up the font system (fontconfig's configuration, Qt's font
// database, the first font) before the window is shown, which a window without text never does
// before its first paint.
#include <QApplication>
#include <QLineEdit>
#include <QWidget>
#include <cstring>

int main(int argc, char* argv[]) {
    const bool lineEdit = argc > 1 && std::strcmp(argv[1], "--line-edit") == 0;
    QApplication app(argc, argv);
    QWidget window;
    window.resize(632, 453);
    if (lineEdit) (new QLineEdit(QStringLiteral("2025"), &window))->setGeometry(232, 224, 73, 21);
    window.show();
    return QApplication::exec();
}
