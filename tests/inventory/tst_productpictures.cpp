/*
 * Checks the storing, finding and deleting of product pictures, which are files named after the
 * product with .jpg added in the folder img of the program folder. The tests put files there
 * directly, call storePicture or deletePicture, and then compare the contents and the full list of
 * files. The list matters as much as the result, because it shows copies left behind and files
 * touched by mistake. PictureChange tells three outcomes apart: Done, Failed with a reason, and
 * Refused for names that cannot be used.
 */
#include "common/productlookup.h"
#include "inventory/productpictures.h"
#include "tests/support/testfolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// A failing QVERIFY returns from this helper only; the failure is recorded, but the calling test
// runs on. QFile creates no folders, so the folder of the path must exist already.
void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray read(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives a marker instead of empty bytes, so a missing picture
    // cannot pass for an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Every file under a folder, relative to it.
QStringList filesUnder(const QString &folder)
{
    QStringList out;
    // Hidden and System are needed to see names starting with a dot and, on Unix, pipes, which the
    // iterator would otherwise skip.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    // The iterator promises no order, so sorting makes the list comparable.
    out.sort();
    return out;
}

} // namespace

class tst_productpictures : public QObject
{
    Q_OBJECT

private slots:
    void storedIntoAMissingFolder();
    void replacedWhole();
    void failedCopyKeepsTheOldPicture_data();
    void failedCopyKeepsTheOldPicture();
    void refusedNamesTouchNoFile_data();
    void refusedNamesTouchNoFile();
    void deleted();
};

void tst_productpictures::storedIntoAMissingFolder()
{
    test::TestProgramFolder folder;
    // Storing has to create img again by itself. Looking for a picture while the folder is gone
    // must simply answer no.
    QVERIFY(QDir(folder.file(u"img"_s)).removeRecursively());
    write(folder.file(u"new.jpg"_s), "picture one");
    QVERIFY(!hasPicture(u"毛巾"_s));
    const PictureChange stored = storePicture(folder.file(u"new.jpg"_s), u"毛巾"_s);
    QCOMPARE(int(stored.result), int(PictureChange::Done));
    QVERIFY(hasPicture(u"毛巾"_s));
    QCOMPARE(read(folder.file(u"img/毛巾.jpg"_s)), QByteArray("picture one"));
    // The exact list also proves that no temporary file stays beside the picture.
    QCOMPARE(filesUnder(folder.file(u"img"_s)), QStringList{u"毛巾.jpg"_s});
    // The shop's pictures are its own, as its database is.
    QCOMPARE(QFileInfo(folder.file(u"img/毛巾.jpg"_s)).permissions() & 0x7077,
             QFileDevice::Permissions(0x6000));
    // The mask keeps the bits of owner, group and others and drops Qt's user bits, which describe
    // whoever runs the test. 0x7000 lets the owner read, write and enter the folder, and the
    // 0x6000 above lets the owner read and write the picture; group and others get nothing.
    QCOMPARE(QFileInfo(folder.file(u"img"_s)).permissions() & 0x7077, QFileDevice::Permissions(0x7000));
}

void tst_productpictures::replacedWhole()
{
    test::TestProgramFolder folder;
    write(folder.file(u"img/毛巾.jpg"_s), "an old picture that is longer than the new one");
    // All 200000 bytes are compared afterwards, so a copy that stops part way is noticed.
    write(folder.file(u"new.jpg"_s), QByteArray(200000, 'n'));
    QCOMPARE(int(storePicture(folder.file(u"new.jpg"_s), u"毛巾"_s).result), int(PictureChange::Done));
    QCOMPARE(read(folder.file(u"img/毛巾.jpg"_s)), QByteArray(200000, 'n'));
    QCOMPARE(filesUnder(folder.file(u"img"_s)), QStringList{u"毛巾.jpg"_s});
}

void tst_productpictures::failedCopyKeepsTheOldPicture_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("source missing") << u"gone.jpg"_s;
    // The folder img exists, so a check for mere existence of the source would let this case
    // through.
    QTest::newRow("source is a folder") << u"img"_s;
    // Opening a pipe for reading normally waits until something writes to it. Nothing does here,
    // so a plain open would hang the test instead of failing.
    QTest::newRow("source is a pipe") << u"pipe.jpg"_s;
}

void tst_productpictures::failedCopyKeepsTheOldPicture()
{
    QFETCH(QString, source);
    test::TestProgramFolder folder;
    write(folder.file(u"img/毛巾.jpg"_s), "old");
    if (source == u"pipe.jpg"_s)
        QCOMPARE(::mkfifo(QFile::encodeName(folder.file(source)).constData(), 0600), 0);
    const PictureChange stored = storePicture(folder.file(source), u"毛巾"_s);
    QCOMPARE(int(stored.result), int(PictureChange::Failed));
    // The reason must not be empty on failure, so a caller has something to show.
    QVERIFY(!stored.reason.isEmpty());
    QCOMPARE(read(folder.file(u"img/毛巾.jpg"_s)), QByteArray("old"));
    QCOMPARE(filesUnder(folder.file(u"img"_s)), QStringList{u"毛巾.jpg"_s}); // no copy left behind
}

void tst_productpictures::refusedNamesTouchNoFile_data()
{
    QTest::addColumn<QString>("name");
    // Joined to img, this name would lead out of it to shd.jpg in the program folder.
    QTest::newRow("slash") << u"../shd"_s;
    QTest::newRow("backslash") << u"a\\b"_s;
    QTest::newRow("dot dot") << u".."_s;
    QTest::newRow("dot") << u"."_s;
    // The name is put together from parts to get a real zero character inside. File functions of
    // the system end a path there, so "a", zero, "b" would be cut to "a".
    QTest::newRow("nul") << u"a"_s + QChar(0) + u"b"_s;
}

void tst_productpictures::refusedNamesTouchNoFile()
{
    QFETCH(QString, name);
    test::TestProgramFolder folder;
    write(folder.file(u"new.jpg"_s), "picture");
    // The list covers the whole program folder and not just img, since "../shd" would end up
    // outside img. It is taken after new.jpg is written, so that file is part of it.
    const QStringList before = filesUnder(folder.path());
    QCOMPARE(int(storePicture(folder.file(u"new.jpg"_s), name).result), int(PictureChange::Refused));
    QCOMPARE(int(deletePicture(name).result), int(PictureChange::Refused));
    QVERIFY(!hasPicture(name));
    QCOMPARE(filesUnder(folder.path()), before);
}

void tst_productpictures::deleted()
{
    test::TestProgramFolder folder;
    write(folder.file(u"img/毛巾.jpg"_s), "old");
    // This name ends with the other one, so a deletion that matched only the end of the file name
    // would take both.
    write(folder.file(u"img/大毛巾.jpg"_s), "other");
    QCOMPARE(int(deletePicture(u"毛巾"_s).result), int(PictureChange::Done));
    QVERIFY(!hasPicture(u"毛巾"_s));
    QCOMPARE(filesUnder(folder.file(u"img"_s)), QStringList{u"大毛巾.jpg"_s});
    // Deleting a picture that is gone is a failure with a reason, neither a silent success nor a
    // refusal, as the name itself is fine.
    const PictureChange again = deletePicture(u"毛巾"_s);
    QCOMPARE(int(again.result), int(PictureChange::Failed));
    QVERIFY(!again.reason.isEmpty());
}

QTEST_GUILESS_MAIN(tst_productpictures)
#include "tst_productpictures.moc"
