#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("系 统 登 录"));
    window.setWindowTitle(QStringLiteral("系统登录"));
    window.resize(360, 200);
    window.show();
    return app.exec();
}
