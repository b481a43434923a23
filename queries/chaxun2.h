#pragma once

#include "common/exportsheet.h"
#include "common/stagedlines.h"
#include "platform/forms.h"
#include "queries/salesquery.h"

class QPushButton;

namespace jxc {

class Adodc;
class DataCombo;
class DataGrid;
class Label;

/// The sales query window: the query of the kind in QueryType over the committed lines, its
/// grid and total, the copy staged for the statement print, and the sheet of the export.
class chaxun2 : public Form
{
    Q_OBJECT

public:
    chaxun2();

    Label *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
    DataCombo *DataCombo1, *DataCombo2;
    Adodc *Adodc1, *Adodc2, *Adodc3;
    DataGrid *DataGrid1;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5;
    /// The sheet of the last query (the hidden text box of the export).
    SalesQuerySheet TText;

    /// The lines this window staged with its last query (its own rows of the staging table).
    const StagedLines &stagedLines() const { return m_staged; }

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void DataCombo1_Change();

protected:
    void Form_Load() override;
    void Form_Unload(int &Cancel) override;

private:
    /// The query of the kind in QueryType with what the lists hold now, shown as "查询" shows it.
    SalesQueryResult runQuery();
    void showColumns(const QStringList &fields, const QStringList &captions);

    StagedLines m_staged;
};

} // namespace jxc
