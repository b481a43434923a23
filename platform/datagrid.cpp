/*
 * Displays and edits the records of a data control in a table. GridModel stands between the view
 * and the RecordsetModel: it forwards the source's signals, formats what is shown and adds the
 * empty row for new records. An edit enters through GridModel::setData, which asks mayWrite,
 * writes with writeCell and then announces it with cellEdited. Column settings are kept in the
 * grid by field name, with DataGridColumn as a handle to them, and applyColumns lays them on the
 * header again after a reset. Database errors from edits and deletions end in report.
 */
#include "platform/datagrid.h"

#include "platform/msgbox.h"
#include "platform/numbertext.h"

#include <QHeaderView>
#include <QHideEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace jxc {

namespace {

// A cell of a column with a number format, as shown: a plain decimal number in that format.
QString formattedCell(const QString &text, const QString &format)
{
    // Accepts forms such as "12", "-3.5", "5." and ".5", with spaces around them. Text such as
    // "abc", "1,000" or "1e5", and empty text, is shown unchanged instead of being turned into a
    // number.
    static const QRegularExpression plain(QStringLiteral("^ *[-+]?(\\d+\\.?\\d*|\\.\\d+) *$"));
    if (!plain.match(text).hasMatch())
        return text;
    // A format of "0.00" becomes "####0.00" here.
    return Format(Val(text), QString(QStringLiteral("####") + format));
}

} // namespace

// The grid's view of its data control's rows: the same rows and columns, its own captions and
// editing rights, and with AllowAddNew an empty row after the last record (only once every
// record is read, so that records read later never land behind it).
class GridModel : public QAbstractTableModel
{
public:
    explicit GridModel(DataGrid *grid) : QAbstractTableModel(grid), m_grid(grid) {}

    void setSource(RecordsetModel *source);
    RecordsetModel *source() const { return m_source; }
    int records() const { return m_source ? m_source->rowCount() : 0; }
    // The new row sits right behind the last record: with 3 records it is row 3. Row numbers below
    // that are the same in the grid and in the source.
    bool isNewRow(int row) const { return m_newRow && row == records(); }
    void updateNewRow();
    void captionsChanged();
    int appendFromNewRow(const QString &table, int column, const QString &text);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    bool wantsNewRow() const;
    void sourceAboutToReset();
    void sourceReset();
    void sourceRowsAboutToBeInserted(const QModelIndex &parent, int first, int last);
    void sourceRowsInserted(const QModelIndex &parent, int first, int last);
    void sourceRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void sourceRowsRemoved();
    void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                           const QList<int> &roles);

    DataGrid *m_grid;
    QPointer<RecordsetModel> m_source;
    QList<QMetaObject::Connection> m_connections;
    // Whether rowCount includes the new row at present. It may change only inside a reset, inside
    // a begin/end pair for rows, or when the new row turns into a record.
    bool m_newRow = false;
    // Set while appendFromNewRow runs, to tell its insertion apart from records that are merely
    // being read.
    bool m_appending = false;
    bool m_converting = false; // the new row is becoming the record written from it
};

void GridModel::setSource(RecordsetModel *source)
{
    // The reset spans the whole exchange, so the views never look up rows while the old source is
    // half detached.
    beginResetModel();
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_source = source;
    if (source) {
        m_connections
            << connect(source, &QAbstractItemModel::modelAboutToBeReset, this, &GridModel::sourceAboutToReset)
            << connect(source, &QAbstractItemModel::modelReset, this, &GridModel::sourceReset)
            << connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
                       &GridModel::sourceRowsAboutToBeInserted)
            << connect(source, &QAbstractItemModel::rowsInserted, this, &GridModel::sourceRowsInserted)
            << connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                       &GridModel::sourceRowsAboutToBeRemoved)
            << connect(source, &QAbstractItemModel::rowsRemoved, this, &GridModel::sourceRowsRemoved)
            << connect(source, &QAbstractItemModel::dataChanged, this, &GridModel::sourceDataChanged)
            << connect(source, &QObject::destroyed, this, [this] { setSource(nullptr); });
    }
    // Worked out before endResetModel, because the views ask for the row count as soon as the
    // reset ends.
    m_newRow = wantsNewRow();
    endResetModel();
}

