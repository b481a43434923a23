#include "platform/filecopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include "platform/privatefiles.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace jxc {

namespace {

constexpr qint64 kChunk = 1 << 20;

QFileInfoList matchingFiles(const QString &folder, const QString &pattern)
{
    QDir dir(folder);
    if (!dir.exists())
        return {};
    // Windows' "*.*" takes every file, also one without a dot.
    const QStringList filters = pattern == u"*.*" ? QStringList{QStringLiteral("*")} : QStringList{pattern};
    dir.setNameFilters(filters);
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    dir.setSorting(QDir::Name);
    return dir.entryInfoList();
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

bool renameOver(const QString &from, const QString &to)
{
    // rename(2) replaces the target in one step; QFile::rename refuses an existing target.
    return renameAndSync(from, to);
}

// Copies one file under a temporary name (0600 from its first byte, flushed to the disk before
// it takes the target's name); false with *cancelled or an error said. *crc (when given) takes
// the CRC-32C of the bytes written.
bool copyOne(const QFileInfo &from, const QString &target, qint64 &done, qint64 total,
             const CopyDialogs &dialogs, bool *cancelled, quint32 *crc)
{
    QFile in(from.filePath());
    if (!in.open(QIODevice::ReadOnly)) {
        dialogs.error(QStringLiteral("无法读取文件“%1”：%2").arg(shown(from.filePath()), in.errorString()));
        return false;
    }
    const QString part = temporaryNameBeside(target);
    const int out = createPrivateFile(part);
    if (out < 0) {
        dialogs.error(
            QStringLiteral("无法写入文件“%1”：%2").arg(shown(target), fileErrorText(errno, target)));
        return false;
    }
    const auto fail = [&](int errnum) {
        ::close(out);
        QFile::remove(part);
        dialogs.error(
            QStringLiteral("无法写入文件“%1”：%2").arg(shown(target), fileErrorText(errnum, target)));
        return false;
    };
    quint32 sum = 0;
    QByteArray buffer(kChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buffer.data(), kChunk);
        if (n < 0) {
            ::close(out);
            QFile::remove(part);
            dialogs.error(
                QStringLiteral("无法读取文件“%1”：%2").arg(shown(from.filePath()), in.errorString()));
            return false;
        }
        if (n == 0)
            break;
        if (crc)
            sum = crc32c(sum, buffer.constData(), n);
        for (qint64 written = 0; written < n;) {
            const ssize_t w = ::write(out, buffer.constData() + written, size_t(n - written));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                return fail(w < 0 ? errno : EIO);
            written += w;
        }
        done += n;
        if (!dialogs.progress(done, total)) {
            *cancelled = true;
            ::close(out);
            QFile::remove(part);
            return false;
        }
    }
    if (!syncFile(out))
        return fail(errno);
    if (::close(out) != 0) {
        const int e = errno;
        QFile::remove(part);
        dialogs.error(QStringLiteral("无法写入文件“%1”：%2").arg(shown(target), fileErrorText(e, target)));
        return false;
    }
    if (!renameOver(part, target)) {
        const int e = errno;
        QFile::remove(part);
        dialogs.error(QStringLiteral("无法写入文件“%1”：%2").arg(shown(target), fileErrorText(e, target)));
        return false;
    }
    if (crc)
        *crc = sum;
    return true;
}

} // namespace

QString temporaryNameBeside(const QString &file)
{
    const QFileInfo info(file);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + u'.' +
           QUuid::createUuid().toString(QUuid::Id128).left(12) + QStringLiteral(".part");
}

void sweepTemporaryFiles(const QString &folder)
{
    QDir dir(folder);
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    dir.setNameFilters({QStringLiteral(".*.part"), QStringLiteral(".*.part-*")});
    static const QRegularExpression ours(
        QStringLiteral(R"(^\..+\.[0-9a-f]{12}\.part(-journal|-wal|-shm)?$)"));
    for (const QString &name : dir.entryList())
        if (ours.match(name).hasMatch())
            QFile::remove(dir.filePath(name));
}

