/*
 * Clicks through the tebiechuli and cuodanchuli windows against a seeded database and checks both
 * the message boxes and the rows left behind. Each test builds a Window first, which creates the
 * program folder and inserts the rows, and then fetches the form. Typing a document number
 * triggers the form's lookup, and a button then asks, refuses or writes. Window::shown hands over
 * the recorded boxes and empties the record, so the order of its calls matters. Expected boxes
 * come from box() in the same text format, and stock() shows what was written for a product.
 */
#include "maintenance/cuodanchuli.h"
#include "maintenance/tebiechuli.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// Members are built in declaration order and before the constructor body, so the program folder
// and the recorder are in place when the inserts below run. Destruction goes the other way round,
// and the folder goes last.
struct Window
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;

    Window()
    {
        // The numbers fit together, and the tests calculate from them: 8 towels at cost 10 are
        // worth 80, and 5 toothbrushes at cost 2 are worth 10.
        test::execute(u"insert into pinming (bianma, pinming, jinhuojia, shuliang, jine) values "
                      "('10010001', '毛巾', '10', '8', '80'), ('10010002', '牙刷', '2', '5', '10')"_s);
        // One sale with two lines: 2 towels at 15 make 30, and 1 toothbrush makes 4. The sale
        // price differs from the cost price, so a test can tell which of the two a correction
        // used.
        test::execute(
            u"insert into songhuodan (bianhao, kehu, bianma, pinming, shuliang, danjia, jine) values "
            "('rq000010', '张三', '10010001', '毛巾', '2', '15', '30'), "
            "('rq000010', '张三', '10010002', '牙刷', '1', '4', '4')"_s);
        // The amount due of 34 is the sum of the two sale lines, 30 + 4.
        test::execute(
            u"insert into xianjin (bianhao, kehu, yingshou, yishou) values ('rq000010', '张三', '34', '0')"_s);
        // The purchase covers exactly the toothbrushes in stock, 5 for 10.00, so voiding it must
        // bring both quantity and value to zero.
        test::execute(u"insert into jinhuo (b, pinming, shuliang, jine, beizhu) values "
                      "('000007', '牙刷', '5', '10.00', '宏达')"_s);
    }

    // The boxes shown since the last look, as prompt|buttons|title.
    QStringList shown()
    {
        QStringList out;
        for (const MsgBoxCall &c : std::as_const(boxes.calls))
            out << u"%1|%2|%3"_s.arg(c.prompt).arg(c.buttons).arg(c.title);
        // Without this, boxes already checked would turn up again in the next comparison. A test
        // that wants to ignore earlier boxes calls shown() and drops the result.
        boxes.calls.clear();
        return out;
    }
};

// Must build the same string as Window::shown, since the tests compare the two for equality. The
// arg calls are chained, so the text itself must not contain a place marker such as %2.
QString box(const QString &text, int buttons, const QString &title = u"提示"_s)
{
    return u"%1|%2|%3"_s.arg(text).arg(buttons).arg(title);
}

// Both void buttons ask this question, and the write-off button asks the next one. Blanks and
// punctuation count, because whole strings are compared.
const QString kVoidQuestion = box(u"处理请按“是”，不处理请按“否”"_s, vbYesNo, u"重要提示"_s);
const QString kWriteOffQuestion =
    box(u"是否确定要处理，确定处理请按“是”，不处理请按“否”"_s, vbYesNo, u"重要提示"_s);

// Gives quantity/value/cost price exactly as stored, for example "8/80/10". Joining the columns as
// text keeps a leading blank visible, which is how the tests tell a rewritten number from an
// untouched one.
QString stock(const QString &name)
{
    return test::joinedRows(
        u"select shuliang || '/' || jine || '/' || jinhuojia as v from pinming where pinming = ?"_s, {name});
}

} // namespace

class tst_tebiechuli : public QObject
{
    Q_OBJECT

private slots:
    void opensWithItsInitialTexts();
    // Qt Test pairs this slot with the one of the same name without _data and runs that one once
    // for each row added here.
    void emptyFieldsAsk_data();
    void emptyFieldsAsk();
    void voidSale();
    void voidPurchaseNamesTheNumberAsTyped();
    void refusalsAndFailures();
    void lookupsWhileTyping();
    void writeOff();
    void closes();