bool GridModel::wantsNewRow() const
{
    return m_grid->m_allowAddNew && m_source && !m_source->canFetchMore(QModelIndex());
}

// The source's reset is passed on in two halves, this one and sourceReset, so the views regard
// their indexes as invalid for as long as the source is changing.
void GridModel::sourceAboutToReset()
{
    beginResetModel();
}

void GridModel::sourceReset()
{
    m_newRow = wantsNewRow();
    endResetModel();
}

void GridModel::sourceRowsAboutToBeInserted(const QModelIndex &, int first, int last)
{
    // The record written from the new row takes the new row's place: the rows the views know
    // stay as many until the fresh new row is inserted after it (sourceRowsInserted).
    if (m_appending && m_newRow) {
        // With 3 records and the new row the views count 4 rows. After the append there are 4
        // records and no new row, still 4, so no insertion may be announced; updateNewRow then
        // adds row 4 and announces that one.
        m_converting = true;
        m_newRow = false;
        return;
    }
    beginInsertRows(QModelIndex(), first, last);
}

void GridModel::sourceRowsInserted(const QModelIndex &, int first, int last)
{
    if (m_converting) {
        m_converting = false;
        // The row kept its number but went from blank to a record, and its header from "*" to a
        // number, so the views are told to read both again.
        emit dataChanged(index(first, 0), index(last, columnCount() - 1));
        emit headerDataChanged(Qt::Vertical, first, last);
    } else {
        endInsertRows();
    }
    // Reading the last batch of records is what first allows the new row, and a converted new row
    // needs a successor; both cases are settled here, after the insertion is closed.
    updateNewRow();
}

void GridModel::sourceRowsAboutToBeRemoved(const QModelIndex &, int first, int last)
{
    beginRemoveRows(QModelIndex(), first, last);
}

void GridModel::sourceRowsRemoved()
{
    endRemoveRows();
}

void GridModel::sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                  const QList<int> &roles)
{
    emit dataChanged(index(topLeft.row(), topLeft.column()), index(bottomRight.row(), bottomRight.column()),
                     roles);
}

// Brings m_newRow in line with wantsNewRow and tells the views about the one row that comes or
// goes. Nothing happens when they already agree, so it can be called after any change.
void GridModel::updateNewRow()
{
    const bool wanted = wantsNewRow();
    if (wanted == m_newRow)
        return;
    // Right for both branches: records() leaves the new row out, so it is the position where that
    // row appears or from which it disappears.
    const int row = records();
    if (wanted) {
        beginInsertRows(QModelIndex(), row, row);
        m_newRow = true;
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), row, row);
        m_newRow = false;
        endRemoveRows();
    }
}

