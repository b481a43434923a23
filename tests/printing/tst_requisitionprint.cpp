/*
 * Checks the requisition form in two ways: as the drawing operations that printRequisitionForm
 * sends to the printer, and as the window dayin8, whose button starts the same print. Before a
 * test, init builds a sandbox of program folder, forms, message boxes and printer, and sets the
 * Module1 variables that the print reads; cleanup takes it down again. The tests then change a
 * variable or click a button and compare the recorded jobs and prompts with literal expectations.
 */
#include "common/module1.h"
#include "platform/controls.h"
#include "printing/dayin8.h"
#include "printkit/requisitionform.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QPushButton>
#include <QTest>

#include <memory>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// The form after line 1: the title, seven horizontal lines, five vertical ones, eight captions.
const QStringList kForm = {
    u"text 4640 800 18 bold 办公用品申领单"_s,
    u"line 800 1400 11000 1400"_s,
    u"line 800 2000 11000 2000"_s,
    u"line 800 2600 11000 2600"_s,
    u"line 800 3600 11000 3600"_s,
    u"line 800 5000 11000 5000"_s,
    u"line 800 5600 11000 5600"_s,
    u"line 800 7000 11000 7000"_s,
    u"line 800 1400 800 7000"_s,
    u"line 2800 1400 2800 7000"_s,
    u"line 5900 1400 5900 2600"_s,
    u"line 7900 1400 7900 2600"_s,
    u"line 11000 1400 11000 7000"_s,
    u"text 1000 1500 16 bold 申请人"_s,
    u"text 1000 2100 16 bold 部门"_s,
    u"text 1000 2700 16 bold 申领物品"_s,
    u"text 1000 3700 16 bold 申领说明"_s,
    u"text 1000 5100 16 bold 审批结果"_s,
    u"text 1000 5700 16 bold 审批意见"_s,
    u"text 6100 1500 16 bold 申请日期"_s,
    u"text 6100 2100 16 bold 部门负责人"_s,
};

} // namespace

class tst_requisitionprint : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls these two around each test function and around each data row, so both rows of
    // wholeForm print in a sandbox of their own.
    void init();
    void cleanup();

    // The print.
    void wholeForm_data();
    void wholeForm();
    void titleStandsAt4640();
    void changesNoProgramWideVariable();

    // The window.
    void loadShowsLine1OnThePicture();
    void printSendsOneFormAndSaysSo();
    void returnUnloads();

    // Regressions of the faults mended.
    void titleWidthThatIsNoNumberPrintsNothingAndSaysSo();
    void failedPrintSaysSo();

private:
    // One object serves all the tests, so the fixtures are pointers that init can build anew.
    std::unique_ptr<test::TestProgramFolder> m_folder;
    std::unique_ptr<test::UiSandbox> m_ui;
    std::unique_ptr<test::MsgBoxRecorder> m_boxes;
    std::unique_ptr<test::RecordingPrinter> m_rec;
};

void tst_requisitionprint::init()
{
    m_folder = std::make_unique<test::TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_ui = std::make_unique<test::UiSandbox>();
    m_boxes = std::make_unique<test::MsgBoxRecorder>();
    m_rec = std::make_unique<test::RecordingPrinter>();
    // Has to be set before a test loads dayin8, which shows this text on its label.
    Module1::HeaderLine1 = u"广 州 进 销 存"_s;
    Module1::TitleWidth = u"2355"_s;
}

void tst_requisitionprint::cleanup()
{
    // Reverse order of init: the recorders go first, the program folder last. Resetting a pointer
    // that init never filled does nothing, so this also works after init stopped at the folder
    // check.
    m_rec.reset();
    m_boxes.reset();
    m_ui.reset();
    m_folder.reset();
}

void tst_requisitionprint::wholeForm_data()
{
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("titleWidth");
    QTest::addColumn<QString>("printed");
    // (10200 - 2355) / 2 + 800 = 4722.5: the even neighbour.
    QTest::newRow("2355") << u"广 州 进 销 存"_s << u"2355"_s << u"text 4722 100 16 bold 广 州 进 销 存"_s;
    // With width 0 the start is (10200 - 0) / 2 + 800 = 5900. The operation is still sent, with
    // nothing after "bold ".
    QTest::newRow("empty line 1") << QString() << u"0"_s << u"text 5900 100 16 bold "_s;
}

