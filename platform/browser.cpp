#include "platform/browser.h"

#include <QDesktopServices>
#include <QUrl>

namespace jxc {

namespace {

QStringList *&recorder()
{
    static QStringList *r = nullptr;
    return r;
}

QUrl webUrl(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty())
        return QUrl();
    return url;
}

} // namespace

bool isWebAddress(const QString &address)
{
    return webUrl(address).isValid();
}

bool openWebAddress(const QString &address)
{
    const QUrl url = webUrl(address);
    if (!url.isValid())
        return false;
    if (recorder()) {
        recorder()->append(url.toString());
        return true;
    }
    // On Linux this goes to xdg-open (or the desktop portal) as a program with an argument.
    return QDesktopServices::openUrl(url);
}

void setBrowserRecorder(QStringList *opened)
{
    recorder() = opened;
}

} // namespace jxc