void GridModel::captionsChanged()
{
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int GridModel::appendFromNewRow(const QString &table, int column, const QString &text)
{
    m_appending = true;
    // The guard clears the flag even when appendRecord throws; left set, it would make the next
    // batch of records read look like a converted new row.
    const auto done = qScopeGuard([this] { m_appending = false; });
    return m_source->appendRecord(table, column, text);
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : records() + (m_newRow ? 1 : 0);
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_source ? 0 : m_source->columnCount();
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_source)
        return {};
    // The source has no such row and must not be asked for it. The edit role gives an empty
    // string, so an editor on it opens blank.
    if (isNewRow(index.row()))
        return role == Qt::EditRole ? QVariant(QString()) : QVariant();
    const QVariant value = m_source->data(m_source->index(index.row(), index.column()), role);
    // Formatting touches the display alone: an editor receives the stored value, not the rounded
    // or padded text.
    if (role != Qt::DisplayRole)
        return value;
    const auto setting = m_grid->settingOf(m_source->fieldName(index.column()));
    if (setting.numberFormat.isEmpty())
        return value;
    // An empty or blank value is shown as a formatted zero; the record itself keeps its empty
    // value.
    if (setting.emptyAsZero && Trim(value.toString()).isEmpty())
        return formattedCell(QStringLiteral("0"), setting.numberFormat);
    return formattedCell(value.toString(), setting.numberFormat);
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !m_source)
        return {};
    if (orientation == Qt::Vertical)
        return isNewRow(section) ? QVariant(QStringLiteral("*")) : QVariant(section + 1);
    const QString field = m_source->fieldName(section);
    const QString caption = m_grid->settingOf(field).caption;
    // A null caption means that none was set and the field name serves; an empty one that is not
    // null is shown as a blank header.
    return caption.isNull() ? field : caption;
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_grid->isEditable(index.row(), index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

// Stores what an editor commits. False means that nothing was written: the cell is not editable,
// BeforeColUpdate cancelled, or a DataError was reported.
bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !m_grid->isEditable(index.row(), index.column()))
        return false;
    qint64 id = 0;
    // The question is inside the try as well, since a BeforeColUpdate handler can itself throw a
    // DataError.
    try {
        if (!m_grid->mayWrite(index.row(), index.column(), value.toString()))
            return false;
        id = m_grid->writeCell(index.row(), index.column(), value.toString());
    } catch (const DataError &e) {
        m_grid->report(e);
        return false;
    }
    // An id of 0 means an empty text was entered in the new row: no record exists, so AfterColEdit
    // is not told. The edit still counts as accepted.
    if (id != 0)
        m_grid->cellEdited(id, index.column());
    return true;
}

bool GridModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_source && m_source->canFetchMore(parent);
}

// No insertion is announced here; the slots on the source's row signals do that when the records
// arrive.
void GridModel::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid() && m_source)
        m_source->fetchMore(parent);
}

// ---- DataGridColumn

QString DataGridColumn::NumberFormat() const
{
    return m_grid->settingOf(m_field).numberFormat;
}

void DataGridColumn::setNumberFormat(const QString &format)
{
    m_grid->setting(m_field).numberFormat = format;
    // The model's data is unchanged and no signal is sent, so the visible cells have to be
    // repainted by hand.
    m_grid->viewport()->update();
}

void DataGridColumn::setEmptyAsZero(bool zero)
{
    m_grid->setting(m_field).emptyAsZero = zero;
    m_grid->viewport()->update();
}

QString DataGridColumn::Caption() const
{
    const QString caption = m_grid->settingOf(m_field).caption;
    return caption.isNull() ? m_field : caption;
}

void DataGridColumn::setCaption(const QString &caption)
{
    // A null string is stored as an empty one, because null in the setting stands for "no caption
    // set" and would bring the field name back.
    m_grid->setting(m_field).caption = caption.isNull() ? QStringLiteral("") : caption;
    m_grid->m_model->captionsChanged();
}

int DataGridColumn::Width() const
{
    return m_grid->settingOf(m_field).width;
}

void DataGridColumn::setWidth(int twips)
{
    m_grid->setting(m_field).width = twips;
    m_grid->applyColumns();
}

QString DataGridColumn::WidestText() const
{
    return m_grid->settingOf(m_field).widest;
}

void DataGridColumn::setWidestText(const QString &text)
{
    m_grid->setting(m_field).widest = text;
    m_grid->applyColumns();
}

bool DataGridColumn::Locked() const
{
    return m_grid->settingOf(m_field).locked;
}

void DataGridColumn::setLocked(bool locked)
{
    // Needs no refresh: isEditable reads the setting anew whenever the view asks for a cell's
    // flags.
    m_grid->setting(m_field).locked = locked;
}

bool DataGridColumn::Visible() const
{
    // The id field counts as hidden in any spelling of its case, whatever setVisible was given;
    // applyColumns applies the same rule.
    return m_field.compare(QStringLiteral("id"), Qt::CaseInsensitive) != 0 &&
           m_grid->settingOf(m_field).visible;
}

