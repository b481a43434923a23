/*
 * Drives the program's one printer object from positions and text through to a finished job. The
 * first slots swap in a recorder that notes begin, text, line, newpage, end and abort, so exact
 * positions and the fate of a job can be compared as strings. Later slots write real PDF files
 * into a test program folder and read them back with poppler's tools, or answer the boxes the
 * print code shows. The recorder, the backend setting and the box answerer have to be in place
 * before the first output of a job.
 */
#include "common/sharedroutines.h"
#include "platform/printbackends.h"
#include "platform/printer.h"
#include "platform/textmetrics.h"
#include "tests/support/flushrecorder.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>

using namespace jxc;

namespace {

// Runs a poppler tool and gives what it wrote; empty when it could not run.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    // -1 waits without a time limit. A tool that is missing, crashes or reports an error gives the
    // same empty text, so the caller's search for a word in it fails and the test with it.
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Has to run before a job begins. The value reaches the file when the QSettings object is
// destroyed at the end of this function, so the print code can read it right after the call.
void setPrintBackend(const test::TestProgramFolder &folder, const QString &value)
{
    QSettings s(folder.file(QStringLiteral("jxcdesk.ini")), QSettings::IniFormat);
    s.setValue(QStringLiteral("print/backend"), value);
}

// Sorted by name. The names are digit groups of fixed width, so pdfJobShowsChineseText takes the
// first entry for the job printed first and the last for the one after it.
QStringList pdfFiles(const test::TestProgramFolder &folder)
{
    return QDir(folder.file(QStringLiteral("prints")))
        .entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

// Tests compare the box's whole text with this, so a change of wording in the program has to be
// repeated here.
QString whereFilesGo(const QString &folder)
{
    return QStringLiteral("没有找到打印机，打印的单据已存成 PDF 文件，放在这个文件夹里：\n") +
           QDir::toNativeSeparators(folder) +
           QStringLiteral("\n以后的打印也存在那里，可以用看 PDF 的程序打开或打印。");
}

} // namespace

class tst_printer : public QObject
{
    Q_OBJECT

private slots:
    void positionRounding_data();
    void positionRounding();
    void positionOutOfRange_data();
    void positionOutOfRange();
    void printMovesToTheNextLine();
    void fixedMetric();
    void newPageStartsAtTheTopLeft();
    void killDocSendsNothing();
    void failedSendIsReported();
    void guardAbandonsAJobLeftOpen();
    void printingFaceMeasures();
    void pdfJobShowsChineseText();
    void pdfTextLayerHoldsEveryPrintedCharacter();
    void noPrinterAndNoPdf();
    void withoutAPrinterTheFirstFileIsSaidOnce();
    void whereFilesGoTakesAKeyAndAClick_data();
    void whereFilesGoTakesAKeyAndAClick();
    void printedFilesAreTheOwnersAlone();
    void aPrintsFolderWhoseFlushFailsIsSaid();
};

void tst_printer::positionRounding_data()
{
    QTest::addColumn<double>("position");
    QTest::addColumn<double>("twips");
    QTest::newRow("4599.5 up to even") << 4599.5 << 4600.0;
    // Ties go to the even neighbour: adding a half and cutting would give 4723 here, one twip off.
    QTest::newRow("4722.5 down to even") << 4722.5 << 4722.0;
    QTest::newRow("letterhead 2972.5") << 2972.5 << 2972.0;
    QTest::newRow("below a half") << 100.49 << 100.0;
    QTest::newRow("above a half") << 100.51 << 101.0;
    QTest::newRow("minus a half") << -0.5 << 0.0;
    QTest::newRow("minus one and a half") << -1.5 << -2.0;
    // The range is tested after rounding: 32767.4 becomes 32767 and -32768.5 ties to the even
    // -32768, both still within a signed 16-bit number.
    QTest::newRow("highest") << 32767.4 << 32767.0;
    QTest::newRow("lowest") << -32768.5 << -32768.0;
}

void tst_printer::positionRounding()
{
    QFETCH(double, position);
    QFETCH(double, twips);
    test::RecordingPrinter rec;
    printer().setCurrentX(position);
    printer().setCurrentY(position);
    QCOMPARE(printer().currentX(), twips);
    QCOMPARE(printer().currentY(), twips);
    QVERIFY(!printer().failed());
}

void tst_printer::positionOutOfRange_data()
{
    QTest::addColumn<double>("position");
    QTest::newRow("32767.5 rounds to 32768") << 32767.5;
    QTest::newRow("32900") << 32900.0;
    QTest::newRow("-32769") << -32769.0;
    QTest::newRow("not a number") << qQNaN();
}

void tst_printer::positionOutOfRange()
{
    QFETCH(double, position);
    test::RecordingPrinter rec;
    // A valid position first, so that the check below tells a refused value that left the old one
    // alone from one that was clamped or set to 0.
    printer().setCurrentX(100);
    printer().setCurrentX(position);
    QCOMPARE(printer().currentX(), 100.0);
    QVERIFY(printer().failed());
    // The refused position sticks to the job: EndDoc later returns false, aborts and leaves the
    // reason in lastError.
    QVERIFY(!printer().EndDoc());
    QVERIFY(printer().lastError().startsWith(QStringLiteral("打印位置超出范围")));
    QCOMPARE(rec.lines(), QStringList({QStringLiteral("begin"), QStringLiteral("abort")}));
}

void tst_printer::printMovesToTheNextLine()
{
    test::RecordingPrinter rec;
    Printer &p = printer();
    p.setFontBold(false);
    p.setFontSize(9);
    p.setCurrentX(2000);
    p.setCurrentY(300);
    p.Print(QStringLiteral("时间：2026-12-15"));
    QCOMPARE(p.currentX(), 0.0);
    // Under the recorder a line is as high as the font: 9 pt at 20 twips a point is 180. Print
    // also puts x back to 0, so the next text starts at 0, 480.
    QCOMPARE(p.currentY(), 300.0 + 180.0);
    p.Print(QStringLiteral("下一行"));
    QVERIFY(p.EndDoc());
    QCOMPARE(rec.sentJobs(), QList<QStringList>({{
                                 QStringLiteral("text 2000 300 9 regular 时间：2026-12-15"),
                                 QStringLiteral("text 0 480 9 regular 下一行"),
                             }}));
}

void tst_printer::fixedMetric()
{
    test::RecordingPrinter rec;
    // The recorder's metric gives an ideograph one em and a blank or Latin character half: at 15
    // pt three times 300 plus two times 150 is 1200, or 4 times 300.
    QCOMPARE(measureTextWidth(QStringLiteral("销 售 单"), 15), 4.0 * 300);
    QCOMPARE(measureTextWidth(QStringLiteral("rq000001"), 10, true), 8 * 100.0);
    QCOMPARE(measureTextHeight(16), 320.0);
    printer().setFontSize(16);
    QCOMPARE(printer().TextWidth(QStringLiteral("广州")), 640.0);
    QCOMPARE(printer().TextHeight(QStringLiteral("广州")), 320.0);
}

void tst_printer::newPageStartsAtTheTopLeft()
{
    test::RecordingPrinter rec;
    // prnt1 takes x, y, size and text and prints in bold. Starting from a position far from the
    // origin makes the zeros after NewPage prove a reset.
    prnt1(1200, 15650, 10, QStringLiteral("第47行"));
    printer().NewPage();
    QCOMPARE(printer().currentX(), 0.0);
    QCOMPARE(printer().currentY(), 0.0);
    prnt1(1200, 1550, 10, QStringLiteral("品 名"));
    QVERIFY(printer().EndDoc());
    QCOMPARE(rec.lines(), QStringList({
                              QStringLiteral("begin"),
                              QStringLiteral("text 1200 15650 10 bold 第47行"),
                              QStringLiteral("newpage"),
                              QStringLiteral("text 1200 1550 10 bold 品 名"),
                              QStringLiteral("end"),
                          }));
}

void tst_printer::killDocSendsNothing()
{
    test::RecordingPrinter rec;
    prnt1(100, 100, 11, QStringLiteral("销 售 单"));
    printer().Line(100, 950, 3900, 950);
    printer().KillDoc();
    QVERIFY(!printer().jobOpen());
    // The output had already reached the recorder, so dropping the job needs an explicit abort;
    // sentJobs holds just the jobs that got to their end.
    QCOMPARE(rec.lines(), QStringList({
                              QStringLiteral("begin"),
                              QStringLiteral("text 100 100 11 bold 销 售 单"),
                              QStringLiteral("line 100 950 3900 950"),
                              QStringLiteral("abort"),
                          }));
    QVERIFY(rec.sentJobs().isEmpty());

    // Nothing is left over for the next job, and an end without output sends no job.
    QVERIFY(printer().EndDoc());
    prnt1(100, 300, 9, QStringLiteral("下一张"));
    QVERIFY(printer().EndDoc());
    QCOMPARE(rec.sentJobs(), QList<QStringList>({{QStringLiteral("text 100 300 9 bold 下一张")}}));
}

void tst_printer::failedSendIsReported()
{
    test::RecordingPrinter rec;
    // The recorder now refuses to finish a job. Its message has to come through lastError
    // unchanged, and the job ends in an abort and not among the sent ones.
    rec.backend().setFailure(QStringLiteral("打印机缺纸"));
    prnt1(100, 100, 11, QStringLiteral("销 售 单"));
    QVERIFY(!printer().EndDoc());
    QCOMPARE(printer().lastError(), QStringLiteral("打印机缺纸"));
    QCOMPARE(rec.lines().last(), QStringLiteral("abort"));
    QVERIFY(rec.sentJobs().isEmpty());

    rec.backend().setFailure(QString());
    prnt1(100, 100, 11, QStringLiteral("销 售 单"));
    QVERIFY(printer().EndDoc());
    QCOMPARE(printer().lastError(), QString());
    QCOMPARE(rec.sentJobs().size(), 1);
}

void tst_printer::guardAbandonsAJobLeftOpen()
{
    test::RecordingPrinter rec;
    // 32900 is above 32767, so this job fails and is left open on purpose. The guard made next has
    // to abort it, or the first sheet would inherit the failure and its end() return false.
    prnt1(100, 32900, 9, QStringLiteral("left failed by an earlier print"));
    {
        PrintJobGuard job;
        prnt1(100, 100, 9, QStringLiteral("第一张"));
        QVERIFY(job.end());
    }
    {
        // No end() here, as when a function returns early: the guard's destructor aborts the job,
        // which gives the last abort in the list.
        PrintJobGuard job;
        prnt1(100, 100, 9, QStringLiteral("中途出错"));
    }
    QCOMPARE(rec.lines(), QStringList({
                              QStringLiteral("begin"),
                              QStringLiteral("abort"),
                              QStringLiteral("begin"),
                              QStringLiteral("text 100 100 9 bold 第一张"),
                              QStringLiteral("end"),
                              QStringLiteral("begin"),
                              QStringLiteral("text 100 100 9 bold 中途出错"),
                              QStringLiteral("abort"),
                          }));
}

void tst_printer::printingFaceMeasures()
{
    // No recorder here, so real fonts are measured. QFontInfo names the family that font matching
    // really chose, so a missing face shows up as another name.
    QCOMPARE(QFontInfo(printingFont(10, false)).family(), printingFamily());
    QCOMPARE(QFontInfo(printingFont(10, true)).family(), printingFamily());
    // Ideographs of the face are one em wide: 20 twips a point.
    QCOMPARE(measureTextWidth(QStringLiteral("销售单"), 15), 900.0);
    QCOMPARE(measureTextWidth(QStringLiteral("一"), 15), 300.0);
    QCOMPARE(measureTextWidth(QStringLiteral("广州进销存"), 16, true), 1600.0);
    const double blank = measureTextWidth(QStringLiteral(" "), 15);
    QVERIFY(blank > 0 && blank < 300);
    QCOMPARE(measureTextWidth(QStringLiteral("销 售 单"), 15), 900.0 + 2 * blank);
    QVERIFY(measureTextHeight(10) >= 200);
}

void tst_printer::pdfJobShowsChineseText()
{
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    setPrintBackend(folder, QStringLiteral("pdf"));

    // One inch from the left, two inches from the top.
    prnt1(1440, 2880, 16, QStringLiteral("广州进销存软件"));
    prnt1(1440, 4320, 10, QStringLiteral("合计金额（大写）：壹拾贰元伍角 ￥：12.50元"));
    printer().Line(1440, 4800, 10000, 4800);
    QVERIFY2(printer().EndDoc(), qPrintable(printer().lastError()));
    // EndDoc closed the first file, so this text opens a second job and a second file; its
    // character 退 must not turn up in the first.
    prnt1(1440, 1440, 15, QStringLiteral("退 货 单"));
    QVERIFY2(printer().EndDoc(), qPrintable(printer().lastError()));

    const QStringList files = pdfFiles(folder);
    QCOMPARE(files.size(), 2);
    static const QRegularExpression name(QStringLiteral("^\\d{8}-\\d{6}-\\d{3}\\.pdf$"));
    for (const QString &f : files)
        QVERIFY2(name.match(f).hasMatch(), qPrintable(f));
    const QString first = folder.file(QStringLiteral("prints/") + files.first());
    const QString second = folder.file(QStringLiteral("prints/") + files.last());

    // -raw keeps the text in the order it was drawn, and the last - sends it to standard output,
    // where run() collects it.
    const QString text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), first, QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("广州进销存软件")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("合计金额（大写）：壹拾贰元伍角 ￥：12.50元")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("退")));
    const QString title =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), second, QStringLiteral("-")});
    QVERIFY2(title.contains(QStringLiteral("退 货 单")), qPrintable(title));

    // A4 portrait, drawn and measured in the same bold face.
    const QString info = run(QStringLiteral("pdfinfo"), {first});
    QVERIFY2(info.contains(QStringLiteral("595 x 842 pts (A4)")), qPrintable(info));
    const QString fonts = run(QStringLiteral("pdffonts"), {first});
    QVERIFY2(fonts.contains(QStringLiteral("NotoSerifCJKsc-Bold")), qPrintable(fonts));

    // The top of the text's cell sits at the position: 72 pt from the left, 144 pt from the top.
    const QString boxes =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), first, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        "xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"[0-9.]+\">广州进销存软件<"));
    const QRegularExpressionMatch m = word.match(boxes);
    QVERIFY2(m.hasMatch(), qPrintable(boxes));
    // Twenty twips make a point: 1440 / 20 is 72 and 2880 / 20 is 144. Half a point of play allows
    // for rounding in the file.
    QVERIFY2(qAbs(m.captured(1).toDouble() - 72) < 0.5, qPrintable(m.captured(0)));
    QVERIFY2(qAbs(m.captured(2).toDouble() - 144) < 0.5, qPrintable(m.captured(0)));
}

