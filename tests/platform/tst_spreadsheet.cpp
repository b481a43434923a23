/*
 * Tests how tables become workbooks: which texts count as numbers, how cells are addressed, what
 * an .xlsx file holds and where it ends up. Files are written for real and read back with the
 * unzip program, while a recording backend shows what would be passed on as lines of text. The
 * desktop backend gets a callback in place of the program that opens files, and its answer decides
 * whether the workbook stays in the run's temporary folder or moves to a lasting one. That run
 * folder is shared by the cases and lies under m_temp, so TMPDIR has to be set before the first
 * export.
 */
#include "platform/spreadsheet.h"
#include "platform/workbook.h"
#include "tests/support/testfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

#include <sys/stat.h>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

class tst_spreadsheet : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before the other slots and then runs those in the order declared here, so
    // a case can find workbooks that an earlier one left in the run's export folder.
    void initTestCase();
    void plainNumbersAreNumbers_data();
    void plainNumbersAreNumbers();
    void cellAddresses();
    void onlyPlaceablePicturesReachTheBackend();
    void xlsxReadBackKeepsTextsAndHasNoFormula();
    void textsReadBackAsStored_data();
    void textsReadBackAsStored();
    void aStreamedSheetIsWrittenAndRecordedAsTheHeldOne();
    void aStreamedSheetThatFailsLeavesNoFile();
    void desktopBackendWritesIntoThePrivateFolderAndOpens();
    void aWorkbookThatCannotBeOpenedSaysWhereItIs();
    void theFilesSettingWritesIntoTheProgramFolderAndOpensNothing();
    void aWorkbookThatCannotGoIntoExportsIsKeptInTheProgramFolder_data();
    void aWorkbookThatCannotGoIntoExportsIsKeptInTheProgramFolder();

private:
    // Empty when the member is absent as well as when unzip fails, so a caller that needs the
    // member has to check for that.
    static QByteArray unzipped(const QString &xlsx, const QString &member);
    // The run's export folder as at a run's first export: the workbooks earlier cases left there
    // for the desktop program go.
    static void emptyRunFolder();

    // The desktop backend keeps its workbooks for the desktop program: here they go into a
    // folder of the test's own, removed at its end, not into the machine's temporary folder.
    QTemporaryDir m_temp;
};

void tst_spreadsheet::initTestCase()
{
    QVERIFY(m_temp.isValid());
    // On Unix, QDir::tempPath reads TMPDIR, so from here on the cases' own QTemporaryDir objects
    // land inside m_temp too. m_temp itself was made earlier, with the test object, in the
    // machine's temporary folder.
    qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
}

// The cases that expect the run folder to be gone after a failed opening call this before they
// show a workbook, since files from an earlier case would still be lying in it.
void tst_spreadsheet::emptyRunFolder()
{
    QString error;
    QDir run(exportFolder(&error));
    for (const QString &name : run.entryList(QDir::Files | QDir::Hidden))
        QVERIFY(run.remove(name));
}

QByteArray tst_spreadsheet::unzipped(const QString &xlsx, const QString &member)
{
    QProcess unzip;
    // With -p the member's bytes go to standard output with no file names or messages among them.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, member});
    // Covers a missing unzip program, a run of more than 30 seconds and a member that is not in
    // the archive.
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
        return QByteArray();
    return unzip.readAllStandardOutput();
}

void tst_spreadsheet::plainNumbersAreNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::newRow("fraction") << QStringLiteral("0.5") << true;
    QTest::newRow("negative") << QStringLiteral("-3") << true;
    QTest::newRow("two decimals") << QStringLiteral("12.50") << true;
    QTest::newRow("zero") << QStringLiteral("0") << true;
    // Digits on both sides of the point count: 12 before and 3 after make 15, which a double keeps
    // exactly as decimal digits. The next row has one more and stays text.
    QTest::newRow("fifteen digits") << QStringLiteral("123456789012.345") << true;
    QTest::newRow("sixteen digits") << QStringLiteral("1234567890123456") << false;
    // As a number this would lose its zeros: 007 would turn into 7, and the code 01010001 into
    // 1010001.
    QTest::newRow("leading zero") << QStringLiteral("007") << false;
    QTest::newRow("eight-digit code") << QStringLiteral("01010001") << false;
    QTest::newRow("six-digit code") << QStringLiteral("000041") << false;
    QTest::newRow("formula") << QStringLiteral("=1+1") << false;
    QTest::newRow("plus sign") << QStringLiteral("+5") << false;
    QTest::newRow("at sign") << QStringLiteral("@x") << false;
    QTest::newRow("leading blank (stored stock form)") << QStringLiteral(" 5") << false;
    QTest::newRow("exponent") << QStringLiteral("1e5") << false;
    QTest::newRow("trailing point") << QStringLiteral("5.") << false;
    QTest::newRow("leading point") << QStringLiteral(".5") << false;
    QTest::newRow("minus zero") << QStringLiteral("-0") << false;
    QTest::newRow("date") << QStringLiteral("2023-05-01") << false;
    // QChar::isDigit holds for these characters as well; only the ASCII digits may pass.
    QTest::newRow("full-width digits") << QStringLiteral("１２") << false;
    QTest::newRow("empty") << QString() << false;
}