void DataGridColumn::setVisible(bool visible)
{
    m_grid->setting(m_field).visible = visible;
    m_grid->applyColumns();
}

// Reads the field in the current row, as stored and without the number format. A missing field
// throws, whereas no current row or the new row gives an empty string.
QString DataGridColumn::Text() const
{
    const RecordsetModel *rows = m_grid->m_model->source();
    const int column = rows ? rows->fieldIndex(m_field) : -1;
    if (column < 0)
        throw DataError(QStringLiteral("数据库错误：没有字段 %1").arg(m_field));
    const int row = m_grid->Row();
    if (row < 0 || m_grid->m_model->isNewRow(row))
        return QString();
    return rows->value(row, column).toString();
}

void DataGridColumn::setText(const QString &text)
{
    const RecordsetModel *rows = m_grid->m_model->source();
    const int column = rows ? rows->fieldIndex(m_field) : -1;
    if (column < 0)
        throw DataError(QStringLiteral("数据库错误：没有字段 %1").arg(m_field));
    const int row = m_grid->Row();
    if (row < 0)
        throw DataError(QStringLiteral("数据库错误：表格没有当前行。"));
    // Goes straight to writeCell: locks and editing rights are not consulted, neither
    // BeforeColUpdate nor AfterColEdit runs, and a DataError reaches the caller. On the new row a
    // text that is not empty creates a record.
    m_grid->writeCell(row, column, text);
}

// ---- DataGrid

