#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("Teebook_International");
    QMainWindow w;
    w.setWindowTitle("Teebook_International");
    w.show();
    return app.exec();
}