    void deletion();
};

void tst_tebiechuli::opensWithItsInitialTexts()
{
    Window w;
    tebiechuli &f = Forms::get<tebiechuli>();
    QCOMPARE(f.windowTitle(), u"特别处理"_s);
    QCOMPARE(f.Text14->text(), u"礼品"_s);
    QCOMPARE(f.Text3->text(), u"错单"_s);
    QCOMPARE(f.Text11->text(), QString());
    QVERIFY(!f.Check2->isChecked());
    QCOMPARE(f.Text12->toolTip(), u"程序会将相应的金额消除"_s);
    QCOMPARE(f.Command3->text(), u"确定报废商品或赠送商品"_s);
    QCOMPARE(f.Command2->text(), u"确定此单作废"_s);
    QCOMPARE(f.Command4->text(), u"确定此单作废"_s);
    QCOMPARE(f.Command1->text(), u"关闭"_s);
    // The labels are looked up by their whole text instead of by member name, so the blanks inside
    // a text must match too.
    for (const QString &text :
         {u"1、报废商品、礼品、赠送品处理"_s, u"2、开错销售单---作废处理"_s, u"3、开错进货单---作废处理"_s,
          u"1、报废商品---先开销售单，然后填下表可把商品报废"_s,
          u"2、赠送品---与给客户的销售单一样开，然后填下表把    商品变成赠品"_s,
          u"是否把报废的商品、礼品、赠送品的商品价值算入到库存商品成本价中去?"_s, u"简要处理说明："_s,
          u"供货商名："_s}) {
        bool found = false;
        for (const QLabel *l : f.findChildren<QLabel *>())
            found = found || l->text() == text;
        QVERIFY2(found, qPrintable(text));
    }
    QVERIFY(w.shown().isEmpty());
}

void tst_tebiechuli::emptyFieldsAsk_data()
{
    QTest::addColumn<QString>("button");
    // Holds the object name of a text box, which the test passes to findChild. An empty value
    // leaves the form as it opened.
    QTest::addColumn<QString>("filled"); // the one box filled, if any
    QTest::addColumn<QString>("text");
    const QString number = u"请填写要处理的单据单号。"_s;
    const QString writeOff = u"请填写单号、商品编号、商品名称！"_s;
    QTest::newRow("sale") << u"Command2"_s << QString() << number;
    QTest::newRow("purchase") << u"Command4"_s << QString() << number;
    QTest::newRow("write-off") << u"Command3"_s << QString() << writeOff;
    // One filled box is not enough for a write-off: the number alone and the code alone are
    // refused with the same text as an empty form.
    QTest::newRow("write-off, number only") << u"Command3"_s << u"Text13"_s << writeOff;
    QTest::newRow("write-off, code only") << u"Command3"_s << u"Text5"_s << writeOff;
}

void tst_tebiechuli::emptyFieldsAsk()
{
    QFETCH(QString, button);
    QFETCH(QString, filled);
    QFETCH(QString, text);
    Window w;
    tebiechuli &f = Forms::get<tebiechuli>();
    if (!filled.isEmpty())
        f.findChild<TextBox *>(filled)->setText(u"x"_s);
    // Drops any box that filling the field may have caused, so that the comparison below sees the
    // click alone.
    w.shown();
    f.findChild<QPushButton *>(button)->click();
    // Exactly one box is expected, so the check for empty fields has to come before the yes/no
    // question.
    QCOMPARE(w.shown(), QStringList{box(text, vbQuestion)});
}