DataGrid::DataGrid(QWidget *parent) : QTableView(parent), m_model(new GridModel(this))
{
    setModel(m_model);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setWordWrap(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Connected after setModel, so the view has taken in the new columns before their widths and
    // visibility are set.
    connect(m_model, &QAbstractItemModel::modelReset, this, &DataGrid::applyColumns);
    applyEditing();
}

DataGrid::~DataGrid() = default;

void DataGrid::setDataSource(Adodc *source)
{
    m_source = source;
    m_model->setSource(source ? source->model() : nullptr);
}

void DataGrid::setAllowUpdate(bool allow)
{
    m_allowUpdate = allow;
    applyEditing();
}

void DataGrid::setAllowAddNew(bool allow)
{
    m_allowAddNew = allow;
    // The flag has to be set before these calls: applyEditing and, through wantsNewRow,
    // updateNewRow both read it.
    applyEditing();
    m_model->updateNewRow();
}

void DataGrid::applyEditing()
{
    // Either right opens the grid to editing as a whole; isEditable then decides for the single
    // cell.
    const bool editable = m_allowUpdate || m_allowAddNew;
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
    // A read-only grid picks whole rows; an editable one picks cells, rows by their header.
    setSelectionBehavior(editable ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
}

// Runs after a reset, after a change to a width, a widest text or the visibility, and after a font
// or style change. A column with a set width gets it back each time, even if the user has dragged
// it since.
void DataGrid::applyColumns()
{
    const RecordsetModel *rows = m_model->source();
    if (!rows)
        return;
    for (int c = 0; c < rows->columnCount(); ++c) {
        const QString field = rows->fieldName(c);
        const ColumnSetting s = settingOf(field);
        setColumnHidden(c, field.compare(QStringLiteral("id"), Qt::CaseInsensitive) == 0 || !s.visible);
        // An inch has 1440 twips: 1500 twips at 96 dpi give 1500 * 96 / 1440 = 100 pixels. A
        // negative width means none is set, and -1 leaves the column as it is.
        int pixels = s.width >= 0 ? qRound(s.width * logicalDpiX() / 1440.0) : -1;
        // The widest text acts as a lower bound: it can widen the set width but not narrow it, and
        // it applies even where no width is set.
        if (!s.widest.isEmpty())
            pixels = std::max(pixels, widthShowing(s.widest));
        if (pixels >= 0)
            setColumnWidth(c, pixels);
    }
}

int DataGrid::widthShowing(const QString &text) const
{
    // As the cell's delegate measures it, so the painted text has the room it asks for.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.text = text;
    option.features |= QStyleOptionViewItem::HasDisplay;
    const int cell = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).width();
    // The grid line takes one pixel of the column's width, so it is added to what the cell needs.
    return cell + (showGrid() ? 1 : 0);
}

bool DataGrid::isEditable(int row, int column) const
{
    const RecordsetModel *rows = m_model->source();
    if (!rows)
        return false;
    const QString field = rows->fieldName(column);
    if (field.isEmpty() || field.compare(QStringLiteral("id"), Qt::CaseInsensitive) == 0 ||
        settingOf(field).locked)
        return false;
    // The two rights are separate: with AllowAddNew alone the records stay read-only and just the
    // new row takes input.
    return m_model->isNewRow(row) ? m_allowAddNew : m_allowUpdate;
}

// Writes one cell and returns the id of its record, or 0 when nothing was written. Failures
// surface as DataError, which setData reports and DataGridColumn::setText passes on.
qint64 DataGrid::writeCell(int row, int column, const QString &text)
{
    RecordsetModel *rows = m_model->source();
    if (!rows)
        throw DataError(QStringLiteral("数据库错误：表格没有绑定数据控件。"));
    const int idColumn = rows->fieldIndex(QStringLiteral("id"));
    if (m_model->isNewRow(row)) {
        if (text.isEmpty()) // an untouched new row stays unwritten
            return 0;
        // The first cell to receive text creates the record. The new row has then become that
        // record, so further cells in it go through updateValue below.
        const int added = m_model->appendFromNewRow(m_table, column, text);
        return rows->value(added, idColumn).toLongLong();
    }
    rows->updateValue(m_table, row, column, text);
    return rows->value(row, idColumn).toLongLong();
}

bool DataGrid::mayWrite(int row, int column, const QString &text)
{
    RecordsetModel *rows = m_model->source();
    if (!BeforeColUpdate || !rows || m_model->isNewRow(row))
        return true;
    // Compared with the stored value, not the formatted one: leaving a cell that holds 5 and shows
    // "5.00" without typing asks no question. The write itself still takes place.
    if (rows->value(row, column).toString() == text)
        return true;
    // The handler refuses the edit by setting this to anything but 0.
    int cancel = 0;
    BeforeColUpdate(rows->value(row, rows->fieldIndex(QStringLiteral("id"))).toLongLong(),
                    rows->fieldName(column), text, cancel);
    return cancel == 0;
}

void DataGrid::cellEdited(qint64 id, int column)
{
    if (!AfterColEdit)
        return;
    // The record is already written by now, so an error in the handler is reported without undoing
    // the write or making setData fail.
    try {
        AfterColEdit(id, m_model->source()->fieldName(column));
    } catch (const DataError &e) {
        report(e);
    }
}

// Ends an open edit as if the cell were left. The commit runs through setData and must precede the
// close, which would drop the typed text. The editor closes even when the write is refused.
void DataGrid::EndEdit()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget *editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// Lists the model columns in view, which gives the numbering that Col, setCol and Columns(int)
// use. With the fields id, a and b and id hidden it is [1, 2], so column 0 means a.
QList<int> DataGrid::visibleColumns() const
{
    QList<int> columns;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (!isColumnHidden(c))
            columns << c;
    }
    return columns;
}

int DataGrid::Row() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void DataGrid::setRow(int row)
{
    // Records are read until the wanted row exists, which lets a caller go to a row the user has
    // not scrolled to yet. A row past the end leaves the current cell where it was.
    while (row >= m_model->rowCount() && m_model->canFetchMore(QModelIndex()))
        m_model->fetchMore(QModelIndex());
    const QList<int> columns = visibleColumns();
    if (row < 0 || row >= m_model->rowCount() || columns.isEmpty())
        return;
    const QModelIndex current = currentIndex();
    // The cursor stays in its column when that is visible; otherwise, or with no current cell, it
    // goes to the first visible one.
    const int column =
        current.isValid() && columns.contains(current.column()) ? current.column() : columns.first();
    setCurrentIndex(m_model->index(row, column));
}

