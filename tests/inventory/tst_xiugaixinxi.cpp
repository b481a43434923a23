/*
 * Checks the window that keeps the product keywords: how it opens from the main window, adds,
 * refuses a duplicate and deletes. A Fixture seeds the table with three rows, one keyword twice,
 * and the tests then type in DataCombo5 and press Command10 to add or Command11 to delete. Results
 * are read from two sides: the raw table rows, repeats included, and the entries the combo box
 * offers, where a repeat shows once.
 */
#include "app/dayin1.h"
#include "inventory/xiugaixinxi.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QPushButton>
#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// Returned already open, so a caller can chain one statement on it; the fixture's loop opens a
// connection for each row.
Connection opened()
{
    Connection db;
    db.Open();
    return db;
}

QString stored()
{
    return test::joinedRows(u"select guanjian as v from guanjian order by id"_s);
}

QStringList listed(xiugaixinxi &w)
{
    QStringList out;
    for (int i = 0; i < w.DataCombo5->count(); ++i)
        out << w.DataCombo5->itemText(i);
    return out;
}

struct Fixture
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;

    Fixture()
    {
        for (const QString &k : {u"扳手"_s, u"螺丝"_s, u"扳手"_s})
            opened().Execute(u"insert into guanjian (guanjian) values (?)"_s, {k});
    }
};

} // namespace

class tst_xiugaixinxi : public QObject
{
    Q_OBJECT

private slots:
    void opensBesideTheMainWindow();
    void addsAKeywordInOrder();
    void duplicateIsRefused_data();
    void duplicateIsRefused();
    void emptyTextIsAddedOnce();
    void deletes_data();
    void deletes();
};

void tst_xiugaixinxi::opensBesideTheMainWindow()
{
    Fixture f;
    QList<Form *> modal;
    // Records each window shown modally: the list staying empty shows that the double click opened
    // the window beside the main one, without blocking it.
    Forms::setModalHook([&](Form &w) { modal << &w; });
    Forms::get<dayin1>().Label31->DblClick();
    xiugaixinxi *w = Forms::ifLoaded<xiugaixinxi>();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(modal.isEmpty());
    QCOMPARE(w->windowTitle(), u"jxcdesk"_s);
    QCOMPARE(w->Label1->text(), u"商品关键字设定"_s);
    QCOMPARE(listed(*w), (QStringList{u"扳手"_s, u"螺丝"_s}));
    w->Command5->click();
    // Command5 unloads the window rather than hiding it, so no loaded instance is found any more.
    QVERIFY(!Forms::ifLoaded<xiugaixinxi>());
}

void tst_xiugaixinxi::addsAKeywordInOrder()
{
    Fixture f;
    xiugaixinxi &w = Forms::get<xiugaixinxi>();
    w.DataCombo5->setText(u"钳"_s);
    w.Command10->click();
    QVERIFY(f.boxes.calls.isEmpty());
    QCOMPARE(stored(), u"扳手|螺丝|扳手|钳"_s);
    QCOMPARE(listed(w), (QStringList{u"扳手"_s, u"螺丝"_s, u"钳"_s}));
    QCOMPARE(w.DataCombo5->Text(), u"钳"_s); // kept, as typed
}

void tst_xiugaixinxi::duplicateIsRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("after");
    QTest::newRow("exact") << u"螺丝"_s << true << u"扳手|螺丝|扳手"_s;
    // The comparison does not trim: 螺丝 with a trailing blank matches no row and is stored, blank
    // included, as a fourth row.
    QTest::newRow("with a blank is another") << u"螺丝 "_s << false << u"扳手|螺丝|扳手|螺丝 "_s;
}

void tst_xiugaixinxi::duplicateIsRefused()
{
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    QFETCH(QString, after);
    Fixture f;
    xiugaixinxi &w = Forms::get<xiugaixinxi>();
    w.DataCombo5->setText(typed);
    w.Command10->click();
    QCOMPARE(stored(), after);
    if (!refused) {
        QVERIFY(f.boxes.calls.isEmpty());
        QCOMPARE(w.DataCombo5->Text(), typed);
        return;
    }
    QCOMPARE(f.boxes.calls.size(), 1);
    QCOMPARE(f.boxes.calls.first().prompt, u"     已经有这个商品的类别！  "_s);
    QCOMPARE(f.boxes.calls.first().buttons, int(vbCritical));
    QCOMPARE(f.boxes.calls.first().title, u"提示"_s);
    // A refusal empties the box, whereas an accepted keyword stays in it as typed.
    QCOMPARE(w.DataCombo5->Text(), QString());
}

void tst_xiugaixinxi::emptyTextIsAddedOnce()
{
    Fixture f;
    xiugaixinxi &w = Forms::get<xiugaixinxi>();
    // Nothing is typed, so the first press stores an empty keyword; the second finds that row and
    // is refused.
    w.Command10->click();
    QVERIFY(f.boxes.calls.isEmpty());
    w.Command10->click();
    QCOMPARE(f.boxes.prompts(), QStringList{u"     已经有这个商品的类别！  "_s});
    // The trailing separator stands for the empty fourth row; a second empty row would add another
    // separator.
    QCOMPARE(stored(), u"扳手|螺丝|扳手|"_s);
}

void tst_xiugaixinxi::deletes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("listedAfter");
    // Deletion goes by text, not by a single row: both 扳手 rows go and only 螺丝 is left.
    QTest::newRow("every row of the keyword") << u"扳手"_s << u"螺丝"_s << QStringList{u"螺丝"_s};
    QTest::newRow("a text that is no keyword")
        << u"锤"_s << u"扳手|螺丝|扳手"_s << QStringList{u"扳手"_s, u"螺丝"_s};
}

void tst_xiugaixinxi::deletes()
{
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(QStringList, listedAfter);
    Fixture f;
    xiugaixinxi &w = Forms::get<xiugaixinxi>();
    w.DataCombo5->setText(typed);
    w.Command11->click();
    QVERIFY(f.boxes.calls.isEmpty());
    QCOMPARE(stored(), after);
    // The box is emptied even when the text matched no row, and no message tells the two cases
    // apart.
    QCOMPARE(w.DataCombo5->Text(), QString());
    QCOMPARE(listed(w), listedAfter);
}

QTEST_MAIN(tst_xiugaixinxi)
#include "tst_xiugaixinxi.moc"
