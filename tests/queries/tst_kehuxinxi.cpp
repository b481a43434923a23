/*
 * Opens the customer detail window over a temporary program folder and checks what it loads,
 * saves, deletes and prints. A test puts a name in the main window's DataCombo1, loads kehuxinxi
 * from it, works its boxes and buttons, then reads the kehu table, the recorded message boxes or
 * the recorded print jobs. Fixture supplies these surroundings and fixes the user, date and
 * letterhead, so the expected label can be written out as literal text. The name must be in
 * DataCombo1 before the window loads, because the window takes its customer from there.
 */
#include "app/dayin1.h"
#include "common/module1.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "queries/kehuxinxi.h"
#include "queries/shippinglabel.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// The whole label with every field empty: letterhead, title, eleven lines, captions, values.
const QStringList kEmptyLabel = {
    u"text 4622 100 16 bold 广 州 进 销 存"_s,
    u"text 4300 500 10 bold 电话 020-1"_s,
    u"text 4300 700 10 bold 地址 天河"_s,
    u"text 5180 900 18 bold 发货标签"_s,
    u"line 800 1400 11000 1400"_s,
    u"line 800 2000 11000 2000"_s,
    u"line 800 2600 11000 2600"_s,
    u"line 800 4400 11000 4400"_s,
    u"line 800 5000 11000 5000"_s,
    u"line 800 5600 11000 5600"_s,
    u"line 800 1400 800 5600"_s,
    u"line 2800 1400 2800 5600"_s,
    u"line 5900 5000 5900 5600"_s,
    u"line 7900 5000 7900 5600"_s,
    u"line 11000 1400 11000 5600"_s,
    u"text 1000 1500 16 bold 收件人姓名"_s,
    u"text 3000 1500 16 bold "_s,
    u"text 1000 2100 16 bold 收件人单位"_s,
    u"text 3000 2100 16 bold "_s,
    u"text 1000 2700 16 bold 详细地址"_s,
    u"text 3000 2700 16 bold "_s,
    u"text 1000 4500 16 bold 联系电话"_s,
    u"text 3000 4500 16 bold "_s,
    u"text 1000 5100 16 bold 发件日期"_s,
    u"text 3000 5100 16 bold 2026-12-15"_s,
    u"text 6100 5100 16 bold 发货人："_s,
    u"text 8100 5100 16 bold 李师傅"_s,
};

// Turns kehu into text, one bar-separated entry per row in id order. A null column reads as '-',
// while an empty text leaves nothing between its bars, so the tests can tell the two apart.
// Without coalesce a single null would make the whole concatenation null.
QString kehuRows()
{
    return test::joinedRows(
        u"select kehu || '|' || coalesce(quanming, '-') || '|' || coalesce(dianhua, '-') || '|' || "
        "coalesce(lianxiren, '-') || '|' || coalesce(dizhi, '-') || '|' || "
        "coalesce(yinhang, '-') || '|' || coalesce(shuoming, '-') || '|' || "
        "coalesce(zhanghao, '-') as v from kehu order by id"_s);
}

// Members are built in the order declared and before the constructor body runs, so folder,
// sandbox, recorder and printer are in place when the body loads the main window. Keep main out of
// the initialisers above them. Fixture only borrows the main window and doesn't delete it.
struct Fixture
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    test::RecordingPrinter printer;
    dayin1 *main = nullptr;

    Fixture()
    {
        // The user name is set before the main window loads. The texts below are assigned after
        // it, so they stand whatever the loading has put there.
        Module1::CurrentUserName = u"李师傅"_s;
        main = &Forms::get<dayin1>();
        Module1::TodayText = u"2026-12-15"_s;
        Module1::HeaderLine1 = u"广 州 进 销 存"_s;
        Module1::HeaderLine2 = u"电话 020-1"_s;
        Module1::HeaderLine3 = u"地址 天河"_s;
        // The widths place the letterhead: the expected positions fit (11600 - width) / 2.
        // TitleWidth 2355 gives 4622.5, expected as 4622, and SubtitleWidth 3000 gives 4300 for
        // both lines below.
        Module1::TitleWidth = u"2355"_s;
        Module1::SubtitleWidth = u"3000"_s;
        main->DataCombo4->setText(u"李师傅"_s);
    }

    // The order matters: the name goes into the main window's box first, then a new detail window
    // is loaded that reads it.
    kehuxinxi &open(const QString &customer)
    {
        main->DataCombo1->setText(customer);
        return Forms::loadAnew<kehuxinxi>();
    }

    // The single-line boxes only. Text1 holds the customer's name, and Text7 is a multi-line box
    // read by toPlainText(), so the tests check those two separately.
    QList<TextBox *> details(kehuxinxi &w) { return {w.Text2, w.Text3, w.Text4, w.Text5, w.Text6, w.Text8}; }
};

} // namespace