void tst_spreadsheet::plainNumbersAreNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, number);
    QCOMPARE(isPlainNumber(text), number);
}

// Row comes first, then column, both from 0: (5, 9) is row 6 and the tenth letter, J. After Z at
// 25 the letters go on with AA at 26, as there is no letter for zero.
void tst_spreadsheet::cellAddresses()
{
    QCOMPARE(cellAddress(0, 0), QStringLiteral("A1"));
    QCOMPARE(cellAddress(5, 9), QStringLiteral("J6"));
    QCOMPARE(cellAddress(304, 8), QStringLiteral("I305"));
    QCOMPARE(cellAddress(0, 25), QStringLiteral("Z1"));
    QCOMPARE(cellAddress(0, 26), QStringLiteral("AA1"));
}

// All four pictures have a .jpg name, but one file is missing, one holds plain text and one holds
// a PNG. What the file contains decides, not its suffix.
void tst_spreadsheet::onlyPlaceablePicturesReachTheBackend()
{
    QTemporaryDir dir;
    const QString jpeg = dir.filePath(QStringLiteral("螺丝.jpg"));
    const QString text = dir.filePath(QStringLiteral("说明.jpg"));
    const QString png = dir.filePath(QStringLiteral("扳手.jpg"));
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(jpeg, "JPEG"));
    QVERIFY(image.save(png, "PNG"));
    QFile f(text);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("no picture");
    f.close();

    RecordingSpreadsheetBackend recording;
    SpreadsheetBackend *old = installSpreadsheetBackend(&recording);
    Workbook book;
    book.rows = {{QStringLiteral("a")}};
    book.pictures = {{5, 9, jpeg}, {6, 9, dir.filePath(QStringLiteral("缺.jpg"))}, {7, 9, text}, {8, 9, png}};
    QString error;
    const bool ok = showWorkbook(book, &error);
    // Put back before the first check on the result: a failing check returns at once and would
    // leave a pointer to the local recording object installed.
    installSpreadsheetBackend(old);
    QVERIFY2(ok, qPrintable(error));
    // Rows 6 and 7 of the picture list, the missing file and the text, leave no line and do not
    // make the call fail. The PNG at {8, 9} comes through as J9.
    QCOMPARE(recording.lines(), (QStringList{QStringLiteral("workbook"), QStringLiteral("cell A1 string a"),
                                             QStringLiteral("picture J6 ") + jpeg,
                                             QStringLiteral("picture J9 ") + png, QStringLiteral("end")}));
}

