#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.setObjectName("MDIbudget");
    w.setWindowTitle("Orvanta");
    w.show();
    return app.exec();
}