// Qt Test runs each private slot as a test of its own. Each test builds its own Fixture, so no
// rows, boxes or print jobs are handed on by the tests themselves.
class tst_kehuxinxi : public QObject
{
    Q_OBJECT

private slots:
    void nameNotStoredShowsInText1WithEmptyFields();
    void paymentCustomerShowsEmptyFieldsForItsNulls();
    void loadFillsEveryFieldAndTheBanks();
    void text1RefusesTyping();
    void bankClickReplacesTheBankField();
    void saveInsertsAllEightColumnsReloadsTheMainListAndCloses();
    void savingAgainUpdatesWithoutASecondRow();
    void deleteEmptiesTheMainBoxAndKeepsDocuments();
    void labelWithEmptyFields();
    void labelPrintsTheFieldsAsShown();
    void labelTitleStandsAt5180();

    // Regressions of the faults mended.
    void deleteOfATrailingBlankNameLeavesTheOtherCustomer();
    // Qt Test pairs this slot with the test of the same name by the _data suffix and runs that
    // test once per row.
    void failedLabelSaysWhyAndSendsNothing_data();
    void failedLabelSaysWhyAndSendsNothing();
};

// No kehu row exists here, so the name can only come from the main window's box.
void tst_kehuxinxi::nameNotStoredShowsInText1WithEmptyFields()
{
    Fixture f;
    kehuxinxi &w = f.open(u"新客户"_s);
    QCOMPARE(w.Text1->text(), u"新客户"_s);
    for (TextBox *b : f.details(w))
        QVERIFY2(b->text().isEmpty(), qPrintable(b->objectName()));
    QVERIFY(w.Text7->toPlainText().isEmpty());
}

// The row exists, but with nothing except the name, so the other seven columns are null and must
// show as empty boxes.
void tst_kehuxinxi::paymentCustomerShowsEmptyFieldsForItsNulls()
{
    Fixture f;
    test::execute(u"insert into kehu (kehu) values ('张三')"_s);
    kehuxinxi &w = f.open(u"张三"_s);
    QCOMPARE(w.Text1->text(), u"张三"_s);
    for (TextBox *b : f.details(w))
        QVERIFY2(b->text().isEmpty(), qPrintable(b->objectName()));
    QVERIFY(w.Text7->toPlainText().isEmpty());
}

void tst_kehuxinxi::loadFillsEveryFieldAndTheBanks()
{
    Fixture f;
    test::execute(
        u"insert into kehu (kehu, quanming, dianhua, lianxiren, dizhi, yinhang, shuoming, zhanghao) "
        "values ('张三', '张三五金', '020-88', '张生', '天河路1号', '中国银行', '月结\n自提', '6222')"_s);
    kehuxinxi &w = f.open(u"张三"_s);
    QCOMPARE(w.windowTitle(), u"客户详细信息"_s);
    // The outer parentheses keep the commas of the braced lists from being read as further
    // arguments of the QCOMPARE macro.
    QCOMPARE((QStringList{w.Text2->text(), w.Text3->text(), w.Text4->text(), w.Text5->text(), w.Text6->text(),
                          w.Text7->toPlainText(), w.Text8->text()}),
             (QStringList{u"张三五金"_s, u"020-88"_s, u"张生"_s, u"天河路1号"_s, u"中国银行"_s,
                          u"月结\n自提"_s, u"6222"_s}));
    QStringList banks;
    for (int i = 0; i < w.List1->count(); ++i)
        banks << w.List1->item(i)->text();
    QCOMPARE(banks, (QStringList{u"中国银行"_s, u"中国人民银行"_s, u"中国工商银行"_s, u"中国建设银行"_s,
                                 u"中国农业银行"_s}));
    QCOMPARE(w.Command1->text(), u"保存退出"_s);
    QCOMPARE(w.Command2->text(), u"打印发货标签"_s);
    QCOMPARE(w.Command3->text(), u"删除此客户"_s);
}

void tst_kehuxinxi::text1RefusesTyping()
{
    Fixture f;
    kehuxinxi &w = f.open(u"张三"_s);
    w.show();
    test::typeKeys(w.Text1, u"李四"_s);
    QCOMPARE(w.Text1->text(), u"张三"_s);
    QVERIFY(w.Text1->isReadOnly());
}

void tst_kehuxinxi::bankClickReplacesTheBankField()
{
    Fixture f;
    kehuxinxi &w = f.open(u"张三"_s);
    // The window is shown before the click so that the list has a layout and visualItemRect gives
    // a real place to click.
    w.show();
    w.Text6->setText(u"招商银行"_s);
    // Index 3 is the fourth bank, 中国建设银行. Text6 already holds another bank, so the check proves
    // that a click replaces the text and doesn't append to it.
    QListWidgetItem *item = w.List1->item(3);
    QTest::mouseClick(w.List1->viewport(), Qt::LeftButton, {}, w.List1->visualItemRect(item).center());
    QCOMPARE(w.Text6->text(), u"中国建设银行"_s);
}