int DataGrid::Col() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? int(visibleColumns().indexOf(current.column())) : -1;
}

void DataGrid::setCol(int col)
{
    const QList<int> columns = visibleColumns();
    if (col < 0 || col >= columns.size() || m_model->rowCount() == 0)
        return;
    // Without a current row the first row is taken, so choosing a column always yields a current
    // cell here.
    const int row = Row() < 0 ? 0 : Row();
    setCurrentIndex(m_model->index(row, columns.at(col)));
}

void DataGrid::setColumns(std::span<const GridColumnSpec> shown,
                          std::initializer_list<const char16_t *> hidden)
{
    for (const GridColumnSpec &c : shown) {
        DataGridColumn column = Columns(QString::fromUtf16(c.field));
        column.setCaption(QString::fromUtf16(c.caption));
        column.setWidth(c.twips);
        // A missing format or widest text leaves an earlier setting of that column in force.
        if (c.numberFormat)
            column.setNumberFormat(QString::fromUtf16(c.numberFormat));
        if (c.widest)
            column.setWidestText(QString::fromUtf16(c.widest));
    }
    for (const char16_t *field : hidden)
        Columns(QString::fromUtf16(field)).setVisible(false);
}

DataGridColumn DataGrid::Columns(int col)
{
    const QList<int> columns = visibleColumns();
    if (col < 0 || col >= columns.size())
        throw DataError(QStringLiteral("数据库错误：表格没有第 %1 列。").arg(col));
    // The handle keeps the field name rather than the position, so it still means the same field
    // after other columns are hidden or shown.
    return DataGridColumn(this, m_model->source()->fieldName(columns.at(col)));
}

void DataGrid::keyPressEvent(QKeyEvent *event)
{
    // While a cell is being edited, Delete must not remove records. Otherwise the key ends here,
    // even if nothing is deleted in the end.
    if (event->key() == Qt::Key_Delete && m_allowDelete && state() != QAbstractItemView::EditingState) {
        deleteSelectedRows();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DataGrid::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    // A widest text takes the room of the grid's new font or style.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        applyColumns();
}

void DataGrid::hideEvent(QHideEvent *event)
{
    // A window that closes while a cell is being edited writes that edit first, as leaving the
    // cell would (a minimized window, a spontaneous hide, keeps the edit open).
    if (!event->spontaneous())
        EndEdit();
    QTableView::hideEvent(event);
}

void DataGrid::deleteSelectedRows()
{
    RecordsetModel *rows = m_model->source();
    if (!rows || !selectionModel())
        return;
    QList<int> picked;
    // selectedRows reports a row only when it is selected across its columns, so a single picked
    // cell in an editable grid deletes nothing. The new row has no record and is left out.
    for (const QModelIndex &index : selectionModel()->selectedRows()) {
        if (!m_model->isNewRow(index.row()))
            picked << index.row();
    }
    if (picked.isEmpty())
        return;
    int Cancel = 0;
    // Asked once for the whole selection, and not at all when it holds no record.
    if (BeforeDelete)
        BeforeDelete(Cancel);
    if (Cancel != 0)
        return;
    try {
        // The rows go over in one call, as their numbers describe the model before the deletion;
        // deleting one by one would shift those that follow.
        rows->deleteRecords(m_table, picked);
    } catch (const DataError &e) {
        report(e);
        return;
    }
    if (AfterDelete)
        AfterDelete();
}

void DataGrid::report(const DataError &error)
{
    // An Error handler takes the place of the message box, so the user sees no box unless the
    // handler shows one.
    if (Error)
        Error(error);
    else
        MsgBox(error.text(), vbCritical);
}

} // namespace jxc