bool samePath(const QString &a, const QString &b)
{
    const auto form = [](const QString &p) {
        const QFileInfo info(p);
        const QString canonical = info.canonicalFilePath();
        return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
    };
    return form(a) == form(b);
}

CopyResult copyIntoFolder(const QString &source, const QString &folder, const CopyDialogs &dialogs)
{
    const QFileInfo sourceInfo(source);
    QFileInfoList files;
    if (sourceInfo.fileName().contains(u'*') || sourceInfo.fileName().contains(u'?')) {
        files = matchingFiles(sourceInfo.path(), sourceInfo.fileName());
    } else {
        if (!sourceInfo.isFile()) {
            dialogs.error(QStringLiteral("找不到文件“%1”。").arg(shown(source)));
            return CopyResult::Failed;
        }
        files = {sourceInfo};
    }
    if (files.isEmpty())
        return CopyResult::Completed;
    const QDir target(folder);
    if (!target.exists()) {
        if (!dialogs.ask(QStringLiteral("文件夹“%1”不存在，是否创建？").arg(shown(folder))))
            return CopyResult::Cancelled;
        if (!makePrivateFolder(folder)) {
            dialogs.error(QStringLiteral("无法创建文件夹“%1”。").arg(shown(folder)));
            return CopyResult::Failed;
        }
    }
    qint64 total = 0;
    for (const QFileInfo &f : std::as_const(files))
        total += f.size();
    qint64 done = 0;
    if (!dialogs.progress(0, total))
        return CopyResult::Cancelled;
    for (const QFileInfo &f : std::as_const(files)) {
        const QString to = target.filePath(f.fileName());
        if (samePath(f.filePath(), to)) {
            dialogs.error(QStringLiteral("不能把文件“%1”复制到它自己。").arg(shown(to)));
            return CopyResult::Failed;
        }
        if (QFileInfo::exists(to) &&
            !dialogs.ask(QStringLiteral("文件“%1”已经存在，是否替换？").arg(shown(to)))) {
            done += f.size();
            continue;
        }
        bool cancelled = false;
        if (!copyOne(f, to, done, total, dialogs, &cancelled, nullptr))
            return cancelled ? CopyResult::Cancelled : CopyResult::Failed;
    }
    return CopyResult::Completed;
}

CopyResult copyFileTo(const QString &source, const QString &target, const CopyDialogs &dialogs, quint32 *crc)
{
    const QFileInfo from(source);
    if (!from.isFile()) {
        dialogs.error(QStringLiteral("找不到文件“%1”。").arg(shown(source)));
        return CopyResult::Failed;
    }
    if (samePath(source, target)) {
        dialogs.error(QStringLiteral("不能把文件“%1”复制到它自己。").arg(shown(target)));
        return CopyResult::Failed;
    }
    if (QFileInfo::exists(target) &&
        !dialogs.ask(QStringLiteral("文件“%1”已经存在，是否替换？").arg(shown(target))))
        return CopyResult::Cancelled;
    qint64 done = 0;
    if (!dialogs.progress(0, from.size()))
        return CopyResult::Cancelled;
    bool cancelled = false;
    if (!copyOne(from, target, done, from.size(), dialogs, &cancelled, crc))
        return cancelled ? CopyResult::Cancelled : CopyResult::Failed;
    return CopyResult::Completed;
}

CopyResult placeFile(const QString &file, const QString &target, const CopyDialogs &dialogs)
{
    if (QFileInfo::exists(target) &&
        !dialogs.ask(QStringLiteral("文件“%1”已经存在，是否替换？").arg(shown(target)))) {
        QFile::remove(file);
        return CopyResult::Cancelled;
    }
    if (!renameOver(file, target)) {
        dialogs.error(
            QStringLiteral("无法写入文件“%1”：%2").arg(shown(target), fileErrorText(errno, target)));
        QFile::remove(file);
        return CopyResult::Failed;
    }
    return CopyResult::Completed;
}

QStringList deleteMatchingFiles(const QString &folder, const QString &pattern)
{
    QStringList kept;
    for (const QFileInfo &f : matchingFiles(folder, pattern))
        if (!QFile::remove(f.filePath()))
            kept << f.fileName();
    return kept;
}

} // namespace jxc