void tst_tebiechuli::voidSale()
{
    Window w;
    tebiechuli &f = Forms::get<tebiechuli>();
    // The blanks around the number do not hinder this lookup: amount and customer are found as
    // soon as the text is set.
    f.Text1->setText(u" rq000010 "_s);
    QCOMPARE(f.Text2->text(), u"34"_s);
    QCOMPARE(f.Text12->text(), u"张三"_s);

    // One queued answer serves one question. The second click below finds the queue used up, and
    // the test relies on the recorder then letting the action go ahead.
    w.boxes.answers = {vbNo};
    f.Command2->click();
    QCOMPARE(w.shown(), QStringList{kVoidQuestion});
    QCOMPARE(stock(u"毛巾"_s), u"8/80/10"_s);

    f.Command2->click();
    QCOMPARE(w.shown(),
             (QStringList{kVoidQuestion, box(u"此单被作废,错销的数量已加回到库存。"_s, vbInformation)}));
    // Voiding returns the goods at cost: 8 + 2 = 10 pieces and 80 + 2 * 10 = 100. Using the sale
    // amount of 30 would give 110. The cost price is not rewritten and so has no leading blank.
    QCOMPARE(stock(u"毛巾"_s), u" 10/ 100/10"_s);
    // The cash row is kept, not deleted. Its customer is replaced by the note from Text3 and its
    // amount due becomes 0.
    QCOMPARE(test::joinedRows(u"select kehu || yingshou as v from xianjin"_s), u"说明：错单 0"_s);
    // The window keeps its boxes.
    QCOMPARE(f.Text1->text(), u" rq000010 "_s);
    QCOMPARE(f.Text3->text(), u"错单"_s);
    QCOMPARE(f.Text12->text(), u"张三"_s);
    QVERIFY(Forms::ifLoaded<tebiechuli>());
}

void tst_tebiechuli::voidPurchaseNamesTheNumberAsTyped()
{
    Window w;
    tebiechuli &f = Forms::get<tebiechuli>();
    f.Text7->setText(u" 000007"_s);
    QCOMPARE(f.Text9->text(), u"10.00"_s);
    QCOMPARE(f.Text8->text(), u"宏达"_s);
    // Text11 opens empty, so the reason is typed here; it ends up in the remark of the purchase
    // row, where the supplier stood.
    f.Text11->setText(u"进错"_s);
    f.Command4->click();
    QCOMPARE(w.shown(),
             (QStringList{kVoidQuestion, box(u"进货单号： 000007。 此单已作废,错进的数量已从库存中减去。"_s,
                                             vbInformation)}));
    // 5 - 5 pieces and 10 - 10.00 in value leave zero, while the cost price of 2 stays although
    // nothing is in stock.
    QCOMPARE(stock(u"牙刷"_s), u" 0/ 0/2"_s);
    QCOMPARE(test::joinedRows(u"select beizhu as v from jinhuo"_s), u"说明：进错"_s);
    QCOMPARE(f.Text7->text(), u" 000007"_s);
}

void tst_tebiechuli::refusalsAndFailures()
{
    Window w;
    tebiechuli &f = Forms::get<tebiechuli>();
    const QString wrong = box(u"编号错误，没有这个编号的单据！"_s, vbCritical);
    f.Text1->setText(u"rq000099"_s);
    f.Command2->click();
    // The question comes first even for a number that does not exist; the refusal follows once it
    // is answered.
    QCOMPARE(w.shown(), (QStringList{kVoidQuestion, wrong}));
    f.Text7->setText(u"000099"_s);
    f.Command4->click();
    QCOMPARE(w.shown(), (QStringList{kVoidQuestion, wrong}));

    // A line of a product no longer in the catalogue: refused, naming it.
    test::execute(u"update songhuodan set pinming = '旧毛巾' where pinming = '毛巾'"_s);
    f.Text1->setText(u"rq000010"_s);
    f.Command2->click();
    QCOMPARE(w.shown(),
             (QStringList{kVoidQuestion,
                          box(u"商品资料中没有商品“旧毛巾”，无法处理，此单没有任何改动。"_s, vbCritical)}));
    // The toothbrush line of the same sale still has its product, yet its stock is unchanged: one
    // line that cannot be handled stops the whole document.
    QCOMPARE(stock(u"牙刷"_s), u"5/10/2"_s);

    // A database failure says why, and nothing is written.
    test::execute(u"update songhuodan set pinming = '毛巾' where pinming = '旧毛巾'"_s);
    // The trigger makes the update of the cash row fail, which shows whether stock changes
    // belonging to the same action are undone with it.
    test::execute(
        u"create trigger fail before update on xianjin begin select raise(abort, 'disk full'); end"_s);
    f.Command2->click();
    const QStringList boxes = w.shown();
    QCOMPARE(boxes.size(), 2);
    // The middle of the text comes from the database layer, so just the start, the reason and the
    // end are compared. The 16 is vbCritical.
    QVERIFY2(boxes.at(1).startsWith(u"处理失败，数据没有任何改动："_s) &&
                 boxes.at(1).contains(u"disk full"_s) && boxes.at(1).endsWith(u"|16|提示"_s),
             qPrintable(boxes.at(1)));
    QCOMPARE(stock(u"毛巾"_s), u"8/80/10"_s);
}

