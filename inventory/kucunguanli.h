#pragma once

#include "common/stagedlines.h"
#include "platform/forms.h"

#include <QList>

#include <optional>

class QAction;
class QMenu;
class QMenuBar;
class QPushButton;

namespace jxc {

class Adodc;
class Connection;
class DataCombo;
class DataGrid;
class DataList;
class Label;
class TextBox;
struct StockCriteria;
struct StockList;
struct StockListRow;

/// The stock window "库存管理": the stock of the catalogue, of one product, a category or a
/// supplier with its value; the ways to purchasing, sales and the administrator hub.
class kucunguanli : public Form
{
    Q_OBJECT

public:
    kucunguanli();

    // Data controls of its own: the lists, and the grids' rows (Adodc3).
    Adodc *Adodc1, *Adodc6, *Adodc2, *Adodc8, *Adodc4, *Adodc3;

    QMenuBar *menuBar;
    QMenu *kucunyujing_0, *sangxiashezhi_0, *kccx;
    QAction *flsz_0, *spmsz_0, *chaoshangxianbaogao_0, *chaoxianbaogao_0;
    QAction *spfl_0, *spfl_1, *dgsp_0, *bianma_0, *ghdw_0, *quanku_0, *guanliyuan;

    Label *Label1;          // title
    Label *Label14;         // subtitle
    Label *Label22;         // the notice line
    Label *Label2, *Label3; // "时间：" and today
    Label *Label9;          // "查询："
    TextBox *Text1;         // the criterion
    QPushButton *Command1;  // "立即查询"
    Label *Label13;
    TextBox *Text9; // first-level code
    Label *Label10;
    TextBox *Text3; // part of a product name
    Label *Label5, *Label17, *Label7, *Label6, *Label23;
    DataList *DataList7;   // first-level categories
    DataList *DataList2;   // second-level categories
    DataList *DataList1;   // product names
    DataList *DataList6;   // search keywords
    DataCombo *DataCombo1; // supplier
    Label *Image5;
    DataGrid *DataGrid1; // the stock list
    DataGrid *DataGrid2; // the alert levels
    Label *Label4, *Label15;
    TextBox *Text2;                                          // total stock value
    QPushButton *Command13, *command6, *Command7, *Command8; // modes 7, 5, 8, 4
    QPushButton *Command5;                                   // "打印"
    QPushButton *Command4;                                   // "输出数据"
    QPushButton *Command12;                                  // "输出数据(图)"
    TextBox *TText1;                                         // text buffer of the exports
    QPushButton *Command2;                                   // "保存退出"
    QPushButton *Command3;                                   // "关闭"
    Label *Label24, *Label25, *Label26;
    Label *Picture1, *Picture2;

    /// The query or alert-level view chosen; 0 after every load.
    int StockMode = 0;

    /// The rows this window staged for its last supplier valuation (some may be gone since).
    const StagedLines &valuationLines() const { return m_valuation; }

    // Query modes.
    void quanku_0_Click();
    void dgsp_0_Click();
    void spfl_0_Click();
    void bianma_0_Click();
    void ghdw_0_Click();
    void Command13_Click();
    void spfl_1_Click();
    void kccx_Click();

    // The alert levels.
    void flsz_0_Click();
    void spmsz_0_Click();
    void chaoshangxianbaogao_0_Click();
    void chaoxianbaogao_0_Click();

    // The print and the exports.
    void Command5_Click();
    void Command4_Click();
    void Command12_Click();

    // The queries and the lists.
    void Command1_Click();
    void DataList7_Click();
    void DataList2_Click();
    void DataList1_Click();
    void DataList6_Click();
    void Text9_Change();
    void Text3_Change();
    void Text1_Click();
    void Label23_Click();

    // The ways out.
    void Label24_Click();
    void Picture1_Click();
    void Label25_Click();
    void Picture2_Click();
    void Command2_Click();
    void Command3_Click();
    void guanliyuan_Click();
    void Label6_DblClick();

protected:
    void Form_Load() override;
    void Form_Unload(int &Cancel) override;

private:
    struct ModeChoice;
    struct LevelView;
    void buildControls();
    void buildMenus();
    void layOut();
    void wire();
    void chooseMode(const ModeChoice &choice);
    void showLevels(const LevelView &view);
    StockCriteria criteria() const;
    void exportStock(bool withPictures);
    /// The rows of the mode for the print and the exports; a supplier valuation is staged anew
    /// and the grid, when it showed the one before, shows the new one.
    std::optional<QList<StockListRow>> stockRows(Connection &db, bool byCode);
    /// The stock list and its total, the grid shown in place of the alert levels.
    void showStock(const StockList &list);
    void showQueryControls();
    /// Gives a data control a new record source and reads it; false on a database error.
    static bool repoint(Adodc *adodc, const RecordSource &source);
    void discardStagingTables();

    StagedLines m_valuation;
};

} // namespace jxc
