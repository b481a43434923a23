/*
 * Prepares throwaway program folders and checks what ends up in them: the settings file, the
 * database with its tables and delivered rows, and who may read them. The tests build a
 * TestProgramFolder, then look at its files directly, through the settings functions, or through a
 * separate SQLite connection that returns rows as text. The settings functions take no path and
 * answer for the program folder set last, so a test that makes a second folder has to point them
 * back. The last test needs no folder and feeds script text straight to the statement splitter.
 */
#include "app/programfolder.h"
#include "common/schemaupgrade.h"
#include "platform/ado.h"
#include "platform/password.h"
#include "platform/settings.h"
#include "tests/support/testfolder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <sys/stat.h>

using namespace jxc;

namespace {

// Gives an empty array when the file can't be opened. That differs from the hash of an empty file,
// which is still 32 bytes long.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Runs one statement on the database file and gives the rows as text lists.
QList<QStringList> rows(const QString &database, const QString &sql)
{
    QList<QStringList> out;
    {
        // The connection has a fixed name and lives in an inner block, so that the query and the
        // database handle are gone before removeDatabase runs. Qt warns about a connection that is
        // still in use when it is removed, and the next call needs the name free again. A
        // statement that fails and one that finds nothing both give an empty list.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(database);
        db.open();
        QSqlQuery q(db);
        q.exec(sql);
        while (q.next()) {
            QStringList row;
            // A null becomes the text <null>, so that callers can tell it from an empty string,
            // which toString alone would not allow.
            for (int i = 0; i < q.record().count(); ++i)
                row << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
            out << row;
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return out;
}

QStringList columns(const QString &database, const QString &table)
{
    QStringList out;
    for (const QStringList &r : rows(database, QStringLiteral("pragma table_info(\"%1\")").arg(table)))
        out << r.at(1);
    return out;
}

} // namespace

class tst_programfolder : public QObject
{
    Q_OBJECT

private slots:
    void freshFolderHasEverything();
    void eachInstallationHasABackupKeyOfItsOwn();
    void databaseAndItsJournalAreTheOwnersOnly();
    void everyTableHasIdThenTextColumns();
    void salesTablesShareTheirColumns();
    void deliveredRows();
    void preparingAgainKeepsTheDatabase();
    void scriptSplitting();
};

void tst_programfolder::freshFolderHasEverything()
{
    test::TestProgramFolder folder(test::TestProgramFolder::FirstRun);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    QVERIFY(QFileInfo(folder.file(QStringLiteral("img"))).isDir());
    QVERIFY(QFileInfo::exists(folder.file(QStringLiteral("sn.txt"))));
    // A finished first run leaves no file of this name beside the database.
    QVERIFY(!QFileInfo::exists(folder.file(QStringLiteral("shd.mdb.new"))));
    const QFileInfo ini(folder.file(QStringLiteral("jxcdesk.ini")));
    QVERIFY(ini.exists());
    // Masking leaves just the group and other bits, so the comparison with an empty set fails if
    // one of the four is set, whatever the owner may do.
    QCOMPARE(ini.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                  QFileDevice::WriteOther),
             QFileDevice::Permissions());
    QCOMPARE(settings::seederPrefix(), QStringLiteral("rq"));
    QCOMPARE(settings::adminInitialPassword().size(), 12);
}

// The secret that keys the backups' records: made at random with the settings file, and for a
// settings file an earlier version wrote, at its first backup.
void tst_programfolder::eachInstallationHasABackupKeyOfItsOwn()
{
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const QByteArray first = settings::backupKey();
    QCOMPARE(first.size(), 32);
    // Asking with true makes a key only when there is none, so an existing key comes back
    // unchanged.
    QCOMPARE(settings::backupKey(true), first);
    {
        test::TestProgramFolder other;
        QVERIFY(settings::backupKey().size() == 32 && settings::backupKey() != first);
    }
    // Building the other folder moved the settings functions over to it. Without this step the
    // checks below would not read the file they edit.
    setProgramFolder(folder.path());
    const QString ini = folder.file(QStringLiteral("jxcdesk.ini"));
    // The QSettings object is a temporary, destroyed at the end of the statement, and its
    // destructor writes the change out. The key is therefore gone from the file before the next
    // line reads it.
    QSettings(ini, QSettings::IniFormat).remove(QStringLiteral("backup/key"));
    // Without true, a missing key is reported as empty and not made. The call with true then makes
    // and stores one, which the plain call finds afterwards.
    QVERIFY(settings::backupKey().isEmpty());
    const QByteArray made = settings::backupKey(true);
    QCOMPARE(made.size(), 32);
    QVERIFY(made != first);
    QCOMPARE(settings::backupKey(), made);
    // This is an exact comparison, so that rewriting the file with the new key must not widen its
    // permissions. For a file owned by the running user, Qt on Unix reports the same rights under
    // both the Owner and the User flags, hence four flags for read and write.
    QCOMPARE(QFile::permissions(ini), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ReadUser | QFileDevice::WriteUser);
}

// Even under a umask that takes nothing away: the database holds the passwords' hashes and every
// sale, and its journal holds the same pages while a commit runs.
void tst_programfolder::databaseAndItsJournalAreTheOwnersOnly()
{
    // The umask belongs to the whole process, so it is put back as soon as the folder is built,
    // before a failing check can leave the function.
    const mode_t oldMask = umask(0);
    test::TestProgramFolder folder;
    umask(oldMask);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const auto othersMay = [](const QString &path) {
        return QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteGroup | QFileDevice::WriteOther);
    };
    const QString database = folder.file(QStringLiteral("shd.mdb"));
    QCOMPARE(othersMay(database), QFileDevice::Permissions());
    QVERIFY(QFileInfo(database).permissions() & QFileDevice::WriteOwner);

