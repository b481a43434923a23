/*
 * Lays out a program folder: the img folder, the settings file, the database and the first-run
 * marker, in that order. The settings come before the database because the new database takes its
 * administrator from them. The database is built under a temporary name and renamed once complete,
 * so shd.mdb appears only as a finished file. An existing shd.mdb ends the work early, with no
 * marker written.
 */
#include "app/programfolder.h"

#include "app/login.h"
#include "common/schemaupgrade.h"
#include "platform/numbertext.h"
#include "platform/password.h"
#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace jxc {

namespace {

// Callers may pass a null error when they need only the true or false result.
void fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

bool createDatabase(const QString &path, QString *error)
{
    const QStringList &statements = deliveredSchema();
    if (statements.isEmpty()) {
        fail(error, QStringLiteral("the delivered schema is missing from the program"));
        return false;
    }

    const QString partial = path + QStringLiteral(".new");
    // A leftover from an interrupted run would make the NewOnly open below fail.
    QFile::remove(partial);
    // Owner-only rights from the first byte, whatever the umask; SQLite gives its journal the
    // rights of the database file.
    {
        QFile empty(partial);
        if (!empty.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
            !empty.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            fail(error, QStringLiteral("cannot write ") + partial);
            return false;
        }
    }
    // A fresh name for each call, because addDatabase replaces a connection that already has the
    // same name.
    const QString connectionName = QStringLiteral("create-") + QUuid::createUuid().toString();
    bool ok = true;
    {
        // The inner block destroys the database handle and the query before removeDatabase, which
        // must not run while either still uses the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(partial);
        if (!db.open()) {
            fail(error, db.lastError().text());
            ok = false;
        } else {
            QSqlQuery q(db);
            ok = db.transaction();
            // The schema and the administrator row share one transaction; the first statement that
            // fails skips all the rest, and the partial file is deleted further down.
            for (const QString &st : statements) {
                if (!ok)
                    break;
                if (!q.exec(st)) {
                    fail(error, q.lastError().text() + QStringLiteral(": ") + st.left(80));
                    ok = false;
                }
            }
            if (ok) {
                // The super administrator of a new database, from the settings.
                const QString name = Trim(settings::adminName());
                const QString mima =
                    QStringLiteral("88") + hashPassword(Trim(settings::adminInitialPassword()));
                q.prepare(
                    QStringLiteral("insert into yonghu (name, mima, yuangong, beiyong) values (?, ?, ?, ?)"));
                q.addBindValue(name);
                q.addBindValue(mima);
                // Built from the same name and mima that are stored, so managerGrant finds the
                // row's grant valid.
                q.addBindValue(grantMarker(name, mima));
                q.addBindValue(QStringLiteral("z"));
                if (!q.exec()) {
                    fail(error, q.lastError().text());
                    ok = false;
                }
            }
            if (ok && !db.commit()) {
                fail(error, db.lastError().text());
                ok = false;
            }
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
    if (!ok) {
        QFile::remove(partial);
        return false;
    }
    // QFile::rename does not overwrite, so a database that has meanwhile appeared at path is kept
    // and the call fails.
    if (!QFile::rename(partial, path)) {
        fail(error, QStringLiteral("cannot move the new database into place: ") + path);
        QFile::remove(partial);
        return false;
    }
    return true;
}

bool prepareProgramFolder(const QString &folder, QString *error)
{
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("img"))) {
        fail(error, QStringLiteral("cannot create ") + dir.filePath(QStringLiteral("img")));
        return false;
    }
    if (!settings::writeDefaultsIfAbsent(folder)) {
        fail(error, QStringLiteral("cannot write ") + dir.filePath(QStringLiteral("jxcdesk.ini")));
        return false;
    }
    const QString database = dir.filePath(QStringLiteral("shd.mdb"));
    if (QFileInfo::exists(database))
        return true;
    if (!createDatabase(database, error))
        return false;
    // Written only beside a database just created; registerOnFirstRun looks for this file at the
    // program's start, registers the folder's shd.mdb and removes it.
    QFile marker(dir.filePath(QStringLiteral("sn.txt")));
    if (!marker.open(QIODevice::WriteOnly)) {
        fail(error, QStringLiteral("cannot write ") + marker.fileName());
        return false;
    }
    return true;
}

} // namespace jxc
