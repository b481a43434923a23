/*
 * Checks the supplier window as the purchasing window opens it: showing, adding, saving and
 * deleting a supplier, and what a delete does to the ledger and to the purchasing window behind
 * it. Each test builds its own Fixture, seeds the suppliers and ledger lines it needs before
 * opening, then presses the window's buttons and reads the tables back. The short name from the
 * supplier box ties it all together: it picks the record to show, the records to save or delete,
 * and the ledger lines whose beizhu equals it.
 */
#include "platform/msgbox.h"
#include "purchasing/gonghuodanwei.h"
#include "purchasing/jinhuo.h"
#include "purchasing/suppliers.h"
#include "tests/purchasing/jinhuofixture.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using namespace jxc;
using namespace jxc::test::purchasing;
using namespace Qt::StringLiterals;

namespace {

// A bank left out is stored as Null rather than as an empty string, so that a test can see how the
// window shows a Null column.
void supplier(const QString &shortName, const QString &fullName, const QString &bank = QString())
{
    exec(u"insert into gonghuodanwei (jianming, quanming, dianhua, yinhang) values (?, ?, '020-1', ?)"_s,
         {shortName, fullName, bank.isNull() ? QVariant() : QVariant(bank)});
}

// Gives one text per supplier in id order, its eight columns joined by bars. Empty fields keep
// their bars, so a value in the wrong column makes the comparison fail.
QStringList records()
{
    QStringList out;
    Connection db;
    db.Open();
    for (Recordset rs = db.Query(u"select * from gonghuodanwei order by id"_s); !rs.Eof(); rs.MoveNext()) {
        QStringList row;
        for (const char *c : kSupplierColumns)
            row << rs.Text(QString::fromLatin1(c));
        out << row.join(u'|');
    }
    return out;
}

// The supplier window opened from the purchasing window's 单位信息 for a supplier box text.
gonghuodanwei &open(Fixture &f, const QString &shortName)
{
    // The reference returned below holds only while the window is loaded. A save closes it, so a
    // test that goes on afterwards has to open it again.
    f.w->DataCombo5->setText(shortName);
    f.w->Command4->click();
    return *Forms::ifLoaded<gonghuodanwei>();
}

} // namespace

class tst_gonghuodanwei : public QObject
{
    Q_OBJECT

private slots:
    void aSupplierWithoutARecordIsAdded();
    void theFirstOfTwoRecordsIsShownBothAreSaved();
    void theShortNameIsNotEditedHere();
    void aBankReplacesTheOneTyped();
    void deleteAsksFirst();
    void deleteBlanksThePurchaseLinesAndKeepsTheReturns();
    void blanksAroundTheShortName();
};

// No record matches the name, so the window starts with the short name alone; the save then
// inserts a row and closes the window.
void tst_gonghuodanwei::aSupplierWithoutARecordIsAdded()
{
    Fixture f;
    gonghuodanwei &s = open(f, u"新供货商"_s);
    QCOMPARE(s.List1->count(), 5);
    QCOMPARE(s.List1->item(0)->text(), u"中国银行"_s);
    QCOMPARE(s.Text1->text(), u"新供货商"_s);
    QCOMPARE(s.Text2->text(), QString());
    s.Text3->setText(u"13800000000"_s);
    s.Command1->click();
    QVERIFY(!Forms::ifLoaded<gonghuodanwei>());
    QCOMPARE(records(), QStringList{u"新供货商||13800000000|||||"_s});
}

// The save goes to both records with the short name, not just to the one shown: the second 永兴
// takes over the first one's full name and its empty bank, while 宏达 stays as it was.
void tst_gonghuodanwei::theFirstOfTwoRecordsIsShownBothAreSaved()
{
    Fixture f;
    supplier(u"永兴"_s, u"永兴五金有限公司"_s);
    supplier(u"永兴"_s, u"永兴第二"_s, u"中国银行"_s);
    supplier(u"宏达"_s, u"宏达公司"_s);
    gonghuodanwei &s = open(f, u"永兴"_s);
    QCOMPARE(s.Text2->text(), u"永兴五金有限公司"_s);
    QCOMPARE(s.Text6->text(), QString()); // a Null column leaves its box empty
    s.Text7->setPlainText(u"月结，\n每月五号"_s);
    s.Command1->click();
    QCOMPARE(records(), (QStringList{u"永兴|永兴五金有限公司|020-1||||月结，\n每月五号|"_s,
                                     u"永兴|永兴五金有限公司|020-1||||月结，\n每月五号|"_s,
                                     u"宏达|宏达公司|020-1|||||"_s}));
}

void tst_gonghuodanwei::theShortNameIsNotEditedHere()
{
    Fixture f;
    supplier(u"永兴"_s, u"永兴五金"_s);
    gonghuodanwei &s = open(f, u"永兴"_s);
    QVERIFY(s.Text1->isReadOnly());
}

void tst_gonghuodanwei::aBankReplacesTheOneTyped()
{
    Fixture f;
    gonghuodanwei &s = open(f, u"永兴"_s);
    s.Text6->setText(u"汇丰银行"_s);
    QListWidgetItem *bank = s.List1->item(3);
    // The signal is emitted by hand in place of a mouse click. Item 3 is the fourth entry, and its
    // text replaces the typed one as a whole instead of being added to it.
    emit s.List1->itemClicked(bank);
    QCOMPARE(s.Text6->text(), u"中国建设银行"_s);
}