    const mode_t mask = umask(0);
    Connection db;
    db.Open();
    // SQLite creates the rollback journal at the first write inside a transaction and normally
    // removes it at the commit. The journal therefore has to be examined between the insert and
    // t.commit().
    Transaction t(db);
    db.Execute(QStringLiteral("insert into kehu (kehu) values ('王老板')"));
    const QString journal = database + QStringLiteral("-journal");
    QVERIFY(QFileInfo::exists(journal));
    QCOMPARE(othersMay(journal), QFileDevice::Permissions());
    t.commit();
    umask(mask);
}

void tst_programfolder::everyTableHasIdThenTextColumns()
{
    test::TestProgramFolder folder;
    const QString db = folder.file(QStringLiteral("shd.mdb"));
    const QStringList expected = {QStringLiteral("songhuodan"),
                                  QStringLiteral("songhuodantmp"),
                                  QStringLiteral("songhuodantmp1"),
                                  QStringLiteral("pinming"),
                                  QStringLiteral("jinhuo"),
                                  QStringLiteral("xianjin"),
                                  QStringLiteral("qiankuan"),
                                  QStringLiteral("kehu"),
                                  QStringLiteral("gonghuodanwei"),
                                  QStringLiteral("spfl"),
                                  QStringLiteral("spfl2"),
                                  QStringLiteral("yonghu"),
                                  QStringLiteral("bianhao"),
                                  QStringLiteral("danwei"),
                                  QStringLiteral("fahuoren"),
                                  QStringLiteral("yuangong"),
                                  QStringLiteral("guanjian"),
                                  QStringLiteral("guanjian2"),
                                  QStringLiteral("geshi"),
                                  QStringLiteral("A"),
                                  QStringLiteral("dianhua"),
                                  QStringLiteral("shouhuoren"),
                                  QStringLiteral("chaxun"),
                                  QStringLiteral("B"),
                                  QStringLiteral("C"),
                                  QStringLiteral("D"),
                                  QStringLiteral("E")};
    for (const QString &table : expected) {
        const QList<QStringList> info = rows(db, QStringLiteral("pragma table_info(\"%1\")").arg(table));
        QVERIFY2(!info.isEmpty(), qPrintable(table));
        QCOMPARE(info.first().at(1), QStringLiteral("id"));
        QCOMPARE(info.first().at(5), QStringLiteral("1")); // primary key
        for (const QStringList &col : info.mid(1)) {
            QVERIFY2(col.at(2) == QStringLiteral("TEXT"), qPrintable(table + u'.' + col.at(1)));
            QCOMPARE(col.at(3), QStringLiteral("0"));      // nullable
            QCOMPARE(col.at(4), QStringLiteral("<null>")); // no default
        }
    }
    // The column is yuangong1, not the name of its table. Using value instead of at gives an empty
    // string when the column is missing, so the test fails with a message and does not stop on an
    // assertion.
    QCOMPARE(columns(db, QStringLiteral("yuangong")).value(1), QStringLiteral("yuangong1"));
    QCOMPARE(columns(db, QStringLiteral("qiankuan")).mid(1, 4),
             (QStringList{QStringLiteral("客户"), QStringLiteral("应收款"), QStringLiteral("已收款"),
                          QStringLiteral("欠款")}));
}

