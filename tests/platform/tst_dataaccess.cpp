/*
 * Runs the data-access layer against real files: the data-source registry, connections, recordsets
 * and transactions. Each test first builds a program folder of its own; the plain one can be
 * opened at once, while the FirstRun one has no data source registered. An opened connection looks
 * up the database under the name "shd" in the registry file, so tests steer it by registering,
 * editing or replacing files before the open. Connections are declared after the folder and are
 * therefore destroyed before it.
 */
#include "platform/ado.h"
#include "platform/datasource.h"
#include "platform/settings.h"
#include "tests/support/pipeguard.h"
#include "tests/support/testfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace jxc;

class tst_dataaccess : public QObject
{
    Q_OBJECT

private slots:
    void unregisteredDataSource();
    void missingDatabaseFileIsNotCreated();
    void registrationKeepsOtherSections();
    void theRegistryIsReadAgainOnceChanged();
    void theDataSourceFileIsItsOwnersAlone_data();
    void theDataSourceFileIsItsOwnersAlone();
    void valuesAreBoundAsGiven();
    void recordSetWalk();
    void changedRowsAndFieldsByPosition();
    void transactionIsAllOrNothing();
    void nestedTransactionRollsBackItsOwnPart();
    void aFileInTheWayIsSaidAndNeverWaitedOn_data();
    void aFileInTheWayIsSaidAndNeverWaitedOn();
};

// With the name not registered, the open must throw and leave the connection closed.
void tst_dataaccess::unregisteredDataSource()
{
    test::TestProgramFolder folder(test::TestProgramFolder::FirstRun);
    Connection db;
    try {
        db.Open();
        // QFAIL records the failure and returns from the function; it is no DataError, so the
        // catch below does not swallow it.
        QFAIL("an unregistered data source opened");
    } catch (const DataError &e) {
        // The message must name the data source, which tells this failure from some other one.
        QVERIFY(e.text().contains(QStringLiteral("shd")));
    }
    QVERIFY(!db.isOpen());
}

// A plain SQLite open creates a missing file, and the user would then see an empty shop instead of
// an error. The source stays registered here and only the file is removed, so the check falls on
// the open itself.
void tst_dataaccess::missingDatabaseFileIsNotCreated()
{
    test::TestProgramFolder folder;
    QFile::remove(folder.file(QStringLiteral("shd.mdb")));
    Connection db;
    QVERIFY_THROWS_EXCEPTION(DataError, db.Open());
    QVERIFY(!QFileInfo::exists(folder.file(QStringLiteral("shd.mdb"))));
}

// Registering rewrites one section of a file that other programs share: [shd] gets the new path
// and [other] must come through intact.
void tst_dataaccess::registrationKeepsOtherSections()
{
    test::TestProgramFolder folder(test::TestProgramFolder::FirstRun);
    {
        // The inner scope closes and flushes the file before the registration reads it.
        QFile f(folder.odbcIni());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[other]\nDriver=PostgreSQL\nDatabase=x\n\n[shd]\nDriver=Old\nDatabase=/old.mdb\n");
    }
    QVERIFY(datasource::registerDataSource(QStringLiteral("shd"), QStringLiteral("/new/shd.mdb")));
    // The second, identical call must replace the section and not append another; the count of
    // "[shd]" at the end proves it.
    QVERIFY(datasource::registerDataSource(QStringLiteral("shd"), QStringLiteral("/new/shd.mdb")));
    QCOMPARE(datasource::databaseOf(QStringLiteral("shd")), QStringLiteral("/new/shd.mdb"));
    QCOMPARE(datasource::databaseOf(QStringLiteral("other")), QStringLiteral("x"));
    QFile f(folder.odbcIni());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll().count("[shd]"), 1);
}