void tst_requisitionprint::wholeForm()
{
    QFETCH(QString, line1);
    QFETCH(QString, titleWidth);
    QFETCH(QString, printed);
    Module1::HeaderLine1 = line1;
    Module1::TitleWidth = titleWidth;
    QCOMPARE(printRequisitionForm(), QString());
    QCOMPARE(m_rec->sentJobs().size(), 1);
    QCOMPARE(m_rec->sentJobs().first().join(u'\n'), (QStringList{printed} + kForm).join(u'\n'));
}

void tst_requisitionprint::titleStandsAt4640()
{
    QCOMPARE(requisitionTitleX(u"办公用品申领单"_s), 4640.0);
    QCOMPARE(requisitionForm().title, u"办公用品申领单"_s);
    Module1::TitleWidth = u"9000"_s; // the title is never measured
    printRequisitionForm();
    QCOMPARE(m_rec->sentJobs().value(0).value(1), u"text 4640 800 18 bold 办公用品申领单"_s);
}

void tst_requisitionprint::changesNoProgramWideVariable()
{
    // init leaves this one alone, so it needs a known value here before the print can be shown to
    // keep it.
    Module1::PrintTextWidth = u"1200"_s;
    printRequisitionForm();
    QCOMPARE(Module1::TitleWidth, u"2355"_s);
    QCOMPARE(Module1::PrintTextWidth, u"1200"_s);
    QCOMPARE(Module1::HeaderLine1, u"广 州 进 销 存"_s);
}

void tst_requisitionprint::loadShowsLine1OnThePicture()
{
    dayin8 &w = Forms::get<dayin8>();
    QCOMPARE(w.windowTitle(), u"打印办公用品申领单"_s);
    QCOMPARE(w.Label1->text(), u"广 州 进 销 存"_s);
    QCOMPARE(w.Label1->font().pointSize(), 18);
    // As a child of the picture the label is drawn on top of it and moves with it.
    QCOMPARE(w.Label1->parentWidget(), w.Image1);
    QCOMPARE(w.Command1->text(), u"打  印"_s);
    QCOMPARE(w.Command2->text(), u"返  回"_s);
}

void tst_requisitionprint::printSendsOneFormAndSaysSo()
{
    dayin8 &w = Forms::get<dayin8>();
    w.Command1->click();
    QCOMPARE(m_rec->sentJobs().size(), 1);
    QCOMPARE(m_boxes->prompts(), QStringList{u"正在打印,请稍后...... 完成后请关闭此提示！"_s});
    QCOMPARE(m_boxes->calls.first().buttons, int(vbOKOnly));
    QCOMPARE(m_boxes->calls.first().title, u"jxcdesk"_s);
    QVERIFY(Forms::ifLoaded<dayin8>());
}

void tst_requisitionprint::returnUnloads()
{
    dayin8 &w = Forms::get<dayin8>();
    w.Command2->click();
    QVERIFY(!Forms::ifLoaded<dayin8>());
    // lines() also records the begin and end of a job, so an empty list means that none was even
    // started.
    QVERIFY(m_rec->lines().isEmpty());
}

void tst_requisitionprint::titleWidthThatIsNoNumberPrintsNothingAndSaysSo()
{
    Module1::TitleWidth.clear();
    dayin8 &w = Forms::get<dayin8>();
    w.Command1->click();
    QVERIFY(m_rec->sentJobs().isEmpty());
    QCOMPARE(m_boxes->calls.size(), 1);
    QVERIFY(m_boxes->calls.first().prompt.startsWith(u"打印失败："_s));
    QVERIFY(m_boxes->calls.first().prompt.contains(u"TitleWidth"_s));
}

void tst_requisitionprint::failedPrintSaysSo()
{
    dayin8 &w = Forms::get<dayin8>();
    m_rec->backend().setFailure(u"打印机卡纸"_s);
    w.Command1->click();
    QVERIFY(m_rec->sentJobs().isEmpty());
    QCOMPARE(m_boxes->prompts(), QStringList{u"打印失败：打印机卡纸"_s});
    QCOMPARE(m_boxes->calls.first().title, u"提示"_s);
    // The box puts a prefix before the reason, while lastError holds the bare reason.
    QCOMPARE(w.lastError(), u"打印机卡纸"_s);
}

// A class with Q_OBJECT defined in a .cpp needs its moc output included after it, or the program
// does not link.
QTEST_MAIN(tst_requisitionprint)
#include "tst_requisitionprint.moc"