void tst_tebiechuli::lookupsWhileTyping()
{
    Window w;
    tebiechuli &f = Forms::get<tebiechuli>();
    f.Text1->setFocus();
    // Key clicks change the text one character at a time, so the lookup also meets the unfinished
    // numbers; the fields fill when the last digit completes rq000010.
    QTest::keyClicks(f.Text1, u"rq000010"_s);
    QCOMPARE(f.Text2->text(), u"34"_s);
    QCOMPARE(f.Text12->text(), u"张三"_s);
    // Nothing found: the boxes keep what they showed.
    QTest::keyClicks(f.Text1, u"9"_s);
    QCOMPARE(f.Text2->text(), u"34"_s);

    // The number while the code is empty fills nothing; the code afterwards fills all three.
    QTest::keyClicks(f.Text13, u"rq000010"_s);
    QCOMPARE(f.Text10->text(), QString());
    QTest::keyClicks(f.Text5, u"10010002"_s);
    QCOMPARE(f.Text10->text(), u"牙刷"_s);
    QCOMPARE(f.Text4->text(), u"1"_s);
    QCOMPARE(f.Text6->text(), u"4"_s);
    // A further key empties them first; the number is compared as typed.
    QTest::keyClicks(f.Text13, u" "_s);
    // The trailing blank makes the number "rq000010 ", which matches nothing here, whereas Text1
    // accepts blanks around its number in voidSale.
    QCOMPARE(f.Text10->text(), QString());
    QCOMPARE(f.Text4->text(), QString());
    QCOMPARE(f.Text6->text(), QString());
    QVERIFY(w.shown().isEmpty());
}

void tst_tebiechuli::writeOff()
{
    Window w;
    tebiechuli &f = Forms::get<tebiechuli>();
    f.Text13->setText(u"rq000010"_s);
    f.Text5->setText(u"10010001"_s);
    QCOMPARE(f.Text10->text(), u"毛巾"_s);
    f.Text4->setText(u"99"_s); // what the commit shows again
    // With this box ticked, the value of the goods given away is added to the stock that remains.
    f.Check2->setChecked(true);

    w.boxes.answers = {vbNo};
    f.Command3->click();
    QCOMPARE(w.shown(), QStringList{kWriteOffQuestion});
    QCOMPARE(f.Text4->text(), u"99"_s);

    f.Command3->click();
    QCOMPARE(w.shown(), (QStringList{kWriteOffQuestion, box(u"已经正确处理。"_s, vbInformation)}));
    // The typed 99 is replaced by the 2 of the sale line, so the written amounts follow the stored
    // line and not the edited box.
    QCOMPARE(f.Text4->text(), u"2"_s);
    QCOMPARE(f.Text6->text(), u"30"_s);
    // The quantity stays at 8, as the goods have left. Their value of 2 * 10 is put on the rest:
    // 80 + 20 = 100, and 100 / 8 gives the new cost price of 12.5.
    QCOMPARE(stock(u"毛巾"_s), u"8/ 100/ 12.5"_s);
    QCOMPARE(test::joinedRows(u"select kehu || jine as v from songhuodan order by id"_s),
             u"说明：礼品 0|张三4"_s);
    QCOMPARE(f.Text14->text(), u"礼品"_s);
    QCOMPARE(f.Text13->text(), u"rq000010"_s);

    // A code that finds no product: refused, naming the code.
    f.Text5->setText(u"10019999"_s);
    // The name is filled in by hand after the code. An empty name would stop at the request to
    // fill the fields and not reach the product check.
    f.Text10->setText(u"牙刷"_s);
    f.Command3->click();
    QCOMPARE(w.shown(), (QStringList{kWriteOffQuestion,
                                     box(u"没有商品编号为“10019999”的商品，无法处理，此单没有任何改动。"_s,
                                         vbCritical)}));
    QCOMPARE(test::joinedRows(u"select kehu || jine as v from songhuodan order by id"_s),
             u"说明：礼品 0|张三4"_s);

    // Not enough stock.
    test::execute(u"update songhuodan set shuliang = '-9' where pinming = '牙刷'"_s);
    // Setting the code again makes the form look up the changed line. Its quantity of -9, against
    // a stock of 5, is what leads to the refusal.
    f.Text5->setText(u"10010002"_s);
    f.Command3->click();
    QCOMPARE(w.shown(), (QStringList{kWriteOffQuestion, box(u"库存数量不足，处理失败！"_s, vbCritical)}));
    QCOMPARE(stock(u"牙刷"_s), u"5/10/2"_s);

    // No such line in the document.
    f.Text10->setText(u"牙膏"_s);
    f.Command3->click();
    QCOMPARE(w.shown(), (QStringList{kWriteOffQuestion,
                                     box(u"   没有此单号的单据,或此单据中没有该种商品！  "_s, vbCritical)}));
}

