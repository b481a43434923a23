#include "platform/application.h"

#include "platform/ado.h"
#include "platform/msgbox.h"

#include <QFont>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace jxc {

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("jxcdesk"));
    setQuitOnLastWindowClosed(false);
    // Before any window, so what Qt writes in the default locale (the file dialog's type names)
    // reads Chinese like the program's own texts; the file dialog writes its sizes and dates in
    // it too (GetOpenFileName), where Qt would take the system's.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    QFont font(windowFontFamily());
    font.setPointSize(10);
    setFont(font);
    installQtTranslations(this);
}

namespace {

// The few texts of Qt's that its Chinese translations lack: the file dialog's type column names
// a folder with them.
class MissingQtTexts : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *source, const char *disambiguation,
                      int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        static const QHash<QByteArray, QString> texts{
            {"Folder", QStringLiteral("文件夹")},
            {"Drive", QStringLiteral("驱动器")},
            {"Shortcut", QStringLiteral("快捷方式")},
            {"Unknown", QStringLiteral("未知")},
        };
        return texts.value(QByteArray(source));
    }

    bool isEmpty() const override { return false; }
};

} // namespace

bool installQtTranslations(QCoreApplication *app)
{
    auto *translator = new QTranslator(app);
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator) &&
           QCoreApplication::installTranslator(new MissingQtTexts(app));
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
