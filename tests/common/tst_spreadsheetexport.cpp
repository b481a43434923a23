/*
 * Checks how tables of text become workbooks: where cells and pictures land, which message boxes
 * appear when saving or opening does not work, and that the compact sheet yields the same content
 * as the plain one. init gives every test a new program folder and a known letterhead, on which
 * the expected row numbers depend. Layout tests export into a RecordingSpreadsheet and read its
 * log back through cellsOf and picturesOf. The tests about saved files install a real workbook
 * backend whose opener always reports failure, and then look into the folder.
 */
#include "common/module1.h"
#include "common/productcodes.h"
#include "common/spreadsheetexport.h"
#include "tests/support/recordingspreadsheet.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// The eight heads fill columns A to H. purchaseRow returns its cells in this same order.
const QStringList kHeads = {u"商品编号"_s, u"商品名称及规格"_s, u"单位"_s,     u"数量"_s,
                            u"单价"_s,     u"金额"_s,           u"供货单位"_s, u"时间"_s};

// The code passes through printedProductCode, so "41" is expected in the sheet as "000041", while
// the eight-digit "01010001" stays as it is.
QStringList purchaseRow(const QString &code, const QString &name, const QString &amount = u"10.00"_s)
{
    return {printedProductCode(code), name, u"个"_s, u"2"_s, u"5.000"_s, amount, u"五金店"_s,
            u"2024-03-01"_s};
}

// A failing QVERIFY returns from this helper only. The calling test is marked as failed but runs
// on.
void writePicture(const test::TestProgramFolder &folder, const QString &name)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::green);
    QVERIFY(image.save(folder.file(u"img/"_s + name + u".jpg"_s), "JPEG"));
}

// The cell texts of one recorded workbook by address, "string …" or "number …".
QMap<QString, QString> cellsOf(const QStringList &lines)
{
    QMap<QString, QString> cells;
    for (const QString &line : lines)
        if (line.startsWith(u"cell "_s)) {
            // In "cell A1 string 广 州" the address starts at index 5 and ends at the next space,
            // index 7. Only that space splits, so spaces and line breaks inside the cell text
            // survive.
            const qsizetype space = line.indexOf(u' ', 5);
            cells.insert(line.mid(5, space - 5), line.mid(space + 1));
        }
    return cells;
}

// Returns the addresses in the order in which the pictures were placed, so the tests check the
// order too.
QStringList picturesOf(const QStringList &lines)
{
    QStringList cells;
    for (const QString &line : lines)
        if (line.startsWith(u"picture "_s))
            cells << line.section(u' ', 1, 1);
    return cells;
}

} // namespace

class tst_spreadsheetexport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_folder.reset(); }
    void sheetIsLaidOutAsTheWindowsLayIt();
    void picturesGoBesideTheirRows();
    void picturesStopAtTheSlots();
    void aFailedExportSaysWhy();
    void anExportNoProgramOpensSaysWhereItWasSaved();
    void anExportThatCannotGoIntoExportsSaysWhyAndWhere();
    void sheetTextJoinsCellsAndEndsLines();
    void aCompactSheetGivesBackWhatItWasGiven();
    void aClearedCompactSheetHoldsOnlyWhatCameAfter_data();
    void aClearedCompactSheetHoldsOnlyWhatCameAfter();

private:
    // Renewed for each test, so a test that counts the saved workbooks finds only its own.
    std::unique_ptr<test::TestProgramFolder> m_folder;
};

void tst_spreadsheetexport::init()
{
    m_folder.reset(new test::TestProgramFolder);
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    // The letterhead is shared program state, so it is set anew before each test. Its three lines
    // become rows 1 to 3; row 4 stays empty, the heads stand in row 5 and the data begins in row
    // 6, the number passed to ExportWithPictures.
    Module1::HeaderLine1 = u"广 州 进 销 存"_s;
    Module1::HeaderLine2 = u"地址：天河路1号"_s;
    Module1::HeaderLine3 = u"电话：020-1234"_s;
}

