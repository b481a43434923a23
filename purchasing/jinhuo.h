#pragma once

#include "common/stagedlines.h"
#include "platform/forms.h"

class QAction;
class QMenu;
class QMenuBar;
class QPushButton;

namespace jxc {

class Adodc;
class DataCombo;
class DataGrid;
class DataList;
class Label;
class TextBox;
enum class SlipKind;
enum class SlipLine;
struct PurchaseCriteria;
struct PurchaseEntry;

/// The purchasing window "进货管理": stages purchase, return-to-supplier and order slips in the
/// shared staging table and books them into the purchase ledger and the catalogue.
class jinhuo : public Form
{
    Q_OBJECT

public:
    jinhuo();

    // The menu bar, in its order; the two query menus open submenus.
    QMenuBar *menuBar;
    QAction *jinhuo0;   // "进货录入"
    QAction *tuihuo0;   // "退货录入"
    QMenu *chaxun0;     // "进货查询"
    QAction *riqi_0;    // "按进货日期查询"
    QAction *spmc_0;    // "按商品名称查询"
    QAction *ghs_0;     // "按供货单位查询"
    QAction *jhdh_0;    // "按进（退）货单号查询"
    QMenu *thcx_0;      // "退货查询"
    QAction *thrq_0;    // "按退货日期查询"
    QAction *thmc_0;    // "按商品名称查询"
    QAction *thdw_0;    // "按供货单位查询"
    QAction *felei;     // "商品分类"
    QAction *cg_0;      // "采购单"
    QAction *tuxiang_0; // "图像管理"

    // Data controls (record sources as designed; the handlers re-point some of them).
    Adodc *Adodc1, *Adodc2, *Adodc3, *Adodc4, *Adodc5, *Adodc6, *Adodc7, *Adodc8;

    // Headings.
    Label *Label29; // "进货管理"
    Label *Label22; // the notice line
    Label *Label3;  // today
    Label *Label1;  // the current entry or query

    // Entry row.
    Label *Label4, *Label5, *Label6, *Label7, *Label9, *Label14, *Label15, *Label8, *Label25, *Label24;
    TextBox *Text1;           // product code
    TextBox *Text8;           // product name and specification
    TextBox *Text7;           // unit
    TextBox *Text4;           // quantity
    TextBox *Text5;           // unit price
    TextBox *Text6;           // amount
    DataCombo *DataCombo5;    // supplier short name
    DataCombo *DataCombo1;    // slip date
    TextBox *Text10;          // category prefix of a new product
    TextBox *Text9;           // level-1 code filter
    TextBox *Text3;           // level-2 code
    Label *Label16, *Label17; // "库存数量" and the stock
    Label *Label21, *Label20; // "库存均价" and the average cost

    // Lists and the picture.
    Label *Label10, *Label13, *Label28, *Label12, *Label11;
    DataList *DataList1; // products
    DataList *DataList7; // level-1 categories
    DataList *DataList2; // level-2 categories
    DataList *DataList5; // units
    DataList *DataList6; // search keywords
    Label *Image5;

    // The slip.
    DataGrid *DataGrid1;
    Label *Label19, *Label18;
    TextBox *Text2; // total of the slip's amounts
    Label *Label30;
    TextBox *Text11; // PurchaseSlipNumber
    Label *Label31;
    TextBox *Text12; // slip number to query
    TextBox *TText1; // text buffer of the exports

    QPushButton *Command11; // add a purchase line
    QPushButton *Command12; // "&P 入库单确认"
    QPushButton *Command1;  // add a return-to-supplier line
    QPushButton *Command9;  // "退货单确认"
    QPushButton *Command3;  // add an order line
    QPushButton *Command8;  // "立即查询"
    QPushButton *Command6;  // "打 印"
    QPushButton *Command7;  // "输出数据"
    QPushButton *Command15; // "输出数据(图)"
    QPushButton *Command4;  // "单位信息"
    QPushButton *Command5;  // "新商品录入"
    QPushButton *Command2;  // "关 闭"

    // Refresh and the ways to the stock and sales windows.
    Label *Label23, *Label26, *Label27;
    Label *Picture2, *Picture3;

