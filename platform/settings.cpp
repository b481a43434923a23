/*
 * Reads the program's settings from an ini file in the program folder, with a table of defaults
 * behind it, and creates that file with fresh secrets. The getters go through one lookup that
 * finds the folder and opens the file anew on each call, so a changed folder counts from the next
 * read. writeDefaultsIfAbsent fills a new file from the same table; backupKey can later add a key
 * to a file that has no usable one.
 */
#include "platform/settings.h"

#include "platform/filesintheway.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>

namespace jxc {

namespace {

QString &folderOverride()
{
    static QString folder;
    return folder;
}

// One ini entry as "section/name" with the value that stands when the file does not have it.
// writeDefaultsIfAbsent writes each entry of the table, so a new one here also appears in new
// files.
struct Key
{
    const char *name;
    QString defaultValue;
};

// The defaults; a value the original program had built in stays its value here.
const QList<Key> &keys()
{
    static const QList<Key> all = {
        {"database/password", QString()},
        // Addresses of the deployment; an empty one disables its link.
        {"help/ContactPageAddress", QString()},
        {"help/DownloadPageAddress", QString()},
        {"tools/calculator", QStringLiteral("gnome-calculator")},
        {"seeder/line1", QStringLiteral("广 州 进 销 存 软 件 ")},
        {"seeder/line2", QStringLiteral("地址：广州市天河区体育西路１号")},
        {"seeder/line3", QStringLiteral("电话：020-00000000  QQ：00000000 下载：www.example.com")},
        {"seeder/prefix", QStringLiteral("rq")},
        {"admin/name", QStringLiteral("admin")},
        {"admin/password", QString()},
        {"print/backend", QStringLiteral("auto")},
        {"export/backend", QStringLiteral("desktop")},
        {"backup/key", QString()},
    };
    return all;
}

QString settingsFile(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("jxcdesk.ini"));
}

QString value(const char *key)
{
    QString def;
    for (const Key &k : keys())
        if (qstrcmp(k.name, key) == 0)
            def = k.defaultValue;
    // A file in the settings' place that is no regular file reads as none: QSettings would wait on
    // a pipe for ever, or read a device without end. The backup and the restore refuse then.
    if (settingsFileInTheWay())
        return def;
    QSettings s(settingsFile(programFolder()), QSettings::IniFormat);
    return s.value(QString::fromLatin1(key), def).toString();
}

// Has to be a multiple of 4, as randomKey fills the bytes as 32-bit words: 32 bytes are 8 words
// and become 64 hex digits.
constexpr int BackupKeyBytes = 32;

QString randomKey()
{
    QByteArray bytes(BackupKeyBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), BackupKeyBytes / 4);
    return QString::fromLatin1(bytes.toHex());
}

// Decodes a stored key, or gives an empty array when it is malformed. fromHex skips characters
// that are no hex digits, so both lengths are checked: 64 characters with two bad ones leave 31
// bytes and are refused, and so are 64 digits with spaces between them.
QByteArray keyOf(const QString &hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
    return hex.size() == 2 * BackupKeyBytes && bytes.size() == BackupKeyBytes ? bytes : QByteArray();
}

QString randomPassword()
{
    // Without l, o, I, O, 0 and 1, which are easily misread. That leaves 56 characters; sizeof
    // counts the closing NUL too, so one is taken off and bounded gives 0 to 55.
    static const char alphabet[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString out;
    for (int i = 0; i < 12; ++i)
        out += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof alphabet - 1))]);
    return out;
}

} // namespace

QString programFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    return QCoreApplication::applicationDirPath();
}

// An empty path ends the override: programFolder then gives the executable's folder again.
void setProgramFolder(const QString &path)
{
    folderOverride() = path;
}

QString programPath(const QString &relative)
{
    return QDir(programFolder()).filePath(relative);
}

namespace settings {

Status status()
{
    const QString path = settingsFile(programFolder());
    // No file is a good state, since the defaults then apply. The look at what stands there has to
    // come before the open, which could wait on a pipe.
    if (!QFileInfo::exists(path))
        return Status::Ok;
    if (settingsFileInTheWay())
        return Status::Unreadable;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Status::Unreadable;
    QSettings s(path, QSettings::IniFormat);
    return s.status() == QSettings::NoError ? Status::Ok : Status::Unreadable;
}

QString databasePassword()
{
    return value("database/password");
}
QString contactPageAddress()
{
    return value("help/ContactPageAddress");
}
QString downloadPageAddress()
{
    return value("help/DownloadPageAddress");
}
QString calculatorCommand()
{
    return value("tools/calculator");
}
QString seederLine1()
{
    return value("seeder/line1");
}
QString seederLine2()
{
    return value("seeder/line2");
}
QString seederLine3()
{
    return value("seeder/line3");
}
QString seederPrefix()
{
    return value("seeder/prefix");
}
QString adminName()
{
    return value("admin/name");
}
QString adminInitialPassword()
{
    return value("admin/password");
}
QString printBackend()
{
    return value("print/backend");
}
QString exportBackend()
{
    return value("export/backend");
}

// Gives the stored key; a malformed one counts as absent and is replaced when `makeIfAbsent` is
// set. Empty when there is no key and none could be stored.
QByteArray backupKey(bool makeIfAbsent)
{
    if (const QByteArray key = keyOf(value("backup/key")); !key.isEmpty() || !makeIfAbsent)
        return key;
    const QString path = settingsFile(programFolder());
    // A missing file is not created here: it would hold the key alone, and writeDefaultsIfAbsent
    // would then find it present and add nothing.
    if (!QFileInfo::exists(path) || status() != Status::Ok)
        return {};
    {
        QSettings s(path, QSettings::IniFormat);
        s.setValue(QStringLiteral("backup/key"), randomKey());
        s.sync();
        if (s.status() != QSettings::NoError)
            return {};
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Read back from the settings, so a key that cannot be found there again is not handed out.
    return keyOf(value("backup/key"));
}

bool writeDefaultsIfAbsent(const QString &folder)
{
    const QString path = settingsFile(folder);
    if (QFileInfo::exists(path))
        return true;
    // Create the file with owner-only rights before any secret goes into it.
    {
        QFile f(path);
        // NewOnly makes the open fail when another process has created the file since the check
        // above, so its contents are not overwritten.
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return false;
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QSettings s(path, QSettings::IniFormat);
    for (const Key &k : keys()) {
        QString v = k.defaultValue;
        // These two get a random value for each new file in place of the table's default.
        if (qstrcmp(k.name, "admin/password") == 0)
            v = randomPassword();
        else if (qstrcmp(k.name, "backup/key") == 0)
            v = randomKey();
        s.setValue(QString::fromLatin1(k.name), v);
    }
    s.sync();
    // Set once more after the sync, because QSettings may save by putting a new file in place of
    // the old one.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return s.status() == QSettings::NoError;
}

} // namespace settings
} // namespace jxc
