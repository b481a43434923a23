#pragma once

#include "platform/adodc.h"

#include <QHash>
#include <QPointer>
#include <QTableView>

#include <functional>
#include <initializer_list>
#include <span>

// The grid bound to a data control. Read-only unless a window allows changes; changes are
// written into one table of the database by the hidden `id` of each row.
namespace jxc {

class DataGrid;
class GridModel;

/// One column of a grid, by the name of its field. Caption, width, locking and visibility are
/// kept by name, so they may be set before the data control is refreshed and hold for every
/// later record source that has the field.
class DataGridColumn
{
public:
    QString DataField() const { return m_field; }

    /// The header text; the field name until a caption is set.
    QString Caption() const;
    void setCaption(const QString &caption);
    /// Width in twips (converted to pixels at the screen's resolution); -1 when not set.
    int Width() const;
    void setWidth(int twips);
    /// The column is made at least as wide as its cells need to show this text whole in the
    /// grid's font and style, so no figure up to it is cut to "…"; a wider width stays.
    QString WidestText() const;
    void setWidestText(const QString &text);
    /// A locked column takes no edits by the user (code may still write it with setText).
    bool Locked() const;
    void setLocked(bool locked);
    /// Hidden columns stay in the rows; `id` is always hidden.
    bool Visible() const;
    void setVisible(bool visible);
    /// How a cell that holds a plain decimal number is shown: "0.00" or "0.000" (that many
    /// decimals, rounded as Format rounds); other cells, and the stored text, stay as they are.
    /// Empty shows every cell as stored.
    QString NumberFormat() const;
    void setNumberFormat(const QString &format);
    /// With a number format: an empty or Null cell is shown as 0 in that format (the stored value
    /// stays as it is).
    void setEmptyAsZero(bool zero);

    /// The cell of the current row; "" for Null, without a current row or on the new row.
    /// Throws DataError when the result has no field of this name.
    QString Text() const;
    /// Writes the cell of the current row into the table at once (on the new row: inserts it).
    /// Throws DataError when there is no current row or the write fails.
    void setText(const QString &text);

private:
    friend class DataGrid;
    DataGridColumn(DataGrid *grid, const QString &field) : m_grid(grid), m_field(field) {}
    DataGrid *m_grid;
    QString m_field;
};

/// The widest figures the grids show whole, each as wide as the largest the program takes.
/// An amount of a sale, a return or the ledger (a document's total is at most 999999.99; a
/// repayment may settle several).
inline constexpr const char16_t *kWidestGridAmount = u"-9999999.99";
/// A quantity of a sale or a return: a line's amount stays within 999999.99 at a price of 0.01.
inline constexpr const char16_t *kWidestGridQuantity = u"-99999999";
/// A line's unit price where the grid shows three decimals: eight characters, as a line takes it.
inline constexpr const char16_t *kWidestGridPrice = u"99999999.000";
/// A stock quantity or value, a purchase line's figures (at most 9999999999.99), a customer's totals.
inline constexpr const char16_t *kWidestGridLargeAmount = u"-9999999999.99";
/// A stock as the commits write it (Str: 15 significant digits) at that size.
inline constexpr const char16_t *kWidestGridStock = u"-9999999999.99999";
/// A cost or a catalogue price, kept with three decimals, of that size.
inline constexpr const char16_t *kWidestGridCost = u"-9999999999.999";

/// One column as a window lays out its grid: the field, its header caption and its width in twips.
struct GridColumnSpec
{
    const char16_t *field;
    const char16_t *caption;
    int twips;
    const char16_t *numberFormat = nullptr; // as DataGridColumn::setNumberFormat; none by default
    const char16_t *widest = nullptr;       // as DataGridColumn::setWidestText; none by default
};

/// A grid bound to a data control, showing its rows in the statement's columns and order.
///
/// Writing back: with AllowUpdate a cell that the user has edited is written when the edit ends
/// (Enter, Tab, another cell, leaving the grid, or closing its window), at once, as one
/// "update <table> set <column> = ? where id = ?" of the table given by setUpdateTable; with
/// AllowAddNew an empty last row takes a new record, inserted when its first cell is written.
/// With AllowDelete the Delete key deletes the selected rows from the table by id (all or none),
/// between BeforeDelete (a non-zero Cancel keeps them) and AfterDelete. A write needs `id` in
/// the record source. A database error of the user's edit or deletion goes to Error (without an
/// Error handler, to a message box) and leaves the rows as they were; the calls from code throw
/// DataError instead.
class DataGrid : public QTableView
{
    Q_OBJECT

public:
    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

