#pragma once

#include "platform/forms.h"

#include <span>

class QPushButton;
class QVBoxLayout;

namespace jxc {

class Adodc;
class DataGrid;
class DataList;
class Label;
class TextBox;
struct GridColumnSpec;
struct RecordSource;

/// What the two price editors share: a grid of products edited in place, the two category
/// filters with their hidden codes, and "保存退出". Every close recomputes the stock values from
/// the costs, so a cost changed in the grid never leaves a stale value.
class PriceEditor : public Form
{
    Q_OBJECT

public:
    Label *Label1, *Label2; // heading and note
    Adodc *Adodc1;          // the products
    DataGrid *DataGrid1;
    Label *Label6, *Label3;
    Adodc *Adodc6, *Adodc2;
    DataList *DataList6;    // first-level categories
    DataList *DataList1;    // second-level categories
    TextBox *Text9, *Text1; // hidden: the chosen first- and second-level codes
    QPushButton *Command2;  // "保存退出"

    void DataList6_Click();
    void DataList1_Click();
    void Command2_Click();

protected:
    PriceEditor(const char *name, const QString &caption, const QString &heading, const QString &note,
                const QString &fields, std::span<const GridColumnSpec> columns);
    void Form_Load() override;
    void Form_Unload(int &Cancel) override;
    /// Where a window puts buttons of its own, before "保存退出".
    QVBoxLayout *buttons() const { return m_buttons; }
    void showProducts(const RecordSource &source);
    /// The grid's fields, id first for the write-back.
    QString fields() const { return m_fields; }

private:
    QString m_fields;
    QVBoxLayout *m_buttons;
};

} // namespace jxc