void tst_spreadsheetexport::sheetIsLaidOutAsTheWindowsLayIt()
{
    const test::TestProgramFolder &folder = *m_folder;
    test::RecordingSpreadsheet sheetProgram;
    // Only this product has a picture on disk, so J6 is the only picture expected among the four
    // rows.
    writePicture(folder, u"螺丝"_s);
    // The rows hold what a text-based export could easily break: a short code with leading zeros,
    // a comma, a line break and a text that looks like a formula. Each must arrive as one string
    // cell.
    const ExportSheetText sheet = ExportSheetText::table(
        kHeads,
        {purchaseRow(u"41"_s, u"螺丝"_s), purchaseRow(u"01010001"_s, u"螺母,M6"_s),
         purchaseRow(u"10010002"_s, u"垫片\n大号"_s), purchaseRow(u"10010003"_s, u"=1+1"_s)},
        {{u"合计金额：40.00元"_s}});
    PictureList pictures(300);
    for (const QString &name : {u"螺丝"_s, u"螺母,M6"_s, u"垫片\n大号"_s, u"=1+1"_s})
        pictures.add(name);
    QVERIFY(ExportWithPictures(sheet, pictures, u'J', 6));

    const QMap<QString, QString> cells = cellsOf(sheetProgram.lines());
    QCOMPARE(cells.value(u"A1"_s), u"string 广 州 进 销 存"_s);
    QCOMPARE(cells.value(u"A2"_s), u"string 地址：天河路1号"_s);
    QCOMPARE(cells.value(u"A3"_s), u"string 电话：020-1234"_s);
    // The size check tells row 4 from rows such as 14: "A4" has two characters and fails, while
    // "A14" would pass.
    for (const QString &cell : cells.keys())
        QVERIFY2(!cell.endsWith(u"4"_s) || cell.size() > 2, qPrintable(cell)); // row 4 empty
    const QString columns = u"ABCDEFGH"_s;
    for (int k = 0; k < 8; ++k)
        QCOMPARE(cells.value(columns.at(k) + u"5"_s), u"string "_s + kHeads.at(k));
    QVERIFY(!cells.contains(u"I5"_s));
    QCOMPARE(cells.value(u"A6"_s), u"string 000041"_s);
    QCOMPARE(cells.value(u"A7"_s), u"string 01010001"_s);
    QCOMPARE(cells.value(u"B7"_s), u"string 螺母,M6"_s);
    QCOMPARE(cells.value(u"C7"_s), u"string 个"_s);
    QCOMPARE(cells.value(u"B8"_s), u"string 垫片\n大号"_s);
    QCOMPARE(cells.value(u"H8"_s), u"string 2024-03-01"_s);
    QCOMPARE(cells.value(u"B9"_s), u"string =1+1"_s);
    // Quantity and amount arrive as numbers, with the amount's decimals kept as "10.00". The
    // product code in column A stays a string, or its leading zeros would be lost.
    QCOMPARE(cells.value(u"D6"_s), u"number 2"_s);
    QCOMPARE(cells.value(u"F6"_s), u"number 10.00"_s);
    for (int row = 6; row <= 9; ++row)
        QVERIFY(!cells.contains(u"I"_s + QString::number(row)));
    // The four data rows end at row 9. One empty row follows, and the total stands in row 11.
    QVERIFY(!cells.contains(u"A10"_s));
    QCOMPARE(cells.value(u"A11"_s), u"string 合计金额：40.00元"_s);
    QCOMPARE(picturesOf(sheetProgram.lines()), QStringList{u"J6"_s});
    QCOMPARE(sheetProgram.books().at(0).pictures.at(0).file, folder.file(u"img/螺丝.jpg"_s));
}

void tst_spreadsheetexport::picturesGoBesideTheirRows()
{
    const test::TestProgramFolder &folder = *m_folder;
    test::RecordingSpreadsheet sheetProgram;
    writePicture(folder, u"甲"_s);
    writePicture(folder, u"丙"_s);
    // A name with "/" would reach outside the picture folder: it places nothing.
    QVERIFY(QDir().mkpath(folder.file(u"img/a"_s)));
    // The file really exists, so the gap at J9 comes from the name and not from a missing picture.
    writePicture(folder, u"a/b"_s);
    QList<QStringList> rows;
    PictureList pictures(300);
    // The six names belong to rows 6 to 11. A name without a usable picture, or an empty one,
    // still takes up its place, so 丙 stays at J8 and the second 甲 lands at J11 instead of moving
    // up. A repeated name gets its picture again.
    for (const QString &name : {u"甲"_s, u"乙"_s, u"丙"_s, u"a/b"_s, QString(), u"甲"_s}) {
        rows << purchaseRow(u"10010001"_s, name);
        pictures.add(name);
    }
    QVERIFY(ExportWithPictures(ExportSheetText::table(kHeads, rows, {{u"合计"_s}}), pictures, u'J', 6));
    QCOMPARE(picturesOf(sheetProgram.lines()), (QStringList{u"J6"_s, u"J8"_s, u"J11"_s}));
}

