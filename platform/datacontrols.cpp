/*
 * Shows one field of a data control's rows in a list or a combo box by handing Qt's view the
 * control's RecordsetModel and choosing the column to display. The list takes its text from the
 * view's selection. The combo keeps its own copy in m_text, because Qt rewrites the edit field
 * when the model changes: beginListUpdate and endListUpdate bracket such changes, edit signals in
 * between are ignored, and at the end m_text is put back. Lookups by row or by text read further
 * records as they need them.
 */
#include "platform/datacontrols.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QStandardItemModel>

namespace jxc {

namespace {

// Reads rows of a lazily read model until `row` is read or the result has no more.
bool ensureRow(QAbstractItemModel *model, int row)
{
    // rowCount covers just the records read so far, so a row beyond it may still exist. A negative
    // row skips the loop and gives false.
    while (row >= model->rowCount() && model->canFetchMore(QModelIndex()))
        model->fetchMore(QModelIndex());
    return row >= 0 && row < model->rowCount();
}

int findRow(QAbstractItemModel *model, int column, const QString &text)
{
    // Rows are read as the search moves on: a match near the top leaves the rest unread, a text
    // that is absent reads the result to its end. The comparison is exact, case included.
    for (int row = 0; ensureRow(model, row); ++row) {
        if (model->index(row, column).data().toString() == text)
            return row;
    }
    return -1;
}

int listColumn(const Adodc *source, const QString &field)
{
    if (!source)
        return 0;
    const int column = source->model()->fieldIndex(field);
    return column < 0 ? 0 : column;
}

} // namespace

// ---- DataList

DataList::DataList(QWidget *parent) : QListView(parent)
{
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QAbstractItemView::clicked, this, [this] {
        if (Click)
            Click();
    });
}

void DataList::setRowSource(Adodc *source)
{
    disconnect(m_resetConnection);
    m_source = source;
    setModel(source ? source->model() : nullptr);
    // Connected after setModel, so the view has handled the reset before the column is looked up
    // again; the field may sit at another position in the new result.
    if (source)
        m_resetConnection =
            connect(source->model(), &QAbstractItemModel::modelReset, this, &DataList::showListField);
    showListField();
}

void DataList::setListField(const QString &field)
{
    m_listField = field;
    showListField();
}

void DataList::showListField()
{
    if (m_source)
        setModelColumn(listColumn(m_source, m_listField));
}

QString DataList::Text() const
{
    if (!m_source || !selectionModel())
        return QString();
    const QModelIndexList picked = selectionModel()->selectedIndexes();
    if (picked.isEmpty())
        return QString();
    return model()->index(picked.first().row(), modelColumn()).data().toString();
}

bool DataList::clickItem(int index)
{
    if (!isEnabled() || !m_source || !ensureRow(model(), index))
        return false;
    // setCurrentIndex selects the entry without emitting clicked, so Click is called by hand
    // below, once Text() already gives the new entry.
    const QModelIndex entry = model()->index(index, modelColumn());
    setCurrentIndex(entry);
    scrollTo(entry);
    if (Click)
        Click();
    return true;
}

bool DataList::clickItem(const QString &text)
{
    if (!isEnabled() || !m_source)
        return false;
    const int row = findRow(model(), modelColumn(), text);
    return row >= 0 && clickItem(row);
}

// ---- DataCombo

DataCombo::DataCombo(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr); // the typed text is the text: no completion behind the user's back
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(6);
    // Leaving the box with a text that equals an entry is no pick of that entry.
    disconnect(lineEdit(), &QLineEdit::editingFinished, nullptr, nullptr);
    connect(lineEdit(), &QLineEdit::textChanged, this, &DataCombo::textEdited);
    // Setting the edit's text runs textEdited and with it Change, so Click comes second and finds
    // Text() up to date.
    connect(this, &QComboBox::activated, this, [this](int index) {
        const QString entry = itemText(index);
        if (lineEdit()->text() != entry)
            lineEdit()->setText(entry);
        if (Click)
            Click();
    });
}

