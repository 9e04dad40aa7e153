#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("SQConfig");
    QMainWindow w;
    w.setWindowTitle("SQConfig");
    w.show();
    return app.exec();
}
