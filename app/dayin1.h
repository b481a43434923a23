#pragma once

#include "common/lineentrypanel.h"
#include "common/stagedlines.h"
#include "platform/forms.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QAction;

namespace jxc {

class Adodc;
class DataCombo;
class DataGrid;
class DataList;
class DocumentLineEntry;
class Label;
class TextBox;

/// The main sales window: one open document at a time, and the menus to every other window.
class dayin1 : public Form
{
    Q_OBJECT

public:
    dayin1();

    // Data controls (record sources as designed; other windows re-point some of them).
    Adodc *Adodc1, *Adodc2, *Adodc3, *Adodc4, *Adodc5, *Adodc6, *Adodc7, *Adodc8, *Adodc9, *Adodc10, *Adodc11;

    // Document head.
    Label *Label3;         // heading: the notice line
    Label *Label2;         // hidden: today's date
    DataCombo *DataCombo1; // customer
    DataCombo *DataCombo4; // shipper
    DataCombo *DataCombo6; // staff member credited
    TextBox *Text9;        // document number
    TextBox *Text8;        // document date
    QPushButton *Command7; // quick customer find
    QPushButton *Command9; // customer record

    // Document title options.
    QRadioButton *Option1, *Option2, *Option3, *Option4, *Option5;
    TextBox *Text25;

    // Lists and the picture.
    DataList *DataList7, *DataList2, *DataList1, *DataList6;
    Label *Label31; // "速查"
    Label *Image2;  // refresh tile
    Label *Image5;  // product picture

    // Entry row.
    TextBox *Text1;        // product code
    TextBox *Text18;       // name and specification
    TextBox *Text19;       // hidden: level-1 code
    DataCombo *DataCombo3; // unit
    Label *Label7;         // "数量"
    TextBox *Text4;        // quantity
    Label *Label9;         // "销售单价" (last-purchase toggle)
    TextBox *Text5;        // unit price
    TextBox *Text6;        // amount
    DataCombo *DataCombo5; // remark
    QPushButton *Command1; // add line
    Label *Label35;        // current stock
    QTextEdit *Text20;     // last purchase
    QTextEdit *Text21;     // low-stock note

    // Single-item discount and wholesale price.
    Label *Label13;
    QGroupBox *Frame2;
    Label *Label10;
    TextBox *Text11; // base price
    TextBox *Text12; // discount in tenths
    Label *Label19;  // "批"
    Label *Label36;  // "发价："
    TextBox *Text22; // wholesale price

    // Hidden working boxes.
    TextBox *Text23; // cost of the product being entered
    TextBox *Text13; // customer of the document's first line
    TextBox *Text14; // shipper of the document's first line
    TextBox *Text24; // profit of the staged lines
    TextBox *Text7;  // summary of the ledger row

    // Staged lines.
    DataGrid *DataGrid1;

    // Cash block.
    Label *Label17;
    TextBox *Text2; // total to collect
    Label *Label22; // "对合计进行优惠"
    QGroupBox *Frame3;
    TextBox *Text15; // discount on the total
    Label *Label25;
    TextBox *Text16; // cash tendered
    Label *Label27;
    TextBox *Text17; // change
    Label *Label18;
    TextBox *Text3; // amount received (hidden)
    Label *Label20;
    TextBox *Text10; // amount owed

    QPushButton *Command8;  // "收款确认"
    QPushButton *Command10; // "&P"
    QPushButton *command6;  // "取消开单"
    QPushButton *Command5;  // "删除确认"
    QPushButton *Command11; // "打印小票"
    QPushButton *Command2;  // "打印"

    // Openers of purchasing and stock.
    Label *Label24, *Label26;
    Label *Picture1, *Picture3;

    // Measuring labels: how wide the letterhead lines and a page title print.
    Label *Lab单位名称, *Lab地址, *Lab电话, *Lab表格类型;

