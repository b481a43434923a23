#include "platform/filedialog.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace jxc {

namespace {

std::function<QString(const QString &)> &responder()
{
    static std::function<QString(const QString &)> r;
    return r;
}

// Qt's file list writes sizes and dates in the system's locale, which is seldom Chinese on the
// shop's computer: they are written in the program's own, as every other text of the dialog.
class ChineseFileColumns : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !files)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        switch (index.column()) {
        case 1:
            return files->isDir(source) ? QString() : QLocale().formattedDataSize(files->size(source));
        case 3:
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }
};

} // namespace

void setOpenFileResponder(std::function<QString(const QString &filter)> r)
{
    responder() = std::move(r);
}

QString GetOpenFileName(QWidget *owner, const QString &filter)
{
    if (responder())
        return responder()(filter);
    QFileDialog dialog(owner, QString(), QString(), filter);
    // Qt's own dialog, whose columns the program writes; a desktop's would write its own.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setProxyModel(new ChineseFileColumns(&dialog));
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

} // namespace jxc
