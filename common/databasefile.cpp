#include "common/databasefile.h"

#include "platform/ado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>
#include <QUuid>

namespace jxc {

namespace {

// The tables every part of the counter reads at its start or first sale.
const QStringList &requiredTables()
{
    static const QStringList tables{
        QStringLiteral("songhuodan"), QStringLiteral("songhuodantmp"), QStringLiteral("songhuodantmp1"),
        QStringLiteral("pinming"),    QStringLiteral("kehu"),          QStringLiteral("xianjin"),
        QStringLiteral("bianhao"),    QStringLiteral("danwei"),        QStringLiteral("fahuoren"),
        QStringLiteral("yuangong"),   QStringLiteral("yonghu"),        QStringLiteral("geshi"),
        QStringLiteral("A"),          QStringLiteral("spfl"),          QStringLiteral("spfl2"),
        QStringLiteral("guanjian")};
    return tables;
}

quint32 bigEndian(const QByteArray &bytes, int at, int size)
{
    quint32 v = 0;
    for (int i = 0; i < size; ++i)
        v = (v << 8) | quint8(bytes.at(at + i));
    return v;
}

bool isDamageCode(const QString &nativeCode)
{
    bool ok = false;
    const int code = nativeCode.toInt(&ok) & 0xff;
    return ok && (code == 11 || code == 26); // SQLITE_CORRUPT, SQLITE_NOTADB
}

bool isBusyCode(const QString &nativeCode)
{
    bool ok = false;
    const int code = nativeCode.toInt(&ok) & 0xff;
    return ok && (code == 5 || code == 6); // SQLITE_BUSY, SQLITE_LOCKED
}

DatabaseCheck busy(const QString &path)
{
    return {DatabaseCheck::Busy, QStringLiteral("另一个程序正在写入数据库“%1”，jxcdesk 现在不能启动。\n"
                                                "请等它写完，稍后再启动 jxcdesk。")
                                     .arg(QDir::toNativeSeparators(path))};
}

DatabaseCheck foreign(const QString &path)
{
    return {DatabaseCheck::Foreign, QStringLiteral("文件“%1”不是 jxcdesk 的数据库，程序将关闭。\n"
                                                   "请检查数据源“shd”指向的文件，或者用备份恢复数据库。")
                                        .arg(QDir::toNativeSeparators(path))};
}

DatabaseCheck damaged(const QString &path)
{
    return {DatabaseCheck::Damaged, damagedDatabaseMessage(path)};
}

} // namespace

QString damagedDatabaseMessage(const QString &path)
{
    return QStringLiteral("数据库文件“%1”已经损坏，程序将关闭，没有写入任何数据。\n"
                          "可以用备份恢复数据库（恢复前先把损坏的文件另存一份）。")
        .arg(QDir::toNativeSeparators(path));
}

DatabaseCheck checkDatabaseFile(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return {DatabaseCheck::Missing, {}};
    if (!file.open(QIODevice::ReadOnly))
        return foreign(path);
    const qint64 length = file.size();
    const QByteArray header = file.read(100);
    file.close();
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return length == 0 ? damaged(path) : foreign(path);
    quint32 pageSize = bigEndian(header, 16, 2);
    if (pageSize == 1)
        pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return damaged(path);
    // A journal left by a killed commit is rolled back at the first open: until then the
    // file's length need not fit its header.
    const bool journal = QFileInfo(path + QStringLiteral("-journal")).size() > 0 ||
                         QFileInfo::exists(path + QStringLiteral("-wal"));
    // The page count in the header is valid when its version matches the change counter.
    const quint32 pages = bigEndian(header, 28, 4);
    if (!journal && pages != 0 && bigEndian(header, 92, 4) == bigEndian(header, 24, 4) &&
        qint64(pages) * pageSize > length)
        return damaged(path);
    if (!journal && length % pageSize != 0)
        return damaged(path);

    DatabaseCheck result;
    const QString name = QStringLiteral("check-") + QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(
            QStringLiteral("file:") +
            QString::fromUtf8(QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/")) +
            QStringLiteral("?mode=rw"));
        // Read-write as every connection is, so that a journal a killed payment left behind is
        // rolled back here as it would be at the first query; the check itself writes nothing.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            result = damaged(path);
        } else {
            QSqlQuery q(db);
            // A journal rolled back here goes as a commit's does, the folder flushed after.
            // Its statement reads the schema, and waits as the read below would.
            if (!q.exec(QString::fromLatin1(DurableCommits)) && isBusyCode(q.lastError().nativeErrorCode())) {
                result = busy(path);
            } else if (!q.exec(QStringLiteral("select name from sqlite_master where type = 'table'"))) {
                // A lock held past the busy timeout is no verdict on the file, but the start waits
                // no second time for it: it says so and ends.
                if (isDamageCode(q.lastError().nativeErrorCode()))
                    result = damaged(path);
                else if (isBusyCode(q.lastError().nativeErrorCode()))
                    result = busy(path);
            } else {
                QStringList tables;
                while (q.next())
                    tables << q.value(0).toString();
                if (q.lastError().isValid() && isDamageCode(q.lastError().nativeErrorCode()))
                    result = damaged(path);
                for (const QString &t : requiredTables()) {
                    if (result.state == DatabaseCheck::Ok && !tables.contains(t, Qt::CaseInsensitive))
                        result = foreign(path);
                }
            }
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

} // namespace jxc
