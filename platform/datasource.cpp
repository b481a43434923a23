#include "platform/datasource.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace jxc::datasource {

namespace {

QStringList readLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll()).split(u'\n');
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

    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text)) {
        if (error)
            *error = out.errorString();
        return false;
    }
    out.write(kept.join(u'\n').toUtf8());
    if (!out.commit()) {
        if (error)
            *error = out.errorString();
        return false;
    }
    return true;
}

QString databaseOf(const QString &name)
{
    bool inside = false;
    for (const QString &line : readLines(odbcIniPath())) {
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
