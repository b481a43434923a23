/*
 * Drives the shezhi window through its buttons and boxes and checks where a setting ends up: in
 * the one row of geshi, in the Module1 variables and, for copies and customer, in the dayin1
 * window and the printer. Each test builds a Settings before it touches the database or a window,
 * prepares the row with exec where needed, opens the window with Settings::open and reads the
 * result back with storedRow over a separate connection. The Module1 variables outlive the window:
 * a click on an option changes them at once, and a load overwrites them from the row.
 */
#include "app/dayin1.h"
#include "common/module1.h"
#include "maintenance/shezhi.h"
#include "platform/ado.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// Opens a connection of its own for the one statement, apart from the windows; params fill the
// question marks in their order.
void exec(const QString &sql, const QVariantList &params = {})
{
    Connection db;
    db.Open();
    db.Execute(sql, params);
}

// Lists the four fields of each row one after another, so a match with four entries also proves
// that the table holds a single row. Null gets a marker text of its own, to keep it apart from
// empty text.
QStringList storedRow()
{
    Connection db;
    db.Open();
    QStringList out;
    Recordset rs = db.Query(u"select geshi, leixing, kehu, kucun1 from geshi"_s);
    for (; !rs.Eof(); rs.MoveNext())
        for (const char16_t *c : {u"geshi", u"leixing", u"kehu", u"kucun1"})
            out << (rs.IsNull(QString::fromUtf16(c)) ? u"<Null>"_s : rs.Text(QString::fromUtf16(c)));
    return out;
}

// Options 1, 2, 8 and 9 choose the paper and 3 to 7 the title, so a row with known values gives
// two names. They are sorted because findChildren follows the object tree, not the names.
QStringList ticked(const shezhi &w)
{
    QStringList out;
    for (const QRadioButton *o : w.findChildren<QRadioButton *>())
        if (o->isChecked())
            out << o->objectName();
    out.sort();
    return out;
}

struct Settings
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;

    // A call after the window was closed loads it again, and with it the stored row.
    shezhi &open()
    {
        shezhi &w = Forms::get<shezhi>();
        w.Show();
        return w;
    }
};

} // namespace

class tst_shezhi : public QObject
{
    Q_OBJECT

private slots:
    void loadTicksTheStoredDefaults_data();
    void loadTicksTheStoredDefaults();
    void clickIsInForceAfterClose();
    void saveStoresTheTickedOptionsAndTheBoxes_data();
    void saveStoresTheTickedOptionsAndTheBoxes();
    void unknownTitleIsSavedBackUnchanged();
    void savedCopiesCountFromTheNextPayment();
    void savedCustomerIsPreselectedAtTheNextStart();
    void saveWithoutARowMakesOne();
};

void tst_shezhi::loadTicksTheStoredDefaults_data()
{
    // QVariant lets a data row hand over Null as well as text. The two box columns hold what the
    // window shows for it, which is empty for Null.
    QTest::addColumn<QVariant>("code");
    QTest::addColumn<QVariant>("title");
    QTest::addColumn<QVariant>("customer");
    QTest::addColumn<QVariant>("copies");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("customerBox");
    QTest::addColumn<QString>("copiesBox");
    QTest::newRow("210x90, 送货单") << QVariant(u"1"_s) << QVariant(u"送 货 单"_s) << QVariant(u"张三"_s)
                                    << QVariant(u"2"_s) << QStringList{u"Option1"_s, u"Option4"_s}
                                    << u"张三"_s << u"2"_s;
    QTest::newRow("210x140, 销售单") << QVariant(u"0"_s) << QVariant(u"销 售 单"_s) << QVariant()
                                     << QVariant() << QStringList{u"Option2"_s, u"Option3"_s} << QString()
                                     << QString();
    QTest::newRow("140x90, 出货单") << QVariant(u"2"_s) << QVariant(u"出 货 单"_s) << QVariant(u""_s)
                                    << QVariant(u"1"_s) << QStringList{u"Option5"_s, u"Option8"_s}
                                    << QString() << u"1"_s;
    QTest::newRow("105x90, 退货单") << QVariant(u"3"_s) << QVariant(u"退 货 单"_s) << QVariant() << QVariant()
                                    << QStringList{u"Option6"_s, u"Option9"_s} << QString() << QString();
    QTest::newRow("收  据 with two blanks")
        << QVariant(u"3"_s) << QVariant(u"收  据"_s) << QVariant() << QVariant()
        << QStringList{u"Option7"_s, u"Option9"_s} << QString() << QString();
    // Titles match by their exact characters: this one has one blank where the title of Option7
    // has two, so no button is ticked. The customer with its blanks and the x for the copies reach
    // the boxes as stored.
    QTest::newRow("unknown code and title tick none")
        << QVariant(u"7"_s) << QVariant(u"收 据"_s) << QVariant(u" 李四 "_s) << QVariant(u"x"_s)
        << QStringList{} << u" 李四 "_s << u"x"_s;
    QTest::newRow("Null code and title")
        << QVariant() << QVariant() << QVariant() << QVariant() << QStringList{} << QString() << QString();
}

