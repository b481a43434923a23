/*
 * Seeds the program's globals, two stocked products and optional ledger rows, then loads the
 * purchasing window over them and drives it through its own boxes and buttons. The seeding comes
 * before the window is created, so its load already reads that data. Helpers fill in the entry and
 * click an add button, or type into the slip's grid. The free functions reach the database over
 * connections of their own, so a test can compare what the window shows with what is stored.
 */
#pragma once

// The purchasing window on a fresh program folder, for the tests of its parts.
#include "common/module1.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/beep.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/datagrid.h"
#include "platform/forms.h"
#include "purchasing/jinhuo.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace jxc::test::purchasing {

using namespace Qt::StringLiterals;

// Works on a connection of its own, behind the back of an open window, which is how tests seed
// rows or change them under it.
inline void exec(const QString &sql, const QVariantList &params = {})
{
    Connection db;
    db.Open();
    db.Execute(sql, params);
}

// Gives the first field of the first row only. A query without rows yields a marker text, so a
// missing row and an empty value compare differently.
inline QString one(const QString &sql, const QVariantList &params = {})
{
    Connection db;
    db.Open();
    Recordset rs = db.Query(sql, params);
    return rs.Eof() ? u"<none>"_s : rs.Text(rs.FieldNames().first());
}

// Reads from the model behind a grid or list, top to bottom, so a comparison also pins the order
// of the rows.
inline QStringList column(Adodc *adodc, const QString &field)
{
    QStringList out;
    const int c = adodc->model()->fieldIndex(field);
    for (int r = 0; r < adodc->model()->rowCount(); ++r)
        out << adodc->model()->value(r, c).toString();
    return out;
}

/// A booked line of the ledger, as the commits write it.
inline void ledgerLine(const QString &b, const QString &name, const QString &quantity, const QString &price,
                       const QString &amount, const QString &supplier, const QString &date,
                       const QString &code = u"10010007"_s)
{
    exec(u"insert into jinhuo (b, bianma, pinming, danwei, shuliang, danjia, jine, beizhu, shijian, "
         "jingshouren) values (?, ?, ?, '把', ?, ?, ?, ?, ?, '李会计')"_s,
         {b, code, name, quantity, price, amount, supplier, date});
}

// Members are destroyed in reverse order, so the program folder, declared first, outlives the
// sandbox and the message recorder.
struct Fixture
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    int beeps = 0;
    BeepHook oldBeep;
    jinhuo *w = nullptr;

    explicit Fixture(const QStringList &ledger = {})
    {
        // These are static and would carry over from one test to the next. CurrentUserKey equals
        // ManagerGrant here, which lets the bookings through.
        jinhuo::SlipOpen = 0;
        Module1::TodayText = u"2026-12-15"_s;
        Module1::NoticeLine = u"本店通知"_s;
        Module1::CurrentUserName = u"李会计"_s;
        Module1::CurrentUserKey = Module1::ManagerGrant = u"li88pw"_s;
        Module1::HeaderLine1 = u"广州五金店"_s;
        Module1::TitleWidth = u"2000"_s; // what the main window's load measured
        exec(u"insert into pinming (bianma, pinming, danwei, shuliang, jinhuojia, jine) values "
             "('10010007', '锤子', '把', '10', '5', '50'), ('10010003', '钳子', '把', '10', '5', '50')"_s);
        // A number ending in 1 becomes a return, the others purchases: 000041 gets the return
        // remark, 000040 the bare supplier.
        for (const QString &b : ledger)
            exec(u"insert into jinhuo (b, pinming, beizhu) values (?, '锤子', ?)"_s,
                 {b, b.endsWith(u'1') ? u"退货给： 永兴五金"_s : u"永兴五金"_s});
        oldBeep = setBeepHook([this] { ++beeps; });
        w = &Forms::get<jinhuo>();
    }
    ~Fixture()
    {
        setBeepHook(oldBeep);
        jinhuo::SlipOpen = 0;
    }

    // The amount box is left out because it follows quantity and price. Under the prefix 1001 a
    // new name gets the code after the highest one, 10010008 on the seeded stock.
    void fill(const QString &name, const QString &quantity, const QString &price, const QString &supplier,
              const QString &prefix = u"1001"_s)
    {
        w->Text8->setText(name);
        w->Text7->setText(u"个"_s);
        w->Text4->setText(quantity);
        w->Text5->setText(price);
        w->DataCombo5->setText(supplier);
        w->Text10->setText(prefix);
    }
    void purchase(const QString &name, const QString &quantity = u"2"_s, const QString &price = u"12.5"_s)
    {
        fill(name, quantity, price, u"永兴五金"_s);
        w->Command11->click();
    }
    // What the return entry menu leaves: the return buttons instead of the purchase ones.
    void returnEntry()
    {
        w->Label1->setText(u"库存退货录入"_s);
        w->Command11->hide();
        w->Command12->hide();
        w->Command1->show();
        w->Command1->setEnabled(true);
        w->Command9->show();
        w->Command9->setEnabled(true);
    }
    // The quantity is given positive and staged negative: 6 at the fixed price of 6 puts -36.00 on
    // the slip. The prefix stays empty, as a returned product already has its code.
    void giveBack(const QString &name, const QString &quantity)
    {
        fill(name, quantity, u"6"_s, u"永兴五金"_s, QString());
        w->Command1->click();
    }
    // Opens the editor of a cell of the slip's grid, as a click into it does.
    QLineEdit *openCell(int row, const QString &field)
    {
        DataGrid *grid = w->DataGrid1;
        const QModelIndex index = grid->model()->index(row, w->Adodc3->model()->fieldIndex(field));
        grid->setCurrentIndex(index);
        grid->edit(index);
        // Visibility is asked relative to the grid, so this works while the window itself is not
        // shown. Without a visible line edit the result is null.
        QLineEdit *editor = nullptr;
        for (QLineEdit *e : grid->viewport()->findChildren<QLineEdit *>())
            if (e->isVisibleTo(grid))
                editor = e;
        return editor;
    }
    // Types into a cell of the slip's grid and ends the edit with Enter.
    void editCell(int row, const QString &field, const QString &text)
    {
        QLineEdit *editor = openCell(row, field);
        QVERIFY(editor);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        // Qt's item delegates commit an Enter from the event queue, so the events must run before
        // a test looks at the stored value.
        QCoreApplication::processEvents();
    }
};

} // namespace jxc::test::purchasing