void tst_spreadsheet::xlsxReadBackKeepsTextsAndHasNoFormula()
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("螺丝.jpg"));
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QVERIFY(image.save(picture, "JPEG"));

    Workbook book;
    // The fourth row is empty, and the last mixes a code with leading zeros, a text with a comma
    // and a line break, a text that looks like a formula and a plain number.
    book.rows = {{QStringLiteral("广州进销存软件")},
                 {QStringLiteral("地址：天河路")},
                 {QStringLiteral("电话：020")},
                 {},
                 {QStringLiteral("商品编号"), QStringLiteral("商品名称及规格"), QStringLiteral("单位"),
                  QStringLiteral("数量")},
                 {QStringLiteral("01010001"), QStringLiteral("螺丝,M6\n镀锌"), QStringLiteral("=1+1"),
                  QStringLiteral("5")}};
    book.pictures = {{5, 9, picture}};
    const QString xlsx = dir.filePath(QStringLiteral("导出.xlsx"));
    QString error;
    QVERIFY2(writeXlsx(book, xlsx, &error), qPrintable(error));

    const QString sheet = QString::fromUtf8(unzipped(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
    QVERIFY2(!sheet.isEmpty(), "the sheet cannot be read back with unzip");
    const QString strings = QString::fromUtf8(unzipped(xlsx, QStringLiteral("xl/sharedStrings.xml")));
    // A text may stand in the sheet itself or in the shared strings, so both are searched as one.
    // None of these texts holds a character that XML escapes, so they can be looked for as they
    // are.
    const QString texts = sheet + strings;
    for (const QString &t :
         {QStringLiteral("广州进销存软件"), QStringLiteral("地址：天河路"), QStringLiteral("商品名称及规格"),
          QStringLiteral("螺丝,M6\n镀锌"), QStringLiteral("01010001"), QStringLiteral("=1+1")})
        QVERIFY2(texts.contains(t), qPrintable(t));
    // A formula element may come with or without attributes, hence two searches.
    QVERIFY(!sheet.contains(QStringLiteral("<f>")));
    QVERIFY(!sheet.contains(QStringLiteral("<f ")));
    // D6 holds the number 5; A1 to A3 the letterhead; nothing in row 4.
    QVERIFY(QRegularExpression(QStringLiteral("<c r=\"D6\"[^>]*><v>5</v></c>")).match(sheet).hasMatch());
    // The text "=1+1" has to be marked as a string, inline or shared; otherwise a spreadsheet
    // program could take it for something else.
    QVERIFY(QRegularExpression(QStringLiteral("<c r=\"C6\" t=\"(inlineStr|s)\"")).match(sheet).hasMatch());
    // An empty row writes no cells but still takes its number: the row after it is 5, and the list
    // at index 5 is found as row 6 above.
    QVERIFY(!sheet.contains(QStringLiteral("r=\"A4\"")));
    // The picture sits at J6: column 9, row 5 from 0.
    const QString drawing = QString::fromUtf8(unzipped(xlsx, QStringLiteral("xl/drawings/drawing1.xml")));
    QVERIFY(drawing.contains(QStringLiteral("<xdr:from><xdr:col>9</xdr:col><xdr:colOff>0</xdr:colOff>"
                                            "<xdr:row>5</xdr:row>")));
    QVERIFY(!unzipped(xlsx, QStringLiteral("xl/media/image1.jpeg")).isEmpty());
}

void tst_spreadsheet::textsReadBackAsStored_data()
{
    QTest::addColumn<QString>("text");
    // Spreadsheet programs read "_x0041_" as "A", so a text that really holds those characters
    // needs its underscore escaped. The others are near misses, with too few digits, no closing
    // underscore or a capital X, or hold characters that XML escapes.
    for (const QString &t :
         {u"螺丝M6"_s, u"_x0041_"_s, u"_x005F_"_s, u"_x005f_x0041_"_s, u"甲_x00e9_乙_x0041_"_s,
          u"__x0041__"_s, u"_x004_"_s, u"_x0041"_s, u"_X0041_"_s, u"a&b<c>_"_s})
        QTest::newRow(qPrintable(t)) << t;
}

// The sheet's reading of its first string: XML entities, then "_xHHHH_" as the character HHHH.
static QString asTheSheetReadsIt(const QString &sharedStrings)
{
    // The optional group needs a blank first, so it takes attributes such as xml:space but not
    // other elements whose names begin with t.
    static const QRegularExpression t(u"<t(?: [^>]*)?>([^<]*)</t>"_s);
    QString xml = t.match(sharedStrings).captured(1);
    // The ampersand goes last: "&amp;lt;" has to end as "&lt;", and replacing it first would turn
    // it into "<".
    xml.replace(u"&lt;"_s, u"<"_s)
        .replace(u"&gt;"_s, u">"_s)
        .replace(u"&quot;"_s, u"\""_s)
        .replace(u"&amp;"_s, u"&"_s);
    static const QRegularExpression escape(u"_x([0-9A-Fa-f]{4})_"_s);
    QString out;
    qsizetype at = 0;
    // One pass from left to right, and what is decoded is not read again: in "_x005F_x0041_" the
    // first seven characters give "_", the rest "x0041_" has no leading underscore, and the result
    // is "_x0041_".
    for (const QRegularExpressionMatch &m : escape.globalMatch(xml)) {
        out += xml.mid(at, m.capturedStart() - at);
        out += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        at = m.capturedEnd();
    }
    // The tail after the last escape, or the whole text when there was none.
    return out + xml.mid(at);
}

void tst_spreadsheet::textsReadBackAsStored()
{
    QFETCH(QString, text);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Workbook book;
    book.rows = {{text}};
    const QString xlsx = dir.filePath(u"导出.xlsx"_s);
    QString error;
    QVERIFY2(writeXlsx(book, xlsx, &error), qPrintable(error));
    // The cell's string stands inline in the sheet, or among the shared strings.
    const QByteArray xml =
        unzipped(xlsx, u"xl/worksheets/sheet1.xml"_s) + unzipped(xlsx, u"xl/sharedStrings.xml"_s);
    // The workbook has a single cell, so the first string found in either member is its text. Had
    // "_x0041_" been written without an escape, it would come back here as "A".
    QCOMPARE(asTheSheetReadsIt(QString::fromUtf8(xml)), text);
}

void tst_spreadsheet::aStreamedSheetIsWrittenAndRecordedAsTheHeldOne()
{
    QTemporaryDir dir;
    Workbook held;
    // Rows of unequal length with an empty row among them, and in the last a null cell between a
    // number and a text that needs escaping: the places where two ways of writing could drift
    // apart.
    held.rows = {{u"广州进销存软件"_s},
                 {},
                 {u"编号"_s, u"金额"_s},
                 {u"000001"_s, u"12.50"_s, QString(), u"_x0041_"_s}};
    Workbook streamed;
    int reads = 0;
    // A streamed workbook holds no rows; it has a function that hands them one by one to the sink
    // it is given. This one passes on the rows of held, so both describe the same sheet.
    streamed.streamed = [&held, &reads](const WorkbookRowSink &row) {
        ++reads;
        for (const QStringList &cells : std::as_const(held.rows))
            row(cells);
    };

    QString error;
    const QString heldFile = dir.filePath(u"held.xlsx"_s);
    const QString streamedFile = dir.filePath(u"streamed.xlsx"_s);
    QVERIFY2(writeXlsx(held, heldFile, &error), qPrintable(error));
    QVERIFY2(writeXlsx(streamed, streamedFile, &error), qPrintable(error));
    // The source is run just once per write, so one that is costly or can be read only once will
    // do.
    QCOMPARE(reads, 1);
    // The members are compared, not the whole archives: a zip file also records times for its
    // entries.
    for (const QString &member : {u"xl/worksheets/sheet1.xml"_s, u"xl/sharedStrings.xml"_s})
        QCOMPARE(unzipped(streamedFile, member), unzipped(heldFile, member));

    RecordingSpreadsheetBackend recording;
    QVERIFY(recording.show(held, &error, nullptr));
    const QStringList heldLines = recording.lines();
    // Without this the second recording would follow the first, and books().at(0) below would
    // still be the held workbook.
    recording.clear();
    QVERIFY(recording.show(streamed, &error, nullptr));
    QCOMPARE(recording.lines(), heldLines);
    // The recording backend collects the streamed rows, so a test can look at them as if they had
    // been held.
    QCOMPARE(recording.books().at(0).rows, held.rows);
}

void tst_spreadsheet::aStreamedSheetThatFailsLeavesNoFile()
{
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(u"导出.xlsx"_s);
    QString error;

    Workbook failing;
    // Fails after one row has been taken, so there is something begun to clean up.
    failing.streamed = [](const WorkbookRowSink &row) {
        row({u"第一行"_s});
        throw std::runtime_error("the source failed");
    };
    // The source's exception reaches the caller unchanged instead of becoming a false return with
    // an error text.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, writeXlsx(failing, xlsx, &error));
    QVERIFY(!QFileInfo::exists(xlsx));
    RecordingSpreadsheetBackend recording;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, recording.show(failing, &error, nullptr));
    // The row that came before the failure is not kept in the record either.
    QVERIFY(recording.lines().isEmpty());

    // Too wide a row is found as it comes, after the rows before it were written.
    Workbook wide;
    // One cell over the limit of 16384 gives the 16385 named in the message. Unlike a failing
    // source, this is reported by a false return and an error text.
    wide.streamed = [](const WorkbookRowSink &row) {
        row({u"第一行"_s});
        row(QStringList(WorkbookColumnLimit + 1, u"x"_s));
    };
    QVERIFY(!writeXlsx(wide, xlsx, &error));
    QCOMPARE(error, u"一行有 16385 个单元格，超过工作表的 16384 列"_s);
    QVERIFY(!QFileInfo::exists(xlsx));
}