void tst_tebiechuli::closes()
{
    Window w;
    Forms::get<tebiechuli>().Command1->click();
    QVERIFY(!Forms::ifLoaded<tebiechuli>());
    Forms::get<cuodanchuli>().Command2->click();
    QVERIFY(!Forms::ifLoaded<cuodanchuli>());
}

void tst_tebiechuli::deletion()
{
    Window w;
    // A cash row with an amount paid but no sale lines under its number, needed for the repayment
    // case below.
    test::execute(u"insert into xianjin (bianhao, kehu, yishou) values ('rq000011', '张三', '10')"_s);
    cuodanchuli &f = Forms::get<cuodanchuli>();
    QCOMPARE(f.windowTitle(), u"错单处理"_s);
    QCOMPARE(f.Label1->text(), u"删除错误的单据"_s);
    QCOMPARE(f.Label3->text(), u"注意：确认你输的编号是否是要删除的单据，确定删除后将不能恢复。"_s);
    QCOMPARE(f.Command1->text(), u"确定删除"_s);
    QCOMPARE(f.Command2->text(), u"关  闭"_s);

    const QString notFound = box(u"       没有该编号的记录！      "_s, vbOKOnly, u"jxcdesk"_s);
    f.Command1->click();
    QCOMPARE(w.shown(), QStringList{box(u"     请输入要删除的单据编号!   "_s, vbOKOnly, u"jxcdesk"_s)});
    // Blanks are not the same as an empty box here: they pass the check for a missing number and
    // end in the "not found" answer.
    f.Text1->setText(u"   "_s);
    f.Command1->click();
    QCOMPARE(w.shown(), QStringList{notFound});
    f.Text1->setText(u"rq000011"_s); // a repayment
    f.Command1->click();
    QCOMPARE(w.shown(), QStringList{notFound});

    f.Text1->setText(u" rq000010 "_s);
    f.Command1->click();
    QCOMPARE(w.shown(), QStringList{box(u"       错误单据记录已成功删除！      "_s, vbOKOnly, u"jxcdesk"_s)});
    QCOMPARE(test::joinedRows(u"select count(*) as v from songhuodan"_s), u"0"_s);
    // Sale lines and cash row go together, and the cash row of another number stays.
    QCOMPARE(test::joinedRows(u"select bianhao as v from xianjin"_s), u"rq000011"_s);
    QCOMPARE(f.Text1->text(), u" rq000010 "_s);
    f.Command1->click();
    QCOMPARE(w.shown(), QStringList{notFound});

    // A failure says why and deletes nothing.
    test::execute(u"insert into songhuodan (bianhao) values ('rq000012')"_s);
    // Fails the second half of a deletion. The sale line counted at the end must then still be
    // there, so both deletes have to stand or fall together.
    test::execute(
        u"create trigger fail before delete on xianjin begin select raise(abort, 'disk full'); end"_s);
    test::execute(u"insert into xianjin (bianhao) values ('rq000012')"_s);
    f.Text1->setText(u"rq000012"_s);
    f.Command1->click();
    const QStringList boxes = w.shown();
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.at(0).startsWith(u"删除失败，数据没有任何改动："_s) && boxes.at(0).endsWith(u"|16|提示"_s),
             qPrintable(boxes.at(0)));
    QCOMPARE(test::joinedRows(u"select count(*) as v from songhuodan"_s), u"1"_s);
}

// The forms are widgets, so the test needs the QApplication this macro creates. The moc file is
// included below because the class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(tst_tebiechuli)
#include "tst_tebiechuli.moc"