void tst_spreadsheetexport::picturesStopAtTheSlots()
{
    const test::TestProgramFolder &folder = *m_folder;
    test::RecordingSpreadsheet sheetProgram;
    QList<QStringList> rows;
    PictureList pictures(300);
    // One name more than the list has room for. The 301st is dropped without an error, so the
    // pictures run from J6 to J305 (6 + 299), although row 306 has a picture file too.
    for (int k = 1; k <= 301; ++k) {
        const QString name = u"商品"_s + QString::number(k);
        writePicture(folder, name);
        rows << purchaseRow(u"10010001"_s, name);
        pictures.add(name);
    }
    QCOMPARE(pictures.names().size(), 300);
    QVERIFY(ExportWithPictures(ExportSheetText::table(kHeads, rows, {}), pictures, u'J', 6));
    const QStringList placed = picturesOf(sheetProgram.lines());
    QCOMPARE(placed.size(), 300);
    QCOMPARE(placed.first(), u"J6"_s);
    QCOMPARE(placed.last(), u"J305"_s);
    const QMap<QString, QString> cells = cellsOf(sheetProgram.lines());
    QCOMPARE(cells.value(u"B306"_s), u"string 商品301"_s); // the 301st row is written, without picture
}

void tst_spreadsheetexport::aFailedExportSaysWhy()
{
    test::RecordingSpreadsheet sheetProgram;
    test::MsgBoxRecorder boxes;
    // The reason given to the backend must reach the user word for word behind the fixed opening
    // of the message, in exactly one box.
    sheetProgram.backend().setFailure(u"磁盘已满"_s);
    QVERIFY(!ExportTextToExcel(ExportSheetText::table(kHeads, {}, {})));
    QCOMPARE(boxes.calls.size(), 1);
    QCOMPARE(boxes.calls.at(0).prompt, u"无法输出数据：磁盘已满"_s);
    QCOMPARE(boxes.calls.at(0).buttons, int(vbCritical));
    QCOMPARE(boxes.calls.at(0).title, u"提示"_s);
}

// The default settings on a machine without a program for workbooks: nothing failed, and the
// workbook lies in the program folder, not in a temporary one.
void tst_spreadsheetexport::anExportNoProgramOpensSaysWhereItWasSaved()
{
    // The callback stands for opening the saved workbook; false means that no program took it.
    XlsxSpreadsheetBackend noProgram([](const QString &) { return false; });
    SpreadsheetBackend *old = installSpreadsheetBackend(&noProgram);
    test::MsgBoxRecorder boxes;
    const bool exported =
        ExportTextToExcel(ExportSheetText::table(kHeads, {purchaseRow(u"41"_s, u"螺丝"_s)}, {}));
    // The old backend goes back before the first check. A failing QVERIFY leaves the function at
    // once, and the installed pointer would then point to a destroyed local object.
    installSpreadsheetBackend(old);
    // Saving without being able to open still counts as a successful export, which is why the box
    // is informational and not critical.
    QVERIFY(exported);
    const QStringList files = QDir(m_folder->file(u"exports"_s)).entryList({u"*.xlsx"_s}, QDir::Files);
    QCOMPARE(files.size(), 1);
    const QString saved = m_folder->file(u"exports/"_s + files.first());
    QCOMPARE(boxes.calls.size(), 1);
    QCOMPARE(boxes.calls.at(0).prompt, u"工作簿已保存在：\n%1\n\n这台电脑上没有可以打开工作簿的程序，"
                                       "请用电子表格程序（例如 LibreOffice Calc）打开它。"_s.arg(saved));
    QCOMPARE(boxes.calls.at(0).buttons, int(vbInformation));
    QCOMPARE(boxes.calls.at(0).title, u"提示"_s);
}

