#include "platform/application.h"

#include "platform/ado.h"
#include "platform/msgbox.h"

#include <QFont>

namespace jxc {

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("jxcdesk"));
    setQuitOnLastWindowClosed(false);
    QFont font(windowFontFamily());
    font.setPointSize(10);
    setFont(font);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const DataError &e) {
        // A damaged file has its own message, from the damage handler.
        if (!e.damaged())
            MsgBox(e.text(), vbCritical, QStringLiteral("提示"));
    }
    return true;
}

QString windowFontFamily()
{
    return QStringLiteral("Noto Serif CJK SC");
}

} // namespace jxc
