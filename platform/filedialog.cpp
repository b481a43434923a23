#include "platform/filedialog.h"

#include <QFileDialog>

namespace jxc {

namespace {

std::function<QString(const QString &)> &responder()
{
    static std::function<QString(const QString &)> r;
    return r;
}

} // namespace

void setOpenFileResponder(std::function<QString(const QString &filter)> r)
{
    responder() = std::move(r);
}

QString GetOpenFileName(QWidget *owner, const QString &filter)
{
    if (responder())
        return responder()(filter);
    return QFileDialog::getOpenFileName(owner, QString(), QString(), filter);
}

} // namespace jxc