// A file named exports in the program folder: the box says where the workbook is and why it is
// not in exports/.
void tst_spreadsheetexport::anExportThatCannotGoIntoExportsSaysWhyAndWhere()
{
    {
        // The inner block closes the file before the export starts. A file of this name keeps a
        // folder of the same name from being created.
        QFile f(m_folder->file(u"exports"_s));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    XlsxSpreadsheetBackend noProgram([](const QString &) { return false; });
    SpreadsheetBackend *old = installSpreadsheetBackend(&noProgram);
    test::MsgBoxRecorder boxes;
    const bool exported =
        ExportTextToExcel(ExportSheetText::table(kHeads, {purchaseRow(u"41"_s, u"螺丝"_s)}, {}));
    installSpreadsheetBackend(old);
    QVERIFY(exported);
    // With exports/ out of reach, the workbook is expected directly in the program folder.
    const QStringList files = QDir(m_folder->path()).entryList({u"*.xlsx"_s}, QDir::Files);
    QCOMPARE(files.size(), 1);
    QCOMPARE(boxes.calls.size(), 1);
    const QString prompt = boxes.calls.at(0).prompt;
    // Only the opening with the path and the reason are fixed here; the rest of the message may
    // vary.
    QVERIFY2(prompt.startsWith(u"工作簿已保存在：\n%1\n\n"_s.arg(m_folder->file(files.first()))) &&
                 prompt.contains(
                     u"没能保存到程序文件夹的 exports 文件夹里：“%1”已经是一个文件，不是文件夹。"_s.arg(
                         m_folder->file(u"exports"_s))),
             qPrintable(prompt));
}

void tst_spreadsheetexport::sheetTextJoinsCellsAndEndsLines()
{
    ExportSheetText sheet = ExportSheetText::withLetterhead();
    sheet.addLine({u"编号"_s, u"客户"_s});
    sheet.addEmptyLine();
    // withLetterhead adds an empty line after its three lines. Cells are joined by commas, and
    // every line ends in CR LF, the last and the empty ones included.
    QCOMPARE(sheet.text(), u"广 州 进 销 存\r\n地址：天河路1号\r\n电话：020-1234\r\n\r\n编号,客户\r\n\r\n"_s);
}

void tst_spreadsheetexport::aCompactSheetGivesBackWhatItWasGiven()
{
    // Cases that a packed form could mix up: commas and line breaks inside cells, an empty last
    // cell, a character that takes four bytes in UTF-8, and a line of one empty cell beside a line
    // without cells.
    const QList<QStringList> body = {
        kHeads,
        purchaseRow(u"41"_s, u"螺母,M6"_s),
        {u"垫片\n大号"_s, QString(), u"𠀀"_s, QString()}, // empty cells, one of them last
        {QString()},
        {},
        {u"合计金额：40.00元"_s}};
    ExportSheetText plain = ExportSheetText::withLetterhead();
    CompactSheet compact = CompactSheet::withLetterhead();
    for (const QStringList &line : body) {
        // Only the line without cells takes this path. The line with one empty cell goes through
        // addLine.
        if (line.isEmpty()) {
            plain.addEmptyLine();
            compact.addEmptyLine();
        } else {
            plain.addLine(line);
            compact.addLine(line);
        }
        // The last line's cells read back as given, in the lines before them and after an empty one.
        for (qsizetype c = 0; c < line.size(); ++c)
            QCOMPARE(compact.lastLineCell(c), line.at(c).toUtf8());
        // An index just past the last cell, or a negative one, gives an empty result and no
        // failure. The same holds below for a sheet without lines.
        QVERIFY(compact.lastLineCell(line.size()).isEmpty());
        QVERIFY(compact.lastLineCell(-1).isEmpty());
    }
    QVERIFY(CompactSheet().lastLineCell(0).isEmpty());
    QCOMPARE(compact.lineCount(), plain.lines().size());
    QCOMPARE(compact.lines(), plain.lines());
    QCOMPARE(compact.line(6), plain.lines().at(6));
    QCOMPARE(compact.text(), plain.text());

    test::RecordingSpreadsheet sheetProgram;
    QVERIFY(ExportTextToExcel(plain));
    QVERIFY(ExportTextToExcel(compact.workbook()));
    QCOMPARE(sheetProgram.books().size(), 2);
    // Book 0 came from the plain sheet and book 1 from the compact one; the recorded rows must be
    // equal.
    QCOMPARE(sheetProgram.books().at(1).rows, sheetProgram.books().at(0).rows);
}

void tst_spreadsheetexport::aClearedCompactSheetHoldsOnlyWhatCameAfter_data()
{
    // The argument of clear. Whether the memory is given up (0) or may be kept (up to 1 << 20
    // bytes), the sheet must behave the same afterwards.
    QTest::addColumn<qsizetype>("keepBytes");
    QTest::newRow("its memory let go") << qsizetype(0);
    QTest::newRow("its memory kept") << qsizetype(1 << 20);
}

void tst_spreadsheetexport::aClearedCompactSheetHoldsOnlyWhatCameAfter()
{
    QFETCH(qsizetype, keepBytes);
    CompactSheet sheet = CompactSheet::withLetterhead();
    // Many longer lines go in first, so that anything left over after clear would show up in the
    // short sheet compared below.
    for (int i = 0; i < 500; ++i)
        sheet.addLine(purchaseRow(QString::number(i), u"螺母,M6"_s));
    sheet.clear(keepBytes);
    QCOMPARE(sheet.lineCount(), 0);
    // clear removes the letterhead as well, so it has to be added again to match a sheet begun
    // with withLetterhead.
    sheet.addLetterhead();
    sheet.addLine({u"垫片"_s, QString()});
    ExportSheetText plain = ExportSheetText::withLetterhead();
    plain.addLine({u"垫片"_s, QString()});
    QCOMPARE(sheet.lines(), plain.lines());
    QCOMPARE(sheet.text(), plain.text());
}

QTEST_MAIN(tst_spreadsheetexport)
#include "tst_spreadsheetexport.moc"
