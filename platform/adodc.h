#pragma once

#include "platform/ado.h"

#include <QAbstractTableModel>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <optional>

// The data control in place of the original's ADO Data Control: a record source on "shd" whose
// rows bound lists, combo boxes and grids show.
namespace jxc {

/// The rows of a data control's record source, read lazily: a refresh reads the first rows and
/// views read more as they scroll, so a result of a million rows costs no more than its first
/// screen. No statement stays open between reads (an open read would lock every other writer
/// out of the database): each read runs the statement again for the rows after those read. Every column of
/// the statement is a column of the model, `id` included; a Null value reads as an invalid QVariant. Writes
/// go by the row's `id` through a Connection of their own.
class RecordsetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit RecordsetModel(QObject *parent = nullptr);
    ~RecordsetModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    /// Runs the statement with its bound values and shows its first rows. Throws DataError when
    /// the statement fails; the rows shown before then stay.
    void setQuery(const QString &sql, const QVariantList &params);

    /// The number of rows of the result, also of those not yet read (a count over the same
    /// statement and values). Throws DataError when that count fails.
    qint64 recordCount() const;

    /// The position of a field by name, compared without regard to case; -1 when absent.
    int fieldIndex(const QString &name) const;
    QString fieldName(int column) const;
    /// A value as read (text, or an invalid QVariant for Null); invalid outside the rows read.
    QVariant value(int row, int column) const;

    /// Writes one value into `table` by the row's id and shows it. An unchanged value writes
    /// nothing. Throws DataError when the result has no `id`, the row is no longer in the table
    /// or the update fails.
    void updateValue(const QString &table, int row, int column, const QString &text);
    /// Whether a written value keeps every row's place in the result: the statement neither
    /// filters nor orders by a column that is written. Then a write leaves the rows not read yet
    /// unread; otherwise (the default) they are read first, so that later reads by place neither
    /// skip nor repeat a row.
    void setWritesKeepPlaces(bool keep) { m_writesKeepPlaces = keep; }
    /// Inserts a row into `table` with one value (the other columns Null) and appends it to the
    /// rows shown; gives its row. Throws DataError as updateValue does.
    int appendRecord(const QString &table, int column, const QString &text);
    /// Deletes the rows from `table` by their ids, all or none, and takes them out of the rows
    /// shown. Throws DataError when the result has no `id` or a deletion fails.
    void deleteRecords(const QString &table, QList<int> rows);

private:
    void readRows(int count);
    void readAll();
    int idColumn() const;
    QString checkedTable(const QString &table) const;

    QString m_sql;
    QVariantList m_params;
    QStringList m_fields;
    QList<QVariantList> m_rows;
    bool m_more = false; // rows may follow those read
    bool m_writesKeepPlaces = false;
    mutable std::optional<qint64> m_count;
};

/// A data control: a record source (statement and bound values) on the data source "shd".
/// Bound widgets follow it whenever it is refreshed. Nothing is read before the first Refresh.
class Adodc : public QObject
{
    Q_OBJECT

public:
    explicit Adodc(QObject *parent = nullptr);
    ~Adodc() override;

    /// Gives the control a new statement (SQLite SQL) and its bound values; Refresh runs it.
    void setRecordSource(const QString &sql, const QVariantList &params = {});
    void setRecordSource(const jxc::RecordSource &source) { setRecordSource(source.sql, source.params); }
    QString RecordSource() const { return m_sql; }
    QVariantList RecordSourceParameters() const { return m_params; }

    /// Runs the record source through a Connection; the bound widgets show the new rows.
    /// Throws DataError when the connection or the statement fails (the old rows stay).
    void Refresh();

    /// The number of rows of the last Refresh (0 before the first); throws DataError when the
    /// count fails.
    qint64 RecordCount() const;

    /// The rows that the bound widgets show.
    RecordsetModel *model() const { return m_model; }
    /// The first `most` values of a column as read (Null as empty text), and in *all whether
    /// they are every row of the last Refresh.
    QStringList firstValues(int column, int most, bool *all) const;

signals:
    /// After every successful Refresh.
    void refreshed();

private:
    QString m_sql;
    QVariantList m_params;
    RecordsetModel *m_model;
};

} // namespace jxc