// Each change follows the last one immediately, so a lookup that keeps what it read earlier must
// still notice the new content.
void tst_dataaccess::theRegistryIsReadAgainOnceChanged()
{
    test::TestProgramFolder folder(test::TestProgramFolder::FirstRun);
    QVERIFY(datasource::registerDataSource(QStringLiteral("shd"), QStringLiteral("/a/shd.mdb")));
    QCOMPARE(datasource::databaseOf(QStringLiteral("shd")), QStringLiteral("/a/shd.mdb"));
    // Registered again at once, and edited by hand: each is read.
    QVERIFY(datasource::registerDataSource(QStringLiteral("shd"), QStringLiteral("/b/shd.mdb")));
    // The paths /a/shd.mdb and /b/shd.mdb are equally long, so the file's size does not give the
    // change away.
    QCOMPARE(datasource::databaseOf(QStringLiteral("shd")), QStringLiteral("/b/shd.mdb"));
    {
        QFile f(folder.odbcIni());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[shd]\nDriver=SQLite3\nDatabase=/hand/edited/shd.mdb\n");
    }
    QCOMPARE(datasource::databaseOf(QStringLiteral("shd")), QStringLiteral("/hand/edited/shd.mdb"));
    QVERIFY(QFile::remove(folder.odbcIni()));
    // With the file gone the lookup yields an empty string, not the path it read last.
    QCOMPARE(datasource::databaseOf(QStringLiteral("shd")), QString());
}

// The umasks are octal. Under 022 a file created with mode 0666 ends as 0644, and under 0 it stays
// 0666; both would let other users read it, so the expected mode cannot come from the umask alone.
void tst_dataaccess::theDataSourceFileIsItsOwnersAlone_data()
{
    QTest::addColumn<int>("umask");
    QTest::addColumn<QString>("before"); // "" none, "file" one of 0644, "link" a link to one
    QTest::newRow("the first start, umask 022") << 022 << QString();
    QTest::newRow("the first start, umask 000") << 0 << QString();
    QTest::newRow("rewritten") << 022 << QStringLiteral("file");
    QTest::newRow("rewritten through a link") << 022 << QStringLiteral("link");
}

// It names the shop's database file: no other user reads where the shop keeps its data.
void tst_dataaccess::theDataSourceFileIsItsOwnersAlone()
{
    QFETCH(int, umask);
    QFETCH(QString, before);
    test::TestProgramFolder folder(test::TestProgramFolder::FirstRun);
    const QString target = folder.file(QStringLiteral("odbc-target.ini"));
    if (!before.isEmpty()) {
        // For "link" the content goes into the target, and the registry path becomes a link to it
        // further down.
        QFile f(before == u"link" ? target : folder.odbcIni());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[other]\nDriver=PostgreSQL\nDatabase=x\n");
        f.close();
        // Sets 0644 explicitly, so the starting mode does not depend on the umask the test was run
        // with.
        QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                 QFileDevice::ReadOther));
        if (before == u"link")
            QVERIFY(QFile::link(target, folder.odbcIni()));
    }
    // The umask belongs to the whole process. The result is kept in a variable and the old mask
    // put back before any check, because a failing QVERIFY returns at once and would leave the
    // mask changed for later tests.
    const mode_t umaskBefore = ::umask(mode_t(umask));
    const bool registered =
        datasource::registerDataSource(QStringLiteral("shd"), QStringLiteral("/a/shd.mdb"));
    ::umask(umaskBefore);
    QVERIFY(registered);
    QCOMPARE(datasource::databaseOf(QStringLiteral("shd")), QStringLiteral("/a/shd.mdb"));
    const QString written = before == u"link" ? target : folder.odbcIni();
    // A link must still be a link afterwards: replacing it with a new file would cut it off from
    // its target.
    QCOMPARE(QFileInfo(folder.odbcIni()).isSymLink(), before == u"link");
    // Mode 0600. Qt reports the owner's rights and also those of the current user, who is the
    // owner here, hence four flags for two bits.
    QCOMPARE(QFile::permissions(written), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadUser | QFileDevice::WriteUser);
    if (!before.isEmpty())
        QCOMPARE(datasource::databaseOf(QStringLiteral("other")), QStringLiteral("x"));
}

// Values travel as parameters, so quotes, wildcards and SQL text in them are plain data, both when
// written and when compared.
void tst_dataaccess::valuesAreBoundAsGiven()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    const QString tricky = QStringLiteral("O'Neil \"x\" 100% _a_; drop table kehu; --");
    // A null QString and an invalid QVariant look alike but are stored differently, as the checks
    // below show.
    db.Execute(QStringLiteral("insert into kehu (kehu, quanming, dianhua) values (?, ?, ?)"),
               {tricky, QString(), QVariant()});
    Recordset rs =
        db.Query(QStringLiteral("select kehu, quanming, dianhua from kehu where kehu = ?"), {tricky});
    QVERIFY(!rs.Eof());
    QCOMPARE(rs.Text(QStringLiteral("kehu")), tricky);
    QVERIFY(!rs.IsNull(QStringLiteral("quanming"))); // empty text is '' ...
    QCOMPARE(rs.Text(QStringLiteral("quanming")), QString());
    QVERIFY(rs.IsNull(QStringLiteral("dianhua"))); // ... and only an invalid value is Null
    QCOMPARE(rs.Text(QStringLiteral("dianhua")), QString());
    // An unknown field name throws; returning empty text would make a typing error look like an
    // empty field.
    QVERIFY_THROWS_EXCEPTION(DataError, rs.Text(QStringLiteral("nosuchfield")));
}