void tst_programfolder::salesTablesShareTheirColumns()
{
    test::TestProgramFolder folder;
    const QString db = folder.file(QStringLiteral("shd.mdb"));
    // Whole lists are compared, so a column that is missing, added or moved in one of the three
    // tables fails the test.
    const QStringList expected = {
        QStringLiteral("id"),       QStringLiteral("bianhao"), QStringLiteral("kehu"),
        QStringLiteral("bianma"),   QStringLiteral("pinming"), QStringLiteral("danwei"),
        QStringLiteral("shuliang"), QStringLiteral("danjia"),  QStringLiteral("jine"),
        QStringLiteral("beizhu"),   QStringLiteral("shijian"), QStringLiteral("fahuoren"),
        QStringLiteral("beiyong1"), QStringLiteral("dingdan"), QStringLiteral("beiyong4")};
    QCOMPARE(columns(db, QStringLiteral("songhuodan")), expected);
    QCOMPARE(columns(db, QStringLiteral("songhuodantmp")), expected);
    QCOMPARE(columns(db, QStringLiteral("songhuodantmp1")), expected);
}

void tst_programfolder::deliveredRows()
{
    test::TestProgramFolder folder;
    const QString db = folder.file(QStringLiteral("shd.mdb"));
    QCOMPARE(rows(db, QStringLiteral("select geshi, leixing, kehu, kucun1 from geshi")),
             (QList<QStringList>{{QStringLiteral("0"), QStringLiteral("销 售 单"), QStringLiteral("<null>"),
                                  QStringLiteral("1")}}));
    const QList<QStringList> a = rows(db, QStringLiteral("select A1, A2, A3 from A"));
    // The count is checked before first() is called, because a failed QCOMPARE leaves the function
    // and first() must not be called on an empty list.
    QCOMPARE(a.size(), 1);
    for (const QString &v : a.first())
        QVERIFY(v != QStringLiteral("<null>"));
    // The group's number is repeated at the start of its name. The row of spfl2 below carries the
    // same 10 in yijihao, while its own name starts with 01.
    const QList<QStringList> spfl = rows(db, QStringLiteral("select shouhao, shangpinfenlei from spfl"));
    QCOMPARE(spfl.size(), 1);
    QCOMPARE(spfl.first().at(0), QStringLiteral("10"));
    QVERIFY(spfl.first().at(1).startsWith(QStringLiteral("10、")));
    const QList<QStringList> spfl2 = rows(db, QStringLiteral("select yijihao, erjifenlei from spfl2"));
    QCOMPARE(spfl2.size(), 1);
    QCOMPARE(spfl2.first().at(0), QStringLiteral("10"));
    QVERIFY(spfl2.first().at(1).startsWith(QStringLiteral("01、")));
    QVERIFY(rows(db, QStringLiteral("select * from songhuodantmp")).isEmpty());

    // The super administrator: its name from the settings, its password stored hashed,
    // with the grant marker of its own row.
    const QList<QStringList> users =
        rows(db, QStringLiteral("select name, mima, yuangong, beiyong from yonghu"));
    QCOMPARE(users.size(), 1);
    const QStringList admin = users.first();
    QCOMPARE(admin.at(0), settings::adminName());
    // The stored text begins with 88, followed by the name of the hash scheme. The same 88 is
    // handed to mimaAccepts below as a separate argument.
    QVERIFY(admin.at(1).startsWith(QStringLiteral("88pbkdf2-sha256$")));
    QVERIFY(!admin.at(1).contains(settings::adminInitialPassword()));
    QVERIFY(mimaAccepts(admin.at(1), QStringLiteral("88"), settings::adminInitialPassword()));
    // The marker is the name followed directly by the stored password text, so a change to just
    // one of those two columns no longer matches it.
    QCOMPARE(admin.at(2), admin.at(0) + admin.at(1));
    QCOMPARE(admin.at(3), QStringLiteral("z"));
}

