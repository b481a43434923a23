/*
 * Drives the customer search window with simulated keys and clicks and checks three things: the
 * rows its two data controls list, the text that reaches the customer box of the main window, and
 * whether the window stays loaded. A fixture seeds customers and keywords, some of them twice,
 * before any window is loaded. Each test then opens the window through it and reads the lists from
 * the data controls.
 */
#include "app/dayin1.h"
#include "common/module1.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "queries/kehuA.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// Members are built in the order written and destroyed in reverse, so the folder with the database
// is there before the window helpers and goes last.
struct Fixture
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    // Collects message boxes, so a test can check that an action stayed silent.
    test::MsgBoxRecorder boxes;
    dayin1 *main = nullptr;

    Fixture()
    {
        // 王五 appears twice here, and so does the keyword 王 below, to show where the window merges
        // equal rows and where it does not.
        test::execute(
            u"insert into kehu (kehu) values ('王五'), ('五金店'), ('50%公司'), ('李四'), ('王五')"_s);
        test::execute(u"insert into guanjian2 (guanjian2) values ('王'), ('五金'), ('王')"_s);
        main = &Forms::get<dayin1>();
        // A known text in the target box lets a test tell that nothing was written from a write of
        // an empty name.
        main->DataCombo1->setText(u"先前"_s);
    }

    // Loads a new window on each call, so one test can close it, open it again and see the
    // starting state.
    kehuA &open()
    {
        kehuA &w = Forms::loadAnew<kehuA>();
        w.show();
        return w;
    }

    static QStringList customers(kehuA &w) { return test::columnOf(w.Adodc1, u"kehu"_s); }
    static QStringList keywords(kehuA &w) { return test::columnOf(w.Adodc2, u"guanjian2"_s); }
};

// Four names from five rows: the repeated 王五 counts once, and the order follows the character
// codes, digits before Chinese characters.
const QStringList kAllSorted = {u"50%公司"_s, u"五金店"_s, u"李四"_s, u"王五"_s};

} // namespace

class tst_kehuA : public QObject
{
    Q_OBJECT

private slots:
    void loadListsEveryCustomerAndKeywordSortedOnce();
    void typingSearchesAtEveryChange();
    void percentIsTakenLiterally();
    void pictureListsEveryCustomerUnsorted();
    void keywordClickListsItsCustomersAndKeepsTheSearchText();
    void clickWritesTheMainBoxAndKeepsTheWindow();
    void doubleClickWritesAndCloses();
    void enterInTheListClosesAndWritesNothing();
    void enterInTheSearchTextMovesOn();
    void keywordAddedTwiceStoredOnceAndListedUnsorted();
    void keywordDeleteTakesEveryEqualRow();
};

void tst_kehuA::loadListsEveryCustomerAndKeywordSortedOnce()
{
    Fixture f;
    kehuA &w = f.open();
    QCOMPARE(w.windowTitle(), u"快速查找客户"_s);
    QCOMPARE(w.Label1->text(), u"客户名称"_s);
    QCOMPARE(w.Label2->text(), u"速查"_s);
    QCOMPARE(w.Command1->text(), u"增"_s);
    QCOMPARE(w.Command2->text(), u"删"_s);
    QCOMPARE(Fixture::customers(w), kAllSorted);
    QCOMPARE(Fixture::keywords(w), (QStringList{u"五金"_s, u"王"_s}));
}

void tst_kehuA::typingSearchesAtEveryChange()
{
    Fixture f;
    kehuA &w = f.open();
    // Real key events are sent, one character at a time, because the list has to follow each
    // change: 五 matches two names, 五金 only one.
    test::typeKeys(w.Text2, u"五"_s);
    QCOMPARE(Fixture::customers(w), (QStringList{u"五金店"_s, u"王五"_s}));
    test::typeKeys(w.Text2, u"金"_s);
    QCOMPARE(Fixture::customers(w), QStringList{u"五金店"_s});
    // Two Backspaces empty the box, and an empty search lists all names again.
    QTest::keyClick(w.Text2, Qt::Key_Backspace);
    QTest::keyClick(w.Text2, Qt::Key_Backspace);
    QCOMPARE(Fixture::customers(w), kAllSorted);
    QVERIFY(f.boxes.calls.isEmpty());
}

void tst_kehuA::percentIsTakenLiterally()
{
    Fixture f;
    kehuA &w = f.open();
    w.Text2->setText(u"%"_s);
    QCOMPARE(Fixture::customers(w), QStringList{u"50%公司"_s});
    test::execute(u"insert into guanjian2 (guanjian2) values ('_')"_s);
    // The keyword was inserted behind the window's back, so its list has to be read again before
    // the entry can be clicked.
    w.Adodc2->Refresh();
    QVERIFY(w.DataList2->clickItem(u"_"_s));
    // No seeded customer contains an underscore; read as a wildcard, it would have matched all of
    // them.
    QCOMPARE(Fixture::customers(w), QStringList{});
}

void tst_kehuA::pictureListsEveryCustomerUnsorted()
{
    Fixture f;
    kehuA &w = f.open();
    w.Text2->setText(u"五"_s);
    QTest::mouseClick(w.Image1, Qt::LeftButton);
    QStringList listed = Fixture::customers(w);
    QCOMPARE(listed.size(), 4);
    // The order is not promised here, so the names are sorted before they are compared. The count
    // of four above shows that the repeated name is still merged.
    listed.sort();
    QCOMPARE(listed, kAllSorted);
    QVERIFY(!w.Adodc1->RecordSource().contains(u"order"_s));
    // The picture drops the filter but leaves the typed text in the box.
    QCOMPARE(w.Text2->text(), u"五"_s);
}