void DataCombo::setRowSource(Adodc *source)
{
    if (source == m_source)
        return;
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_source = source;
    RecordsetModel *rows = source ? source->model() : nullptr;

    // The box reacts to a changing model by changing its text; our slots run around its own
    // (slots run in the order they were connected) and undo that.
    const auto around = [this, rows](void (DataCombo::*slot)()) {
        // Both the announcing and the closing signals are covered, as the box may touch its text
        // at either. On modelReset the count goes from 0 to 1, the box reacts, showListField picks
        // the column, and the count falls back to 0, which restores the text.
        m_connections << connect(rows, &QAbstractItemModel::modelAboutToBeReset, this, slot)
                      << connect(rows, &QAbstractItemModel::modelReset, this, slot)
                      << connect(rows, &QAbstractItemModel::rowsAboutToBeInserted, this, slot)
                      << connect(rows, &QAbstractItemModel::rowsInserted, this, slot)
                      << connect(rows, &QAbstractItemModel::rowsAboutToBeRemoved, this, slot)
                      << connect(rows, &QAbstractItemModel::rowsRemoved, this, slot)
                      << connect(rows, &QAbstractItemModel::dataChanged, this, slot)
                      << connect(rows, &QAbstractItemModel::layoutAboutToBeChanged, this, slot)
                      << connect(rows, &QAbstractItemModel::layoutChanged, this, slot);
    };
    // This outer bracket holds the count above 0 during the whole switch, so the text is restored
    // once, by the closing endListUpdate.
    beginListUpdate();
    // Has to come before setModel, which connects the box's own slots. Connected later, the box's
    // changes to the text would pass for edits and run Change.
    if (rows)
        around(&DataCombo::beginListUpdate);
    if (rows)
        setModel(rows);
    else
        setModel(new QStandardItemModel(this)); // the box deletes the model it owned before
    if (rows) {
        // Placed ahead of the endListUpdate slots, so that a change of column still falls inside
        // the bracket.
        m_connections << connect(rows, &QAbstractItemModel::modelReset, this, &DataCombo::showListField);
        around(&DataCombo::endListUpdate);
    }
    showListField();
    endListUpdate();
}

void DataCombo::setListField(const QString &field)
{
    m_listField = field;
    beginListUpdate();
    showListField();
    endListUpdate();
}

void DataCombo::showListField()
{
    if (m_source)
        setModelColumn(listColumn(m_source, m_listField));
}

void DataCombo::beginListUpdate()
{
    // Brackets can nest; the cursor is saved by the outermost one, before anything has moved it.
    if (m_listUpdates++ == 0)
        m_cursorBefore = lineEdit()->cursorPosition();
}

void DataCombo::endListUpdate()
{
    if (--m_listUpdates > 0)
        return;
    // With both senders blocked the repair stays silent: seen from outside the text has not
    // changed, so Change must not run.
    const QSignalBlocker blockBox(this);
    const QSignalBlocker blockEdit(lineEdit());
    // Dropping the current entry can empty the edit field, so this comes before the text is put
    // back.
    if (currentIndex() != -1)
        setCurrentIndex(-1);
    if (lineEdit()->text() != m_text) {
        lineEdit()->setText(m_text);
        lineEdit()->setCursorPosition(m_cursorBefore);
    }
}

void DataCombo::textEdited(const QString &text)
{
    if (m_listUpdates > 0 || text == m_text)
        return;
    m_text = text;
    if (Change)
        Change();
}

void DataCombo::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    lineEdit()->setText(text); // textEdited sees no change: m_text holds it already
    if (Change)
        Change();
}

void DataCombo::setListOnly(bool listOnly)
{
    lineEdit()->setReadOnly(listOnly);
}

bool DataCombo::isListOnly() const
{
    return lineEdit()->isReadOnly();
}

bool DataCombo::clickItem(int index)
{
    if (!isEnabled() || !m_source || !ensureRow(model(), index))
        return false;
    setCurrentIndex(index);
    // The handler connected in the constructor answers this signal: it brings the edit to the
    // entry's text if needed and runs Click.
    emit activated(index);
    return true;
}

bool DataCombo::clickItem(const QString &text)
{
    if (!isEnabled() || !m_source)
        return false;
    const int row = findRow(model(), modelColumn(), text);
    return row >= 0 && clickItem(row);
}

} // namespace jxc