void tst_programfolder::preparingAgainKeepsTheDatabase()
{
    test::TestProgramFolder folder;
    const QString db = folder.file(QStringLiteral("shd.mdb"));
    // The added row makes this database differ from a newly delivered one, so building it afresh
    // would show both in the hash and in the last check. The hash is taken after the insert for
    // that reason.
    rows(db, QStringLiteral("insert into danwei (danwei) values ('箱')"));
    // With the database already there, preparing the folder must not bring this file back.
    QFile::remove(folder.file(QStringLiteral("sn.txt")));
    const QByteArray before = fileHash(db);
    const QByteArray iniBefore = fileHash(folder.file(QStringLiteral("jxcdesk.ini")));
    QString error;
    QVERIFY2(prepareProgramFolder(folder.path(), &error), qPrintable(error));
    QCOMPARE(fileHash(db), before);
    QCOMPARE(fileHash(folder.file(QStringLiteral("jxcdesk.ini"))), iniBefore);
    QVERIFY(!QFileInfo::exists(folder.file(QStringLiteral("sn.txt"))));
    QCOMPARE(rows(db, QStringLiteral("select danwei from danwei")),
             (QList<QStringList>{{QStringLiteral("箱")}}));
}

void tst_programfolder::scriptSplitting()
{
    // The semicolons inside the comment and inside the quoted 'a;b' do not split. The comment, the
    // closing semicolons and the blank tail are dropped, which leaves two statements.
    const QStringList st = splitSqlScript(QStringLiteral(
        "-- a comment; with a semicolon\ncreate table t (x TEXT);\ninsert into t values ('a;b');\n\n"));
    QCOMPARE(st, (QStringList{QStringLiteral("create table t (x TEXT)"),
                              QStringLiteral("insert into t values ('a;b')")}));
    // A trigger's body keeps its semicolons; the statement ends after END.
    const QStringList trigger =
        splitSqlScript(QStringLiteral("CREATE TRIGGER g AFTER INSERT ON t\nBEGIN\n    update u set n = n + "
                                      "1;\n    delete from v;\nEND;\nselect 1;"));
    QCOMPARE(trigger, (QStringList{QStringLiteral(
                                       "CREATE TRIGGER g AFTER INSERT ON t\nBEGIN\n    update u set n = n + "
                                       "1;\n    delete from v;\nEND"),
                                   QStringLiteral("select 1")}));
}

// Runs with a QCoreApplication and so without a display, as no widget is used here.
QTEST_GUILESS_MAIN(tst_programfolder)
#include "tst_programfolder.moc"