void tst_gonghuodanwei::deleteAsksFirst()
{
    Fixture f;
    supplier(u"永兴"_s, u"永兴五金"_s);
    ledgerLine(u"000001"_s, u"锤子"_s, u"1"_s, u"5"_s, u"5.00"_s, u"永兴"_s, u"2026-12-01"_s);
    gonghuodanwei &s = open(f, u"永兴"_s);
    // Queued before the click, since the recorder answers the box while the click is still
    // running. After a No the record, the ledger line and the supplier box must all stay.
    f.boxes.answers = {vbNo};
    s.Command2->click();
    QCOMPARE(f.boxes.calls.size(), 1);
    // The question says what else the delete takes: the supplier of the past purchase lines.
    QCOMPARE(
        f.boxes.calls.first().prompt,
        u"是否真的要删除供货单位“永兴”？\n删除后，它以前的进货记录将不再有供货单位。\n要请按“是”，不要请按“否”"_s);
    QCOMPARE(f.boxes.calls.first().buttons, int(vbYesNo));
    QCOMPARE(f.boxes.calls.first().title, u"提示"_s);
    QCOMPARE(records().size(), 1);
    QCOMPARE(one(u"select beizhu from jinhuo"_s), u"永兴"_s);
    QCOMPARE(f.w->DataCombo5->Text(), u"永兴"_s);
}

// Ledger lines are matched on the whole remark: 永兴 on the purchase line is blanked, while the
// return's 退货给： 永兴 is a different text and stays. Both supplier records of the name go. No answer
// is queued, and the delete goes ahead on the recorder's default.
void tst_gonghuodanwei::deleteBlanksThePurchaseLinesAndKeepsTheReturns()
{
    Fixture f;
    supplier(u"永兴"_s, u"永兴五金"_s);
    supplier(u"永兴"_s, u"永兴第二"_s);
    supplier(u"宏达"_s, u"宏达公司"_s);
    ledgerLine(u"000001"_s, u"锤子"_s, u"10"_s, u"5"_s, u"50.00"_s, u"永兴"_s, u"2026-12-01"_s);
    ledgerLine(u"000002"_s, u"锤子"_s, u"-2"_s, u"5"_s, u"-10.00"_s, u"退货给： 永兴"_s, u"2026-12-02"_s);
    ledgerLine(u"000003"_s, u"钳子"_s, u"1"_s, u"5"_s, u"5.00"_s, u"宏达"_s, u"2026-12-03"_s);
    gonghuodanwei &s = open(f, u"永兴"_s);
    s.Command2->click();
    QCOMPARE(records(), QStringList{u"宏达|宏达公司|020-1|||||"_s});
    // SQLite's group_concat leaves Null out, so the leading comma shows that the first remark is
    // now an empty string.
    QCOMPARE(one(u"select group_concat(beizhu, ',') from (select beizhu from jinhuo order by id)"_s),
             u",退货给： 永兴,宏达"_s);
    // The purchasing window offers every remark, the empty one and the return's, and its box is empty.
    QCOMPARE(column(f.w->Adodc4, u"beizhu"_s), (QStringList{QString(), u"宏达"_s, u"退货给： 永兴"_s}));
    QCOMPARE(f.w->DataCombo5->Text(), QString());
    // The window stays open with what it shows; a save then finds nothing to update and keeps it.
    QVERIFY(Forms::ifLoaded<gonghuodanwei>());
    QCOMPARE(s.Text2->text(), u"永兴五金"_s);
}

// The two records differ only in the blanks around the name. Showing and saving use the text as it
// stands, so only the first gets 王经理; the delete then removes the second and blanks the ledger
// line, whose supplier has no blanks.
void tst_gonghuodanwei::blanksAroundTheShortName()
{
    Fixture f;
    supplier(u" 永兴 "_s, u"带空格的"_s);
    supplier(u"永兴"_s, u"不带空格的"_s);
    ledgerLine(u"000001"_s, u"锤子"_s, u"1"_s, u"5"_s, u"5.00"_s, u"永兴"_s, u"2026-12-01"_s);
    gonghuodanwei &s = open(f, u" 永兴 "_s);
    QCOMPARE(s.Text2->text(), u"带空格的"_s); // looked up untrimmed
    s.Text4->setText(u"王经理"_s);
    s.Command1->click();
    QCOMPARE(records(),
             (QStringList{u" 永兴 |带空格的|020-1|王经理||||"_s, u"永兴|不带空格的|020-1|||||"_s}));
    // The delete takes the trimmed name.
    gonghuodanwei &again = open(f, u" 永兴 "_s);
    again.Command2->click();
    QCOMPARE(records(), QStringList{u" 永兴 |带空格的|020-1|王经理||||"_s});
    // An empty text, not the marker for no rows, means that the ledger line itself is still there.
    QCOMPARE(one(u"select beizhu from jinhuo"_s), QString());
}

// A Q_OBJECT class defined in a .cpp needs its moc output included after the class, as the line
// below does.
QTEST_MAIN(tst_gonghuodanwei)
#include "tst_gonghuodanwei.moc"