// Walks a recordset from first to last row. An empty result is at its beginning and its end at
// once, which is how callers recognise it.
void tst_dataaccess::recordSetWalk()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    Recordset none = db.Query(QStringLiteral("select * from kehu"));
    QVERIFY(none.Eof() && none.Bof());
    // The ids rise in insertion order, so ordering by id gives the units back as listed here.
    for (const char *u : {"箱", "个", "件"})
        db.Execute(QStringLiteral("insert into danwei (danwei) values (?)"), {QString::fromUtf8(u)});
    Recordset rs = db.Query(QStringLiteral("select danwei from danwei order by id"));
    QVERIFY(!rs.Eof() && !rs.Bof());
    QStringList seen;
    for (; !rs.Eof(); rs.MoveNext())
        seen << rs.Text(QStringLiteral("danwei"));
    QCOMPARE(seen, (QStringList{QStringLiteral("箱"), QStringLiteral("个"), QStringLiteral("件")}));
    // Having walked off the end does not set Bof: after the loop only Eof holds, so the result is
    // not mistaken for an empty one.
    QVERIFY(!rs.Bof());
    QVERIFY_THROWS_EXCEPTION(DataError, db.Query(QStringLiteral("select * from nosuchtable")));
}

// Execute returns the number of rows changed. The rows 箱, 箱, 个 give 1 for each insert, then 2 for
// the update to 盒, then 0 for deleting 箱, which is no error although nothing matched.
void tst_dataaccess::changedRowsAndFieldsByPosition()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    for (const char *u : {"箱", "箱", "个"})
        QCOMPARE(db.Execute(QStringLiteral("insert into danwei (danwei) values (?)"), {QString::fromUtf8(u)}),
                 1);
    QCOMPARE(db.Execute(QStringLiteral("update danwei set danwei = ? where danwei = ?"),
                        {QStringLiteral("盒"), QStringLiteral("箱")}),
             2);
    QCOMPARE(db.Execute(QStringLiteral("delete from danwei where danwei = ?"), {QStringLiteral("箱")}), 0);
    // The constant null gives a field without a value at position 1: Fields returns an invalid
    // variant for it, Text an empty string.
    Recordset rs = db.Query(QStringLiteral("select danwei, null as empty_field, id from danwei order by id"));
    QCOMPARE(rs.FieldNames(),
             (QStringList{QStringLiteral("danwei"), QStringLiteral("empty_field"), QStringLiteral("id")}));
    QCOMPARE(rs.Fields(0).toString(), QStringLiteral("盒"));
    QVERIFY(!rs.Fields(1).isValid());
    QCOMPARE(rs.Fields(2).toString(), QStringLiteral("1"));
    // Positions run from 0 to 2 here; 3 is one past the end and throws for Fields as for Text.
    QVERIFY_THROWS_EXCEPTION(DataError, rs.Fields(3));
    QCOMPARE((QStringList{rs.Text(0), rs.Text(1), rs.Text(2)}),
             (QStringList{QStringLiteral("盒"), QString(), QStringLiteral("1")}));
    QVERIFY_THROWS_EXCEPTION(DataError, rs.Text(3));
}

// The first insert succeeds and the second statement throws, so commit is never reached; leaving
// the scope destroys the Transaction, which takes the first insert back.
void tst_dataaccess::transactionIsAllOrNothing()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    try {
        Transaction t(db);
        db.Execute(QStringLiteral("insert into bianhao (bianhao) values (?)"), {QStringLiteral("rq000001")});
        db.Execute(QStringLiteral("insert into nosuchtable values (1)"));
        t.commit();
        QFAIL("the faulty statement ran");
    } catch (const DataError &) {
    }
    QVERIFY(db.Query(QStringLiteral("select * from bianhao")).Eof());
    {
        // The same insert on the same connection now works, so the failed attempt left no open
        // transaction behind.
        Transaction t(db);
        db.Execute(QStringLiteral("insert into bianhao (bianhao) values (?)"), {QStringLiteral("rq000001")});
        t.commit();
    }
    QVERIFY(!db.Query(QStringLiteral("select * from bianhao")).Eof());
}