void tst_shezhi::loadTicksTheStoredDefaults()
{
    QFETCH(QVariant, code);
    QFETCH(QVariant, title);
    QFETCH(QVariant, customer);
    QFETCH(QVariant, copies);
    QFETCH(QStringList, options);
    QFETCH(QString, customerBox);
    QFETCH(QString, copiesBox);
    Settings s;
    exec(u"update geshi set geshi = ?, leixing = ?, kehu = ?, kucun1 = ?"_s, {code, title, customer, copies});
    Module1::PaperFormat = u"0"_s; // as a print page may have left them
    Module1::DocumentTitle = u"报 价 单"_s;
    shezhi &w = s.open();
    QCOMPARE(ticked(w), options);
    QCOMPARE(w.Text1->text(), customerBox);
    QCOMPARE(w.Text2->text(), copiesBox);
    // For a Null row the variables must come out empty, so the values set before the load may not
    // survive it.
    QCOMPARE(variantText(Module1::PaperFormat), code.toString());
    QCOMPARE(Module1::DocumentTitle, title.toString());
    QVERIFY(s.boxes.calls.isEmpty());
}

void tst_shezhi::clickIsInForceAfterClose()
{
    Settings s;
    const QStringList before = storedRow();
    shezhi &w = s.open();
    // The click alone sets the variable. Command2 then closes without writing, so row and
    // variables differ until the next load.
    w.Option8->click();
    QCOMPARE(variantText(Module1::PaperFormat), u"2"_s);
    w.Option7->click();
    QCOMPARE(Module1::DocumentTitle, u"收  据"_s);
    w.Command2->click();
    QVERIFY(!Forms::ifLoaded<shezhi>());
    QCOMPARE(storedRow(), before);
    QCOMPARE(variantText(Module1::PaperFormat), u"2"_s);
    QCOMPARE(Module1::DocumentTitle, u"收  据"_s);
    // Opening again puts the stored defaults back.
    s.open();
    QCOMPARE(variantText(Module1::PaperFormat), u"0"_s);
    QCOMPARE(Module1::DocumentTitle, u"销 售 单"_s);
}

void tst_shezhi::saveStoresTheTickedOptionsAndTheBoxes_data()
{
    QTest::addColumn<QString>("paper");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("row");
    QTest::newRow("105x90, 收据") << u"Option9"_s << u"Option7"_s
                                  << QStringList{u"3"_s, u"收  据"_s, u" 王五 "_s, u"3份"_s};
    QTest::newRow("210x90, 送货单") << u"Option1"_s << u"Option4"_s
                                    << QStringList{u"1"_s, u"送 货 单"_s, u" 王五 "_s, u"3份"_s};
    QTest::newRow("140x90, 退货单") << u"Option8"_s << u"Option6"_s
                                    << QStringList{u"2"_s, u"退 货 单"_s, u" 王五 "_s, u"3份"_s};
    QTest::newRow("210x140, 出货单") << u"Option2"_s << u"Option5"_s
                                     << QStringList{u"0"_s, u"出 货 单"_s, u" 王五 "_s, u"3份"_s};
}