    /// Binds the grid to a data control (nullptr unbinds it).
    void setDataSource(Adodc *source);
    Adodc *DataSource() const { return m_source; }
    /// The table that edits, new rows and deletions are written into.
    void setUpdateTable(const QString &table) { m_table = table; }
    QString UpdateTable() const { return m_table; }

    void setAllowUpdate(bool allow);
    bool AllowUpdate() const { return m_allowUpdate; }
    void setAllowDelete(bool allow) { m_allowDelete = allow; }
    bool AllowDelete() const { return m_allowDelete; }
    void setAllowAddNew(bool allow);
    bool AllowAddNew() const { return m_allowAddNew; }

    /// The current row (0 is the first; the new row comes after the records); -1 when none.
    int Row() const;
    void setRow(int row);
    /// The current column among the visible columns (0 is the first shown); -1 when none.
    int Col() const;
    void setCol(int col);

    DataGridColumn Columns(const QString &field) { return DataGridColumn(this, field); }
    /// Gives each field of the table its caption and width, and hides the fields listed after it.
    /// Like every column setting, it holds by field name for the record sources to come.
    void setColumns(std::span<const GridColumnSpec> shown,
                    std::initializer_list<const char16_t *> hidden = {});
    /// A visible column by its place (as Col counts); throws DataError when there is none.
    DataGridColumn Columns(int col);

    /// Writes a cell edit that is still open, as leaving the cell would; nothing when none is.
    void EndEdit();

    /// Before the user's edit of a record's cell is written: the row's id, the field and the new
    /// text; a non-zero Cancel keeps the stored value.
    std::function<void(qint64 id, const QString &field, const QString &text, int &Cancel)> BeforeColUpdate;
    std::function<void(int &Cancel)> BeforeDelete;
    std::function<void()> AfterDelete;
    std::function<void(const DataError &error)> Error;
    /// After the user's edit of a cell has been written (an unchanged value included), also the
    /// first cell of a new row, which makes its record: the row's id and the field. The edited
    /// row is the current row, so the handler may write its other cells with Columns().setText.
    std::function<void(qint64 id, const QString &field)> AfterColEdit;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class DataGridColumn;
    friend class GridModel;

    struct ColumnSetting
    {
        QString caption;
        int width = -1;
        QString widest;
        bool locked = false;
        bool visible = true;
        QString numberFormat;
        bool emptyAsZero = false;
    };
    ColumnSetting &setting(const QString &field) { return m_settings[field.toLower()]; }
    ColumnSetting settingOf(const QString &field) const { return m_settings.value(field.toLower()); }
    QList<int> visibleColumns() const;
    void applyColumns();
    /// The pixels a cell of this grid needs to show the text whole, its grid line included.
    int widthShowing(const QString &text) const;
    void applyEditing();
    bool isEditable(int row, int column) const;
    /// False when BeforeColUpdate cancels the user's edit of a record's cell.
    bool mayWrite(int row, int column, const QString &text);
    /// Gives the id of the row written, 0 when nothing was (an untouched new row).
    qint64 writeCell(int row, int column, const QString &text);
    void cellEdited(qint64 id, int column);
    void deleteSelectedRows();
    void report(const DataError &error);

    QPointer<Adodc> m_source;
    GridModel *m_model;
    QString m_table;
    bool m_allowUpdate = false;
    bool m_allowDelete = false;
    bool m_allowAddNew = false;
    QHash<QString, ColumnSetting> m_settings;
};

} // namespace jxc