void tst_kehuA::keywordClickListsItsCustomersAndKeepsTheSearchText()
{
    Fixture f;
    kehuA &w = f.open();
    w.Text2->setText(u"李"_s);
    QVERIFY(w.DataList2->clickItem(u"王"_s));
    // The keyword replaces the typed search instead of narrowing it: no name contains both 李 and
    // 王, so a combined search would be empty.
    QCOMPARE(Fixture::customers(w), QStringList{u"王五"_s});
    QCOMPARE(w.Text2->text(), u"李"_s);
    // Clicking a keyword does not copy it into the box used for adding and deleting keywords.
    QVERIFY(w.Text1->text().isEmpty());
}

void tst_kehuA::clickWritesTheMainBoxAndKeepsTheWindow()
{
    Fixture f;
    kehuA &w = f.open();
    QVERIFY(w.DataList1->clickItem(u"李四"_s));
    QCOMPARE(f.main->DataCombo1->Text(), u"李四"_s);
    QVERIFY(Forms::ifLoaded<kehuA>());
    QVERIFY(w.isVisible());
}

void tst_kehuA::doubleClickWritesAndCloses()
{
    Fixture f;
    kehuA &w = f.open();
    // Row 1 of the sorted list is 五金店. The position is computed while the window is shown, since
    // the click needs real coordinates in the list.
    const QModelIndex index = w.DataList1->model()->index(1, w.DataList1->modelColumn());
    const QPoint at = w.DataList1->visualRect(index).center();
    // A user's double click begins with a single click, and that first click is sent here as well.
    // Afterwards the window is unloaded, so w must not be used again.
    QTest::mouseClick(w.DataList1->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(w.DataList1->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(f.main->DataCombo1->Text(), u"五金店"_s);
    QVERIFY(!Forms::ifLoaded<kehuA>());
}

void tst_kehuA::enterInTheListClosesAndWritesNothing()
{
    Fixture f;
    kehuA &w = f.open();
    w.DataList1->setFocus();
    // Makes 李四 the current row without a click, so Enter alone is tested and the main box has to
    // keep its old text.
    w.DataList1->setCurrentIndex(w.DataList1->model()->index(2, w.DataList1->modelColumn()));
    QTest::keyClick(w.DataList1, Qt::Key_Return);
    QCOMPARE(f.main->DataCombo1->Text(), u"先前"_s);
    QVERIFY(!Forms::ifLoaded<kehuA>());

    kehuA &again = f.open();
    QCOMPARE(Fixture::customers(again), kAllSorted); // the search text went with the window
    QVERIFY(again.DataList1->clickItem(u"王五"_s));
    // The keypad Enter is a different key code from Return and has to close the window too. The
    // name in the main box comes from the click before it.
    QTest::keyClick(again.DataList1, Qt::Key_Enter);
    QCOMPARE(f.main->DataCombo1->Text(), u"王五"_s);
    QVERIFY(!Forms::ifLoaded<kehuA>());
}

void tst_kehuA::enterInTheSearchTextMovesOn()
{
    Fixture f;
    kehuA &w = f.open();
    // Focus is only reported for a widget in the active window, so the window has to be activated
    // before the focus can be checked.
    QApplication::setActiveWindow(&w);
    w.Text2->setFocus();
    w.Text2->setText(u"王"_s);
    QTest::keyClick(w.Text2, Qt::Key_Return);
    QCOMPARE(w.Text2->text(), u"王"_s);
    // The cast gives both sides the same pointer type, which QCOMPARE needs.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.DataList1));
    QVERIFY(Forms::ifLoaded<kehuA>());
}

void tst_kehuA::keywordAddedTwiceStoredOnceAndListedUnsorted()
{
    Fixture f;
    kehuA &w = f.open();
    w.Text1->setText(u"公司"_s);
    w.Command1->click();
    w.Command1->click();
    // The second click adds nothing, while the 王 seeded twice stays twice: adding checks the new
    // keyword and does not tidy the old ones.
    QCOMPARE(test::joinedRows(u"select guanjian2 as v from guanjian2 order by id"_s), u"王|五金|王|公司"_s);
    // After an add the list shows the stored rows as they are, repeats included.
    QCOMPARE(Fixture::keywords(w), (QStringList{u"王"_s, u"五金"_s, u"王"_s, u"公司"_s}));
    QCOMPARE(w.Text1->text(), u"公司"_s);
    QVERIFY(f.boxes.calls.isEmpty());

    w.Unload();
    // A newly loaded window sorts and merges again, so the four stored rows appear as three.
    QCOMPARE(Fixture::keywords(f.open()), (QStringList{u"五金"_s, u"公司"_s, u"王"_s}));
}

void tst_kehuA::keywordDeleteTakesEveryEqualRow()
{
    Fixture f;
    kehuA &w = f.open();
    w.Text1->setText(u"王"_s);
    w.Command2->click();
    // Both rows of 王 are gone after one click.
    QCOMPARE(Fixture::keywords(w), QStringList{u"五金"_s});
    // Deleting a keyword that is not stored changes nothing and shows no message.
    w.Text1->setText(u"没有"_s);
    w.Command2->click();
    QCOMPARE(Fixture::keywords(w), QStringList{u"五金"_s});
    QVERIFY(f.boxes.calls.isEmpty());
}

// These tests need real widgets, and so a full QApplication.
QTEST_MAIN(tst_kehuA)
#include "tst_kehuA.moc"
