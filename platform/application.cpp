#include "platform/application.h"

#include "platform/ado.h"
#include "platform/msgbox.h"

#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace jxc {

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("jxcdesk"));
    setQuitOnLastWindowClosed(false);
    // Before any window, so what Qt writes in the default locale (the file dialog's type names)
    // reads Chinese like the program's own texts; its sizes and dates follow the system's locale.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    QFont font(windowFontFamily());
    font.setPointSize(10);
    setFont(font);
    installQtTranslations(this);
}

bool installQtTranslations(QCoreApplication *app)
{
    auto *translator = new QTranslator(app);
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const DataError &e) {
        // A damaged file has its own message, from the damage handler.
        if (!e.damaged())
            criticalNotice(e.text());
    }
    return true;
}

QString windowFontFamily()
{
    return QStringLiteral("Noto Serif CJK SC");
}

} // namespace jxc