void tst_spreadsheet::desktopBackendWritesIntoThePrivateFolderAndOpens()
{
    QStringList opened;
    // Stands for the desktop program; returning true means it took the file.
    XlsxSpreadsheetBackend backend([&opened](const QString &file) {
        opened << file;
        return true;
    });
    Workbook book;
    book.rows = {{QStringLiteral("一")}};
    QString error;
    // Filled beforehand, so that the check below shows the backend clears it when the file was
    // opened.
    QString savedOnly = u"x"_s;
    QVERIFY2(backend.show(book, &error, &savedOnly), qPrintable(error));
    QCOMPARE(savedOnly, QString());
    // The place for the saved path may be null. The same workbook is shown a second time, and it
    // has to get a file name of its own.
    QVERIFY2(backend.show(book, &error, nullptr), qPrintable(error));
    QCOMPARE(opened.size(), 2);
    QVERIFY(opened.at(0) != opened.at(1));
    const QFileInfo file(opened.at(1));
    QVERIFY(file.isFile());
    QCOMPARE(file.suffix(), QStringLiteral("xlsx"));
    QCOMPARE(file.absolutePath(), exportFolder(&error));
    QVERIFY(file.absolutePath().startsWith(m_temp.path() + u'/'));
    QCOMPARE(QFileInfo(file.absolutePath()).permissions() & 0x0777,
             QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    QCOMPARE(file.permissions() & 0x0777, QFile::ReadUser | QFile::WriteUser);
    QVERIFY(QFileInfo(opened.at(0)).isFile()); // earlier workbooks stay while the program runs
}

// A machine without a program for workbooks, under the default settings: the workbook is kept
// where the files setting keeps them, not in the run's temporary folder.
void tst_spreadsheet::aWorkbookThatCannotBeOpenedSaysWhereItIs()
{
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    QStringList tried;
    // Returning false is the case of no program taking the file, which sends the backend on to its
    // lasting folder.
    XlsxSpreadsheetBackend backend([&tried](const QString &file) {
        tried << file;
        return false;
    });
    QString error;
    QString savedOnly;
    emptyRunFolder();
    // Under 022 a new file would normally be readable by everyone, so the owner-only permissions
    // checked below have to come from the code that writes it.
    const mode_t before = ::umask(022);
    QVERIFY2(backend.show(Workbook{{{QStringLiteral("英雄钢笔")}}, {}}, &error, &savedOnly),
             qPrintable(error));
    ::umask(before);
    QCOMPARE(tried.size(), 1);
    // Keeping the file elsewhere counts as success: the call returns true, the error stays empty,
    // and savedOnly tells where the workbook is.
    QVERIFY(error.isEmpty());
    QVERIFY(QFileInfo(tried.first()).absolutePath().startsWith(m_temp.path() + u"/jxcdesk-export-"_s));
    // The path offered to the opener no longer exists, so a caller has to use savedOnly or
    // lastFile, not the path the opener saw.
    QVERIFY(!QFileInfo::exists(tried.first()));
    // Nothing of it is left in the temporary folder: the run's export folder went with it.
    QVERIFY(!QFileInfo::exists(QFileInfo(tried.first()).absolutePath()));
    QCOMPARE(QDir(m_temp.path()).entryList({u"jxcdesk-export-*"_s}, QDir::Dirs), QStringList());
    const QFileInfo kept(savedOnly);
    QCOMPARE(kept.absolutePath(), folder.file(QStringLiteral("exports")));
    QCOMPARE(kept.suffix(), QStringLiteral("xlsx"));
    QCOMPARE(backend.lastFile(), savedOnly);
    QCOMPARE(kept.permissions() & 0x0777, QFile::ReadUser | QFile::WriteUser);
    QCOMPARE(QFileInfo(kept.absolutePath()).permissions() & 0x0777,
             QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    QVERIFY(unzipped(savedOnly, QStringLiteral("xl/worksheets/sheet1.xml"))
                .contains(QStringLiteral("英雄钢笔").toUtf8()));

    // Given a folder of its own, it stays there.
    QTemporaryDir own;
    // With a folder passed in, a refused opening moves nothing, and savedOnly names the file in
    // that folder.
    XlsxSpreadsheetBackend inFolder([](const QString &) { return false; }, own.path());
    QVERIFY2(inFolder.show(Workbook{{{QStringLiteral("一")}}, {}}, &error, &savedOnly), qPrintable(error));
    QCOMPARE(QFileInfo(savedOnly).absolutePath(), own.path());
    QVERIFY(QFileInfo(savedOnly).isFile());
}

void tst_spreadsheet::theFilesSettingWritesIntoTheProgramFolderAndOpensNothing()
{
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    // The settings object is a temporary: it is destroyed at the end of the statement and writes
    // the ini file then, before showWorkbook is called.
    QSettings(folder.file(QStringLiteral("jxcdesk.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("export/backend"), QStringLiteral("files"));
    QString error;
    // No desktop program takes it: the file is the whole outcome, and nothing says it failed.
    const mode_t before = ::umask(022);
    QVERIFY2(showWorkbook(Workbook{{{QStringLiteral("英雄钢笔")}}, {}}, &error), qPrintable(error));
    QVERIFY2(showWorkbook(Workbook{{{QStringLiteral("得力订书机")}}, {}}, &error), qPrintable(error));
    ::umask(before);
    const QDir exports(folder.file(QStringLiteral("exports")));
    // Sorted by name, the second file has to be the second workbook, so the names must rise in the
    // order of writing. Two files also show that the later one did not replace the earlier.
    const QStringList files = exports.entryList({QStringLiteral("*.xlsx")}, QDir::Files, QDir::Name);
    QCOMPARE(files.size(), 2);
    // The folder and its workbooks are the owner's alone under the usual umask.
    QCOMPARE(QFileInfo(exports.path()).permissions() & 0x0777,
             QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    for (const QString &f : files)
        QCOMPARE(QFileInfo(exports.filePath(f)).permissions() & 0x0777, QFile::ReadUser | QFile::WriteUser);
    QVERIFY(unzipped(exports.filePath(files.at(1)), QStringLiteral("xl/worksheets/sheet1.xml"))
                .contains(QStringLiteral("得力订书机").toUtf8()));
}

void tst_spreadsheet::aWorkbookThatCannotGoIntoExportsIsKeptInTheProgramFolder_data()
{
    QTest::addColumn<QString>("inTheWay"); // what stands at exports/
    QTest::newRow("a file") << u"file"_s;
    QTest::newRow("a link that leads nowhere") << u"dangling link"_s;
}

// No folder exports/ can be made: the workbook is kept in the program folder itself, said so
// and why, and nothing of it is left in the temporary folder; what is in the way stays.
void tst_spreadsheet::aWorkbookThatCannotGoIntoExportsIsKeptInTheProgramFolder()
{
    QFETCH(QString, inTheWay);
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const QString exports = folder.file(u"exports"_s);
    if (inTheWay == u"file") {
        QFile f(exports);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("notes");
        f.close();
        // Group reading is an unusual extra bit here. Finding it again at the end shows that the
        // permissions of the file in the way were left alone.
        QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    } else {
        // The link's target does not exist, so a folder made by following the link would appear at
        // "gone".
        QVERIFY(QFile::link(folder.file(u"gone"_s), exports));
    }
    QStringList tried;
    XlsxSpreadsheetBackend backend([&tried](const QString &file) {
        tried << file;
        return false;
    });
    QString error;
    QString savedOnly;
    emptyRunFolder();
    // Still a success, but here the error text is filled as well: it names the exports path and
    // the reason. A caller cannot take a text in error as a sign of failure.
    QVERIFY(backend.show(Workbook{{{u"英雄钢笔"_s}}, {}}, &error, &savedOnly));
    QCOMPARE(QFileInfo(savedOnly).absolutePath(), folder.path());
    QVERIFY(QFileInfo(savedOnly).isFile());
    QCOMPARE(QFileInfo(savedOnly).permissions() & 0x0777, QFile::ReadUser | QFile::WriteUser);
    QVERIFY2(error.contains(QDir::toNativeSeparators(exports)) && error.contains(u"不是文件夹"_s),
             qPrintable(error));
    QCOMPARE(tried.size(), 1);
    // The run's temporary folder has to go on this way out too, not only when exports/ takes the
    // workbook.
    QVERIFY(!QFileInfo::exists(QFileInfo(tried.first()).absolutePath()));
    if (inTheWay == u"file") {
        QFile f(exports);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("notes"));
        // Qt reports the owner's rights twice when the file belongs to the current user, as Owner
        // and as User flags, so more flags are compared than were set.
        QCOMPARE(f.permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                                      QFile::ReadGroup);
    } else {
        // isSymLink looks at the link itself, while exists follows a link to its target; together
        // they show that the link is still there and nothing was made through it.
        QVERIFY(QFileInfo(exports).isSymLink());
        QVERIFY(!QFileInfo::exists(folder.file(u"gone"_s)));
    }
}

QTEST_MAIN(tst_spreadsheet)
#include "tst_spreadsheet.moc"