// An inner transaction left without a commit undoes its own statements, and the outer one can
// still commit the rest.
void tst_dataaccess::nestedTransactionRollsBackItsOwnPart()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    {
        Transaction outer(db);
        db.Execute(QStringLiteral("insert into danwei (danwei) values ('a')"));
        {
            Transaction inner(db);
            db.Execute(QStringLiteral("insert into danwei (danwei) values ('b')"));
        } // no commit: only 'b' goes
        outer.commit();
    }
    // Joins all units into one text: "a,b" would mean the inner insert survived, an empty text
    // that the outer one was lost too.
    Recordset rs = db.Query(QStringLiteral("select group_concat(danwei) as all_units from danwei"));
    QCOMPARE(rs.Text(QStringLiteral("all_units")), QStringLiteral("a"));
}

void tst_dataaccess::aFileInTheWayIsSaidAndNeverWaitedOn_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("said"); // what a connection's open says, %1 the path; "" it opens
    QTest::newRow("a pipe at the data-source file")
        << QStringLiteral("data source")
        << QStringLiteral("数据源文件“%1”是一个命名管道，不是普通的文件，jxcdesk 不能从中读取数据源“shd”。");
    QTest::newRow("a pipe at the database")
        << QStringLiteral("database")
        << QStringLiteral("数据库“%1”是一个命名管道，不是普通的文件，jxcdesk 不能打开它。");
    // The settings read as their defaults, as a missing file reads; the backup refuses then.
    QTest::newRow("a pipe at the settings file") << QStringLiteral("settings") << QString();
}

// Every handler opens a connection, which reads the data-source file again once it changed, and the
// settings' password, and looks at the database: a pipe put at one while the program runs holds none
// of them, and stays as it is.
void tst_dataaccess::aFileInTheWayIsSaidAndNeverWaitedOn()
{
    QFETCH(QString, place);
    QFETCH(QString, said);
    test::TestProgramFolder folder;
    {
        // A first open while all files are in order, so the second one below meets a program that
        // is already running.
        Connection db;
        db.Open();
    }
    // Closes what is still open; otherwise the next open could be served without looking at the
    // files.
    closeAllConnections();
    const QString path = place == u"data source" ? folder.odbcIni()
                         : place == u"database"  ? folder.file(QStringLiteral("shd.mdb"))
                                                 : folder.file(QStringLiteral("jxcdesk.ini"));
    QTemporaryDir aside;
    QVERIFY(QFile::rename(path, aside.filePath(QStringLiteral("kept"))));
    // Opening a pipe for reading normally blocks until a writer comes. The guard makes the pipe
    // and tells through unblocked() whether something had to be released from it.
    test::PipeGuard guard;
    QVERIFY(guard.make(path));
    Connection db;
    QString error;
    try {
        db.Open();
    } catch (const DataError &e) {
        error = e.text();
    }
    QVERIFY2(!guard.unblocked(), "the connection's open waited on the pipe");
    // For the settings file no message is expected, so the error must have stayed empty and the
    // open succeeded.
    QCOMPARE(error, said.isEmpty() ? QString() : said.arg(QDir::toNativeSeparators(path)));
    if (place == u"settings") {
        QCOMPARE(settings::printBackend(), QStringLiteral("auto"));
        QCOMPARE(settings::status(), settings::Status::Unreadable);
        QVERIFY(settings::backupKey(true).isEmpty());
    } else if (place == u"data source") {
        // Registering reads the same file and must refuse with the same message as the open, not
        // replace the pipe.
        QVERIFY(!datasource::registerDataSource(QStringLiteral("shd"), QStringLiteral("/a/shd.mdb"), &error));
        QCOMPARE(error, said.arg(QDir::toNativeSeparators(path)));
    }
    QVERIFY2(!guard.unblocked(), "a read waited on the pipe");
    struct stat st = {};
    // lstat looks at the entry itself without opening it, so the check cannot block on the pipe.
    QVERIFY(::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
}

// Starts a QCoreApplication only, so these tests need no display.
QTEST_GUILESS_MAIN(tst_dataaccess)
#include "tst_dataaccess.moc"
