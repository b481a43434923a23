/*
 * Checks, stores and deletes one picture file per product name. PictureStore turns the name into a
 * path, and an empty path ends the call as a refusal. Storing reads the whole source first and
 * then hands the bytes to writePrivateFile, so a source that cannot be read leaves the present
 * picture alone.
 */
#include "inventory/productpictures.h"

#include "common/productlookup.h"
#include "platform/privatefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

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
    if (!makePrivateFolder(folder)) {
        // errno is copied at once, because the calls that build the message may overwrite it.
        const int e = errno;
        return {PictureChange::Failed, QStringLiteral("无法建立图像文件夹 %1：%2")
                                           .arg(QDir::toNativeSeparators(folder), fileErrorText(e, folder))};
    }
    // Only a regular file is read: a pipe or a device chosen by mistake would never end.
    const QFileInfo source(sourceFile);
    const QString shownSource = QDir::toNativeSeparators(sourceFile);
    if (!source.exists())
        return {PictureChange::Failed, QStringLiteral("找不到文件“%1”。").arg(shownSource)};
    if (!source.isFile())
        return {PictureChange::Failed, QStringLiteral("“%1”不是一个文件。").arg(shownSource)};
    QFile in(sourceFile);
    if (!in.open(QIODevice::ReadOnly))
        return {PictureChange::Failed, QStringLiteral("无法读取文件“%1”。").arg(shownSource)};
    const QByteArray bytes = in.readAll();
    // readAll returns what it got even when reading broke off, so the error state is what tells a
    // short read from a full one.
    if (in.error() != QFileDevice::NoError)
        return {PictureChange::Failed, QStringLiteral("无法读取文件“%1”。").arg(shownSource)};
    // A picture is the shop's as every other file the program writes: its owner's alone.
    QString reason;
    if (!writePrivateFile(target, bytes, &reason))
        return {PictureChange::Failed, reason};
    return {};
}

PictureChange deletePicture(const QString &productName)
{
    const QString target = PictureStore(productName);
    if (target.isEmpty())
        return {PictureChange::Refused, {}};
    QFile file(target);
    // Removing a file that is not there fails too, so a product without a picture ends as Failed
    // and not as Done.
    if (!file.remove())
        return {PictureChange::Failed, file.errorString()};
    return {};
}

} // namespace jxc