    /// 1 while a slip has staged lines that no commit has taken; kept across the window's
    /// unload and next load for the whole run.
    static inline int SlipOpen = 0;
    /// What the query, print and export buttons work on (10 after the load, 0 for a slip being
    /// staged, 8 for an order).
    int PurchaseMode = 0;
    /// 1 stops the live search of the name box.
    int SearchMute = 0;

    // Staging.
    void Command11_Click();
    void Command1_Click();
    void Command3_Click();
    void Text4_Change();
    void Text5_Change();
    void Text4_KeyPress(int &KeyAscii);
    void Text5_KeyPress(int &KeyAscii);
    void Text10_KeyPress(int &KeyAscii);
    void Text12_KeyPress(int &KeyAscii);
    void DataGrid1_AfterColEdit(qint64 id, const QString &field);
    void Command2_Click();

    // Booking the slip.
    void Command12_Click();
    void Command9_Click();
    void Text8_KeyDown(int &KeyCode, int Shift);

    // Entry menus: a purchase slip, a return-to-supplier slip, a purchase order.
    void jinhuo0_Click();
    void tuihuo0_Click();
    void cg_0_Click();
    // Query menus, each choosing its mode.
    void riqi_0_Click();
    void spmc_0_Click();
    void ghs_0_Click();
    void jhdh_0_Click();
    void thrq_0_Click();
    void thmc_0_Click();
    void thdw_0_Click();
    /// A query submenu opens.
    void chaxun0_Click();
    void thcx_0_Click();

    // Finding the product of the entry row.
    void Text8_Change();
    void Text8_MouseDown(int Button);
    void DataList1_Click();
    void DataList7_Click();
    void Text9_Change();
    void DataList2_Click();
    void DataList5_Click();
    void DataList6_Click();
    void Label20_Click();
    void Label23_Click();
    // The windows opened from here, and the ways to the stock and sales windows.
    void Command4_Click();
    void Command5_Click();
    void felei_Click();
    void Label11_DblClick();
    void tuxiang_0_Click();
    void Label26_Click();
    void Picture3_Click();
    void Label27_Click();
    void Picture2_Click();

    // Querying and printing what the mode names.
    void Command8_Click();
    void Command6_Click();
    // Exporting them to the spreadsheet program, without and with the products' pictures.
    void Command7_Click();
    void Command15_Click();

    /// The ids of the slip's rows as known here (some may have been discarded since).
    const QList<qint64> &slipIds() const { return m_slip.ids(); }

protected:
    void Form_Load() override;
    void Form_Unload(int &Cancel) override;

private:
    void buildControls();
    void buildMenus();
    void layOut();
    void wire();
    void wireLookup();
    /// Discards every staged line, unloads the window and shows the stock or the sales window.
    void leaveFor(bool stock);
    PurchaseEntry entryRow() const;
    /// Stages the entry row as a line of that kind; false (after saying why) when refused.
    bool stageEntry(SlipLine kind);
    void clearEntryRow();
    /// The grid and the total follow the slip's own lines.
    void showSlip();
    void showSlipTotal(Connection &db);
    void commitSlip(SlipKind kind);
    /// What the window shows after a booked slip; a database error here is said with what was booked.
    void afterCommit(SlipKind kind, const QString &number);
    void setGridEditable(bool editable);
    /// Another window emptied the staging table: the grid shows what is left of the slip.
    void slipDiscarded();

    struct EntryMenu;
    struct QueryMenu;
    void enterSlipKind(const EntryMenu &menu);
    void chooseQuery(const QueryMenu &menu);
    PurchaseCriteria criteria() const;
    void exportRows(bool withPictures);

    StagedLines m_slip;
    /// The number the slip shown was booked under, while it stays on the grid after its commit.
    QString m_bookedNumber;
    /// The grid shows a query's rows instead of the slip.
    bool m_gridShowsQuery = false;
    /// The live search is filling the name box: that change searches no more.
    bool m_searching = false;
    /// A pick in the product list is writing the name box, and fills the entry row itself after.
    bool m_picking = false;
    // Declared last: it goes first, before the controls its handler touches.
    StagingWatch m_stagingWatch{[this] { slipDiscarded(); }};
};

} // namespace jxc