void tst_shezhi::saveStoresTheTickedOptionsAndTheBoxes()
{
    QFETCH(QString, paper);
    QFETCH(QString, title);
    QFETCH(QStringList, row);
    Settings s;
    shezhi &w = s.open();
    // Paper and title are separate groups, so the second click leaves the first choice in force.
    // Option2 is already ticked by the default row, and clicking a ticked radio button keeps it
    // ticked.
    w.findChild<QRadioButton *>(paper)->click();
    w.findChild<QRadioButton *>(title)->click();
    w.Text1->setText(u" 王五 "_s); // as typed: neither trimmed nor checked
    w.Text2->setText(u"3份"_s);
    w.Command1->click();
    QCOMPARE(storedRow(), row);
    QVERIFY(!Forms::ifLoaded<shezhi>());
    QVERIFY(s.boxes.calls.isEmpty());
}

void tst_shezhi::unknownTitleIsSavedBackUnchanged()
{
    Settings s;
    // No button stands for the code 9 or for this title, so the save can't derive them from the
    // buttons; it has to write back what the load took over.
    exec(u"update geshi set geshi = '9', leixing = '发 货 单'"_s);
    shezhi &w = s.open();
    QVERIFY(ticked(w).isEmpty());
    w.Command1->click();
    // The third entry is a stored empty text; Null would show the marker of storedRow.
    QCOMPARE(storedRow(), (QStringList{u"9"_s, u"发 货 单"_s, ""_L1, u"1"_s}));
}

void tst_shezhi::savedCopiesCountFromTheNextPayment()
{
    Settings s;
    test::RecordingPrinter printer;
    Module1::CurrentUserName = u"收银员"_s;
    // dayin1 is loaded before the save, so its start can't be what brings in the new number of
    // copies.
    dayin1 &main = Forms::get<dayin1>();
    shezhi &w = s.open();
    w.Text2->setText(u"3"_s);
    w.Command1->click();
    QCOMPARE(Module1::PrintCopies, u"1"_s);

    // 2 times 1.5 makes the 3 put into Text6. After Command1 and Command8 PrintCopies has the
    // saved value, and Command2 sends one job per copy, 3 in all.
    main.DataCombo1->setText(u"张三"_s);
    main.Text18->setText(u"毛巾"_s);
    main.Text4->setText(u"2"_s);
    main.Text5->setText(u"1.5"_s);
    main.Text6->setText(u"3"_s);
    main.Command1->click();
    main.Command8->click();
    QCOMPARE(Module1::PrintCopies, u"3"_s);
    main.Command2->click();
    QCOMPARE(printer.sentJobs().size(), 3);
}

void tst_shezhi::savedCustomerIsPreselectedAtTheNextStart()
{
    Settings s;
    Module1::CurrentUserName = u"收银员"_s;
    shezhi &w = s.open();
    w.Text1->setText(u"常客"_s);
    w.Command1->click();
    QCOMPARE(Module1::PreferredCustomer, QString());
    // Here dayin1 is loaded after the save. PreferredCustomer was still empty a line earlier, so
    // the name has to come in during this load.
    dayin1 &main = Forms::get<dayin1>();
    QCOMPARE(main.DataCombo1->Text(), u"常客"_s);
}

void tst_shezhi::saveWithoutARowMakesOne()
{
    Settings s;
    // Without a row nothing is ticked or shown, and an update would find nothing to change, so the
    // save has to insert.
    exec(u"delete from geshi"_s);
    shezhi &w = s.open();
    QVERIFY(ticked(w).isEmpty());
    QCOMPARE(w.Text1->text(), QString());
    w.Option1->click();
    w.Option3->click();
    w.Text2->setText(u"2"_s);
    w.Command1->click();
    // The untouched Text1 is stored as empty text, not as Null.
    QCOMPARE(storedRow(), (QStringList{u"1"_s, u"销 售 单"_s, ""_L1, u"2"_s}));
    QVERIFY(s.boxes.calls.isEmpty());
}

// The test class is defined in a .cpp file, so its moc output must be included after it.
QTEST_MAIN(tst_shezhi)
#include "tst_shezhi.moc"