    // Menu items by name.
    QMenuBar *menuBar;
    QAction *bf, *hf, *biaoge, *shuo;
    QAction *bianhao, *anri, *anyue, *annian, *spanri, *spanyue, *spannian, *khanri, *khanyue, *khannian,
        *danjuhao, *fhranri, *fhranyue, *fhrannian, *skranri, *skranye, *skrannian;
    QAction *qiankuanbiao, *kehuzhangdan0;
    QAction *buda, *baojia, *tui;
    QAction *xinjian, *xiaoshou, *bangong;
    QAction *dianhuab, *bianjia, *jisuanqi, *bang, *tuichu_0;

    // Finding and pricing the line being entered.
    DocumentLineEntry *LineEntry = nullptr;

    // Values of the window, not controls.
    QString LinesTotal = QStringLiteral("0");
    int LineDiscountOpen = 0;
    int LastSaleOpen = 0;

    /// The width in twips that the measuring label shows for its caption at its size.
    static double labelWidth(const Label *label);

    void tuichu_0_Click();

    // The open document: add, delete, cancel, pay.
    void Command1_Click();
    void DataGrid1_AfterDelete();
    void Command5_Click();
    void command6_Click();
    void Command8_Click();
    void Command10_Click();
    void Text16_KeyDown(int &KeyCode, int Shift);

    // Prints of the document just paid.
    void Command2_Click();
    void Command11_Click();
    /// The sale print page's clean-up: the grid follows the staging table; the entry boxes are
    /// cleared unless a new document has been begun since the payment.
    void afterSalePrint();

    // Openers: rights-guarded windows, the menus, the customer buttons, the last purchase.
    void Label24_Click();
    void Picture1_Click();
    void Label26_Click();
    void Picture3_Click();
    void Label36_DblClick();
    void Command7_Click();
    void Command9_Click();
    void Label31_DblClick();
    void Label9_Click();
    void jisuanqi_Click();
    /// The query menus: one item of the query family table (by its QueryType code).
    void queryItem_Click(int code);

    /// Another window emptied the staging table: a document whose lines are gone is reset.
    void documentDiscarded();
    /// The database file was replaced (a restore) by one with nothing staged: no document of the
    /// old file stays (the open one is reset as a cancel does, the sale just paid can no longer
    /// be printed from here, the last purchase shown closes), the lists read the new file and the
    /// number box shows its next number. Throws DataError when a read fails.
    void databaseReplaced();

    // The cash block.
    void Text2_Change();
    void Text3_Change();
    void Text15_Change();
    void Text16_Change();
    void Text15_KeyPress(int &KeyAscii);
    void Text3_KeyPress(int &KeyAscii);
    void Text16_KeyPress(int &KeyAscii);
    void Label22_Click();
    void Label13_Click();
    void Label19_Click();

    /// The ids of the rows this window staged for the open document (others' rows are not ours).
    const QList<qint64> &stagedIds() const { return m_staged.ids(); }
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    void Option5_Click();
    void Text25_Click();

    /// Ticks the option whose title is the given one (as a click does); other titles tick none.
    void selectTitleOption(const QString &title);

protected:
    void Form_Load() override;
    void Form_Unload(int &Cancel) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void layOut();
    void wireDocument();
    void wireMenus();
    /// Empties both staging tables before purchasing or stock opens.
    void clearStagingForOpener();
    /// The cancel's steps: no lines, no totals, the entry row and the cash block empty.
    void resetDocument();
    /// What the cancel and the payment both end with: no first line's customer and shipper, no
    /// cost or profit, the total's discount closed, the owed box and the received caption as at
    /// the start, no deleting in the grid. None of these has a change handler or is read by one;
    /// they go last, after every box whose handler could still write one (the name writes the cost).
    void closeDocument();
    /// Every line deleted: no lines and no totals; customer and shipper stay the document's.
    void emptyLines();
    /// The grid follows this window's own staged lines.
    void refreshGrid();
    /// The staged ids that are still in the staging table.
    QList<qint64> stagedIdsLeft();

    LineEntryPanel m_entry;
    StagedLines m_staged;
    // Declared last: it goes first, before the controls its handler touches.
    StagingWatch m_stagingWatch{[this] { documentDiscarded(); }};
};

} // namespace jxc