void tst_kehuxinxi::saveInsertsAllEightColumnsReloadsTheMainListAndCloses()
{
    Fixture f;
    kehuxinxi &w = f.open(u"新客户"_s);
    w.Text2->setText(u"新客户贸易公司"_s);
    w.Text4->setText(u"王经理"_s);
    w.Text7->setPlainText(u"一\n二"_s);
    w.Command1->click();
    // Boxes left alone are stored as empty text, not null: phone, address, bank and account show
    // nothing between their bars where a null would show '-'. The line break of Text7 is kept.
    QCOMPARE(kehuRows(), u"新客户|新客户贸易公司||王经理|||一\n二|"_s);
    QVERIFY(!Forms::ifLoaded<kehuxinxi>());
    QVERIFY(f.boxes.calls.isEmpty());
    // The test doesn't refresh Adodc2 itself, so the new name can only be there because saving
    // reloaded the list.
    QCOMPARE(test::columnOf(f.main->Adodc2, u"kehu"_s), QStringList{u"新客户"_s});
    QCOMPARE(f.main->DataCombo1->Text(), u"新客户"_s);
}

void tst_kehuxinxi::savingAgainUpdatesWithoutASecondRow()
{
    Fixture f;
    test::execute(u"insert into kehu (kehu) values ('张三')"_s);
    kehuxinxi &first = f.open(u"张三"_s);
    first.Text3->setText(u"020-1"_s);
    first.Command1->click();
    kehuxinxi &again = f.open(u"张三"_s);
    QCOMPARE(again.Text3->text(), u"020-1"_s);
    again.Text3->setText(u"020-2"_s);
    again.Text6->setText(u"中国银行"_s);
    again.Command1->click();
    // One row means that the save found the existing customer. The nulls of the inserted row have
    // become empty texts, since saving writes every box.
    QCOMPARE(kehuRows(), u"张三||020-2|||中国银行||"_s);
}

void tst_kehuxinxi::deleteEmptiesTheMainBoxAndKeepsDocuments()
{
    Fixture f;
    test::execute(u"insert into kehu (kehu) values ('张三'), ('李四'), ('张三')"_s);
    test::execute(u"insert into songhuodan (bianhao, kehu) values ('000001', '张三')"_s);
    test::execute(u"insert into xianjin (bianhao, kehu, yingshou) values ('000001', '张三', '10')"_s);
    // The customers were inserted after Fixture loaded the main window. Refreshing first puts the
    // names in its list, so the last check sees 张三 leave it.
    f.main->Adodc2->Refresh();
    kehuxinxi &w = f.open(u"张三"_s);
    w.Command3->click();
    QVERIFY(!Forms::ifLoaded<kehuxinxi>());
    QVERIFY(f.boxes.calls.isEmpty());
    // Both rows named 张三 go, so deletion works by name and not by a single row. The delivery and
    // cash rows with that name must stay.
    QCOMPARE(test::joinedRows(u"select kehu as v from kehu"_s), u"李四"_s);
    QCOMPARE(test::joinedRows(u"select kehu as v from songhuodan"_s), u"张三"_s);
    QCOMPARE(test::joinedRows(u"select kehu as v from xianjin"_s), u"张三"_s);
    QCOMPARE(f.main->DataCombo1->Text(), QString());
    QCOMPARE(test::columnOf(f.main->Adodc2, u"kehu"_s), QStringList{u"李四"_s});
}

void tst_kehuxinxi::labelWithEmptyFields()
{
    Fixture f;
    kehuxinxi &w = f.open(u"张三"_s);
    w.Command2->click();
    QCOMPARE(f.printer.sentJobs().size(), 1);
    // The whole job is compared, so a changed order of drawing fails as well as a changed text.
    // The name 张三 appears nowhere in it: the label's first value is the contact person, empty
    // here.
    QCOMPARE(f.printer.sentJobs().first().join(u'\n'), kEmptyLabel.join(u'\n'));
    QCOMPARE(f.boxes.prompts(), QStringList{u"正在打印,请稍后...... 完成后请关闭此提示！"_s});
    QCOMPARE(f.boxes.calls.first().title, u"jxcdesk"_s);
    QCOMPARE(f.boxes.calls.first().buttons, int(vbOKOnly));
    QVERIFY(Forms::ifLoaded<kehuxinxi>());
    QCOMPARE(w.lastError(), QString());
}