void tst_printer::pdfTextLayerHoldsEveryPrintedCharacter()
{
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    setPrintBackend(folder, QStringLiteral("pdf"));
    // Digits after Latin letters are other glyphs than lone digits; blanks, full-width forms,
    // a sign and a ligature-prone run, in bold and in regular, at several sizes.
    const QStringList texts{QStringLiteral("编号: rq000001"),     QStringLiteral("A4复印纸"),
                            QStringLiteral("型号XYZ-2000型 5寸"), QStringLiteral("销 售 单 "),
                            QStringLiteral(" 收  据 "),           QStringLiteral("ＡＢＣ１２３全角"),
                            QStringLiteral("￥：1234.50元"),      QStringLiteral("office file fl"),
                            QStringLiteral("广州进销存 rq000002")};
    double y = 1000;
    for (const QString &t : texts) {
        prnt1(1000, y, 10, t);
        // 500 twips are 25 pt, more than the height of 10 pt text, so rows do not overlap and mix
        // in the extracted text.
        y += 500;
    }
    printer().setFontBold(false);
    printer().setCurrentX(1000);
    printer().setCurrentY(y);
    printer().Print(QStringLiteral("常规 A4 rq000003"));
    QVERIFY2(printer().EndDoc(), qPrintable(printer().lastError()));

    const QStringList files = pdfFiles(folder);
    QCOMPARE(files.size(), 1);
    const QString text = run(QStringLiteral("pdftotext"),
                             {QStringLiteral("-raw"), folder.file(QStringLiteral("prints/") + files.first()),
                              QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("编号: rq000001")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("A4复印纸")), qPrintable(text));
    // Blanks may come back in other numbers or places, so they are taken out of both sides; the
    // two checks above cover a text with its blank kept.
    QString dense = text;
    dense.remove(QRegularExpression(QStringLiteral("\\s")));
    for (QString t : texts + QStringList{QStringLiteral("常规 A4 rq000003")}) {
        t.remove(QRegularExpression(QStringLiteral("\\s")));
        QVERIFY2(dense.contains(t), qPrintable(t + QStringLiteral(" in ") + text));
    }
}

