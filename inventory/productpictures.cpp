#include "inventory/productpictures.h"

#include "common/productlookup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace jxc {

bool hasPicture(const QString &productName)
{
    const QString file = PictureStore(productName);
    return !file.isEmpty() && QFileInfo(file).isFile();
}

PictureChange storePicture(const QString &sourceFile, const QString &productName)
{
    const QString target = PictureStore(productName);
    if (target.isEmpty())
        return {PictureChange::Refused, {}};
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        return {PictureChange::Failed,
                QStringLiteral("无法建立图像文件夹 %1").arg(QDir::toNativeSeparators(folder))};
    QFile source(sourceFile);
    if (!source.open(QIODevice::ReadOnly))
        return {PictureChange::Failed, source.errorString()};
    QSaveFile copy(target);
    if (!copy.open(QIODevice::WriteOnly))
        return {PictureChange::Failed, copy.errorString()};
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(1 << 16);
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError) {
            copy.cancelWriting();
            return {PictureChange::Failed, source.errorString()};
        }
        if (copy.write(chunk) != chunk.size()) {
            const QString reason = copy.errorString();
            copy.cancelWriting();
            return {PictureChange::Failed, reason};
        }
    }
    if (!copy.commit())
        return {PictureChange::Failed, copy.errorString()};
    return {};
}

PictureChange deletePicture(const QString &productName)
{
    const QString target = PictureStore(productName);
    if (target.isEmpty())
        return {PictureChange::Refused, {}};
    QFile file(target);
    if (!file.remove())
        return {PictureChange::Failed, file.errorString()};
    return {};
}

} // namespace jxc