void tst_kehuxinxi::labelPrintsTheFieldsAsShown()
{
    Fixture f;
    test::execute(u"insert into kehu (kehu, lianxiren) values ('张三', '旧联系人')"_s);
    kehuxinxi &w = f.open(u"张三"_s);
    w.Text2->setText(u"张三五金"_s);
    w.Text3->setText(u"13800"_s);
    w.Text4->setText(u"张生"_s); // not saved: the label prints what the window shows
    w.Text5->setText(u"天河路1号"_s);
    w.Text7->setPlainText(u"不打印"_s);
    w.Text8->setText(u"6222"_s);
    w.Command2->click();
    // value(0) gives an empty list when nothing was printed, so the comparison fails cleanly where
    // first() would be invalid on an empty list.
    const QStringList job = f.printer.sentJobs().value(0);
    // The values of the left column are drawn at x 3000, so this filter picks them from top to
    // bottom: Text4, Text2, Text5, Text3 and the date.
    QCOMPARE(job.filter(u"text 3000 "_s),
             (QStringList{u"text 3000 1500 16 bold 张生"_s, u"text 3000 2100 16 bold 张三五金"_s,
                          u"text 3000 2700 16 bold 天河路1号"_s, u"text 3000 4500 16 bold 13800"_s,
                          u"text 3000 5100 16 bold 2026-12-15"_s}));
    QVERIFY(job.filter(u"不打印"_s).isEmpty());
    QVERIFY(job.filter(u"6222"_s).isEmpty());
    // Printing must not save: the table keeps the old contact although the label shows the new
    // one.
    QCOMPARE(test::joinedRows(u"select lianxiren as v from kehu"_s), u"旧联系人"_s);
}

void tst_kehuxinxi::labelTitleStandsAt5180()
{
    Fixture f;
    // A width of 9000 moves the first letterhead line to (11600 - 9000) / 2 = 1300, while the
    // label's title stays at 5180.
    Module1::TitleWidth = u"9000"_s;
    Module1::PrintTextWidth = u"100"_s; // the title is never measured
    QCOMPARE(printShippingLabel({}), QString());
    QCOMPARE(f.printer.sentJobs().value(0).value(3), u"text 5180 900 18 bold 发货标签"_s);
    QCOMPARE(f.printer.sentJobs().value(0).value(0), u"text 1300 100 16 bold 广 州 进 销 存"_s);
}

// The two names differ only by a trailing blank. Loading must find the phone '2' and deletion must
// remove that row alone, so the name may not be trimmed on either path.
void tst_kehuxinxi::deleteOfATrailingBlankNameLeavesTheOtherCustomer()
{
    Fixture f;
    test::execute(u"insert into kehu (kehu, dianhua) values ('张三', '1'), ('张三 ', '2')"_s);
    kehuxinxi &w = f.open(u"张三 "_s);
    QCOMPARE(w.Text3->text(), u"2"_s);
    w.Command3->click();
    QCOMPARE(test::joinedRows(u"select kehu || dianhua as v from kehu"_s), u"张三1"_s);
}

void tst_kehuxinxi::failedLabelSaysWhyAndSendsNothing_data()
{
    QTest::addColumn<QString>("subtitleWidth");
    QTest::addColumn<QString>("printerFault");
    QTest::addColumn<QString>("reason");
    // Each row breaks one thing only: first a width that can't be read, whose message must name
    // the setting, then a printer fault with a good width, whose text must be passed on.
    QTest::newRow("width not a number") << u"宽"_s << QString() << u"SubtitleWidth"_s;
    QTest::newRow("printer") << u"3000"_s << u"打印机卡纸"_s << u"打印机卡纸"_s;
}

void tst_kehuxinxi::failedLabelSaysWhyAndSendsNothing()
{
    QFETCH(QString, subtitleWidth);
    QFETCH(QString, printerFault);
    QFETCH(QString, reason);
    Fixture f;
    // Overrides the 3000 that Fixture has just set, so it has to come after the Fixture.
    Module1::SubtitleWidth = subtitleWidth;
    if (!printerFault.isEmpty())
        f.printer.backend().setFailure(printerFault);
    kehuxinxi &w = f.open(u"张三"_s);
    w.Command2->click();
    QVERIFY(f.printer.sentJobs().isEmpty());
    // A single box means that the notice of a running print doesn't appear beside the failure. The
    // window stays open with its button enabled, so the user can try again.
    QCOMPARE(f.boxes.calls.size(), 1);
    QVERIFY(f.boxes.calls.first().prompt.startsWith(u"打印失败："_s));
    QVERIFY2(f.boxes.calls.first().prompt.contains(reason), qPrintable(f.boxes.calls.first().prompt));
    QCOMPARE(f.boxes.calls.first().title, u"提示"_s);
    QVERIFY(Forms::ifLoaded<kehuxinxi>());
    QVERIFY(w.Command2->isEnabled());
}

// Supplies main() with the application object that widgets need. The .moc include must follow,
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_kehuxinxi)
#include "tst_kehuxinxi.moc"
