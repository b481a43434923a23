#include "platform/privatefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>

using namespace jxc;

class tst_privatefiles : public QObject
{
    Q_OBJECT

private slots:
    void crc32cOfTheCheckString();
    void foldersAndFilesAreTheOwnersAloneUnderAnyUmask();
    void aFullDiskNamesItsFolder();
};

void tst_privatefiles::crc32cOfTheCheckString()
{
    // The check value of CRC-32C.
    QCOMPARE(crc32c(0, "123456789", 9), 0xE3069283u);
    QCOMPARE(crc32c(0, "", 0), 0u);
    // Continued over pieces of any length, it is the CRC of the whole.
    const QByteArray text = QByteArray("jxcdesk backup ").repeated(100);
    quint32 pieces = 0;
    for (qsizetype at = 0; at < text.size(); at += 7)
        pieces = crc32c(pieces, text.constData() + at, qMin<qsizetype>(7, text.size() - at));
    QCOMPARE(pieces, crc32c(0, text.constData(), text.size()));
}

void tst_privatefiles::foldersAndFilesAreTheOwnersAloneUnderAnyUmask()
{
    const mode_t before = ::umask(0);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("a/b"));
    QVERIFY(makePrivateFolder(folder));
    QString error;
    QVERIFY2(writePrivateFile(folder + QStringLiteral("/f.txt"), "text", &error), qPrintable(error));
    ::umask(before);
    const auto mode = [](const QString &path) { return QFileInfo(path).permissions() & 0x0777; };
    QCOMPARE(mode(dir.filePath(QStringLiteral("a"))), QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    QCOMPARE(mode(folder), QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    QCOMPARE(mode(folder + QStringLiteral("/f.txt")), QFile::ReadUser | QFile::WriteUser);
    QFile f(folder + QStringLiteral("/f.txt"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("text"));
    // Nothing else was left in the folder.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("f.txt")});
}

void tst_privatefiles::aFullDiskNamesItsFolder()
{
    const QString text = fileErrorText(ENOSPC, QStringLiteral("/media/u/备份/shd.mdb"));
    QVERIFY2(text.contains(QStringLiteral("磁盘已满")) && text.contains(QStringLiteral("/media/u/备份")),
             qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("Unknown error")));
}

QTEST_GUILESS_MAIN(tst_privatefiles)
#include "tst_privatefiles.moc"
