#include "platform/datasource.h"

#include "platform/filesintheway.h"
#include "platform/privatefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

namespace jxc::datasource {

namespace {

// Only a regular file is read: a pipe put there would hold the handler that opens a connection
// for ever, and a device would be read without end. What is there instead names no data source
// (Connection says which file is in the way).
QStringList readLines(const QString &path)
{
    if (!notARegularFile(path, true).isEmpty())
        return {};
    const int fd = openRegularFile(path, true);
    QFile f;
    if (fd < 0 || !f.open(fd, QIODevice::ReadOnly | QIODevice::Text, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        return {};
    }
    return QString::fromUtf8(f.readAll()).split(u'\n');
}

// The data-source file as last read, kept while its size and time of change stay: every handler
// opens a connection, and most of them several, so the file is read again only when it changed.
struct ReadFile
{
    QString path;
    bool present = false;
    struct stat stamp = {};
    QStringList lines;
};

ReadFile &lastRead()
{
    static ReadFile file;
    return file;
}

const QStringList &registryLines(const QString &path)
{
    ReadFile &last = lastRead();
    struct stat now = {};
    const bool present = ::stat(QFile::encodeName(path).constData(), &now) == 0;
    const bool same = present && last.present && last.path == path && now.st_ino == last.stamp.st_ino &&
                      now.st_size == last.stamp.st_size && now.st_mtim.tv_sec == last.stamp.st_mtim.tv_sec &&
                      now.st_mtim.tv_nsec == last.stamp.st_mtim.tv_nsec;
    if (!same)
        last = {path, present, now, readLines(path)};
    return last.lines;
}

bool isSection(const QString &line)
{
    return line.trimmed().startsWith(u'[');
}

QString sectionName(const QString &line)
{
    const QString t = line.trimmed();
    return t.mid(1, t.indexOf(u']') - 1).trimmed();
}

} // namespace

QString odbcIniPath()
{
    const QString env = qEnvironmentVariable("ODBCINI");
    if (!env.isEmpty())
        return env;
    return QDir::home().filePath(QStringLiteral(".odbc.ini"));
}

bool registerDataSource(const QString &name, const QString &databasePath, QString *error)
{
    const QString path = odbcIniPath();
    // What stands there but is no regular file is no file of data sources to rewrite: it stays.
    if (const FileInTheWay found = dataSourceFileInTheWay()) {
        if (error)
            *error = found.named() + u'。';
        return false;
    }
    QStringList lines = readLines(path);
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();

    // Drop the old section of that name, keep everything else as it was.
    QStringList kept;
    bool inside = false;
    for (const QString &line : std::as_const(lines)) {
        if (isSection(line))
            inside = sectionName(line).compare(name, Qt::CaseInsensitive) == 0;
        if (!inside)
            kept << line;
    }
    if (!kept.isEmpty())
        kept << QString();
    kept << u'[' + name + u']' << QStringLiteral("Driver=SQLite3")
         << QStringLiteral("Database=") + databasePath << QString();

    // It names the shop's database: its owner's alone, as every file of the shop, whatever the
    // umask; a link to it stays a link.
    const QFileInfo info(path);
    const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : path;
    QString failure;
    if (!writePrivateFile(target, kept.join(u'\n').toUtf8(), &failure)) {
        if (error)
            *error = failure;
        return false;
    }
    // Written within the same moment as the last read, it may keep its size and time.
    lastRead() = {};
    return true;
}

QString databaseOf(const QString &name)
{
    bool inside = false;
    for (const QString &line : registryLines(odbcIniPath())) {
        if (isSection(line)) {
            inside = sectionName(line).compare(name, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inside)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && line.left(eq).trimmed().compare(QStringLiteral("Database"), Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    return {};
}

} // namespace jxc::datasource
