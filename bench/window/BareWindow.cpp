// The baseline of the start-up benchmark: the barest Qt Widgets program with
// a main window of the size the program's takes, shown and left running.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(1280, 800);
    window.show();
    return QApplication::exec();
}
