#include "platform/filecopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cstdio>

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
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Copies one file under a temporary name; false with *cancelled or an error said.
bool copyOne(const QFileInfo &from, const QString &target, qint64 &done, qint64 total,
             const CopyDialogs &dialogs, bool *cancelled)
{
    QFile in(from.filePath());
    if (!in.open(QIODevice::ReadOnly)) {
        dialogs.error(QStringLiteral("无法读取文件“%1”：%2").arg(shown(from.filePath()), in.errorString()));
        return false;
    }
    const QString part = temporaryNameBeside(target);
    QFile out(part);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        dialogs.error(QStringLiteral("无法写入文件“%1”：%2").arg(shown(target), out.errorString()));
        return false;
    }
    QByteArray buffer;
    for (;;) {
        buffer = in.read(kChunk);
        if (buffer.isEmpty())
            break;
        if (out.write(buffer) != buffer.size()) {
            dialogs.error(QStringLiteral("无法写入文件“%1”：%2").arg(shown(target), out.errorString()));
            out.remove();
            return false;
        }
        done += buffer.size();
        if (!dialogs.progress(done, total)) {
            *cancelled = true;
            out.remove();
            return false;
        }
    }
    if (in.error() != QFileDevice::NoError) {
        dialogs.error(QStringLiteral("无法读取文件“%1”：%2").arg(shown(from.filePath()), in.errorString()));
        out.remove();
        return false;
    }
    const bool flushed = out.flush();
    out.close();
    if (!flushed || out.error() != QFileDevice::NoError || !renameOver(part, target)) {
        dialogs.error(QStringLiteral("无法写入文件“%1”").arg(shown(target)));
        QFile::remove(part);
        return false;
    }
    return true;
}

} // namespace

QString temporaryNameBeside(const QString &file)
{
    const QFileInfo info(file);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + u'.' +
           QUuid::createUuid().toString(QUuid::Id128).left(12) + QStringLiteral(".part");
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
        if (!QDir().mkpath(folder)) {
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
        if (!copyOne(f, to, done, total, dialogs, &cancelled))
            return cancelled ? CopyResult::Cancelled : CopyResult::Failed;
    }
    return CopyResult::Completed;
}

CopyResult copyFileTo(const QString &source, const QString &target, const CopyDialogs &dialogs)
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
    if (!copyOne(from, target, done, from.size(), dialogs, &cancelled))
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
        dialogs.error(QStringLiteral("无法写入文件“%1”").arg(shown(target)));
        QFile::remove(file);
        return CopyResult::Failed;
    }
    return CopyResult::Completed;
}

bool anyFileMatches(const QString &folder, const QString &pattern)
{
    return !matchingFiles(folder, pattern).isEmpty();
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