void tst_printer::noPrinterAndNoPdf()
{
    if (SystemPrintBackend::available())
        QSKIP("this machine has a default printer");
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    setPrintBackend(folder, QStringLiteral("auto"));
    // A file where prints/ should be: no PDF can be written.
    QFile blocker(folder.file(QStringLiteral("prints")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    prnt1(100, 100, 11, QStringLiteral("销 售 单"));
    QVERIFY(!printer().EndDoc());
    QCOMPARE(printer().lastError(), QStringLiteral("没有可用的打印机"));
}

// The print of a run that first becomes a file for want of a printer says where it went, once.
void tst_printer::withoutAPrinterTheFirstFileIsSaidOnce()
{
    if (SystemPrintBackend::available())
        QSKIP("this machine has a default printer");
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    setPrintBackend(folder, QStringLiteral("auto"));

    {
        // Shown for real, read as a person reads it, and answered by Enter.
        test::BoxAnswerer answer{test::BoxAnswerer::By::Key, 600};
        prnt1(1440, 1440, 15, QStringLiteral("销 售 单"));
        QVERIFY2(printer().EndDoc(), qPrintable(printer().lastError()));
        QCOMPARE(answer.boxes.size(), 1);
        QCOMPARE(answer.unanswered(), 0);
        const test::BoxAnswerer::Answered &box = answer.boxes.first();
        QCOMPARE(box.text, whereFilesGo(QDir(folder.file(QStringLiteral("prints"))).absolutePath()));
        QCOMPARE(box.title, QStringLiteral("提示"));
        QCOMPARE(box.icon, QMessageBox::Information);
    }
    QCOMPARE(pdfFiles(folder).size(), 1);

    // The later prints of the run go the same way without a word.
    test::MsgBoxRecorder later;
    for (int i = 0; i < 2; ++i) {
        prnt1(1440, 1440, 15, QStringLiteral("退 货 单"));
        QVERIFY2(printer().EndDoc(), qPrintable(printer().lastError()));
    }
    QVERIFY(later.calls.isEmpty());
    QCOMPARE(pdfFiles(folder).size(), 3);
}

void tst_printer::whereFilesGoTakesAKeyAndAClick_data()
{
    QTest::addColumn<bool>("byClick");
    QTest::newRow("Enter") << false;
    QTest::newRow("a click") << true;
}

void tst_printer::whereFilesGoTakesAKeyAndAClick()
{
    QFETCH(bool, byClick);
    test::BoxAnswerer answer{byClick ? test::BoxAnswerer::By::Click : test::BoxAnswerer::By::Key, 600};
    // Called directly, since printing shows this box just once in a run. Both rows expect one, so
    // the once-only rule is kept by the caller and not in here.
    AutoPrintBackend::tellWhereFilesGo(QStringLiteral("/srv/shop/prints"));
    QCOMPARE(answer.boxes.size(), 1);
    QCOMPARE(answer.unanswered(), 0);
    QCOMPARE(answer.boxes.first().text, whereFilesGo(QStringLiteral("/srv/shop/prints")));
    QCOMPARE(answer.boxes.first().icon, QMessageBox::Information);
}

// Under the usual umask the prints folder and every file in it are the owner's alone.
void tst_printer::printedFilesAreTheOwnersAlone()
{
    // With 022 a plainly made folder would be 0755 and a file 0644, open for others to read, so
    // the owner-only result has to come from the print code. The umask belongs to the whole
    // process and is therefore put back.
    const mode_t before = ::umask(022);
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    setPrintBackend(folder, QStringLiteral("pdf"));
    prnt1(1440, 1440, 15, QStringLiteral("退 货 单"));
    QVERIFY2(printer().EndDoc(), qPrintable(printer().lastError()));
    ::umask(before);
    const QStringList files = pdfFiles(folder);
    QCOMPARE(files.size(), 1);
    // 0x0777 is hexadecimal: Qt keeps a nibble each for owner, user, group and others, and the
    // mask drops the owner's. What remains must be user bits alone, 0x0700 for the folder and
    // 0x0600 for the file.
    QCOMPARE(QFileInfo(folder.file(QStringLiteral("prints"))).permissions() & 0x0777,
             QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    QCOMPARE(QFileInfo(folder.file(QStringLiteral("prints/") + files.first())).permissions() & 0x0777,
             QFile::ReadUser | QFile::WriteUser);
}

// The first print into a file makes prints/, whose name reaches the disk only with the program
// folder: a flush of it that the disk fails is said, and no print passes for done.
void tst_printer::aPrintsFolderWhoseFlushFailsIsSaid()
{
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    setPrintBackend(folder, QStringLiteral("pdf"));
    test::FlushRecorder flushes;
    // Just the flush of the program folder fails, with an input/output error. That folder holds
    // the entry for prints/, so the new name cannot be taken as stored.
    flushes.failFlushesOf(folder.path(), EIO);
    prnt1(1440, 1440, 15, QStringLiteral("退 货 单"));
    QVERIFY(!printer().EndDoc());
    const QString error = printer().lastError();
    QVERIFY2(error.startsWith(QStringLiteral("无法建立文件夹 ") + folder.file(QStringLiteral("prints"))) &&
                 error.contains(QStringLiteral("磁盘出错")),
             qPrintable(error));
    // The folder must be gone again after the failure, so that a later print does not meet one
    // whose name may not have reached the disk.
    QVERIFY(!QFileInfo::exists(folder.file(QStringLiteral("prints"))));
}

// Makes an application object first, which the fonts and message boxes here need.
QTEST_MAIN(tst_printer)
#include "tst_printer.moc"
