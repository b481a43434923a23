/*
 * Shows the result of an SQL statement as a table model that holds the rows read so far, and
 * writes cells, new rows and deletions back by id. setQuery fills the model; views then call
 * canFetchMore and fetchMore, which lead to readRows, where the statement runs again behind a
 * limit and an offset. m_more steers the reads, the count and the writes alike. Writes change the
 * database first and the rows held afterwards, so a failed write leaves the shown values as they
 * were. The data control at the end keeps a statement and hands it to its model at Refresh.
 */
#include "platform/adodc.h"

#include <QRegularExpression>

#include <algorithm>

namespace jxc {

namespace {

// Rows read at a refresh and at each further read of a view: a few screens.
constexpr int ChunkRows = 256;

// Doubles each quote inside the name before wrapping it, so a field a"b becomes "a""b" and stays
// one identifier.
QString quotedName(const QString &name)
{
    QString inner = name;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

// Reads up to `max` rows; the record set then stands on the first row not read.
QList<QVariantList> takeRows(Recordset &rs, int fieldCount, int max)
{
    QList<QVariantList> rows;
    for (; !rs.Eof() && rows.size() < max; rs.MoveNext()) {
        QVariantList row;
        row.reserve(fieldCount);
        for (int i = 0; i < fieldCount; ++i)
            row << rs.Fields(i);
        rows << row;
    }
    return rows;
}

// The statement as the inner part of another: without a trailing semicolon, and on lines of
// its own, so that a trailing "--" comment cannot swallow what follows it.
QString inner(const QString &sql)
{
    QString s = sql.trimmed();
    // Trims again after each semicolon, so "select 1 ; ;" ends as "select 1".
    while (s.endsWith(u';'))
        s = s.chopped(1).trimmed();
    return QStringLiteral("(\n") + s + QStringLiteral("\n)");
}

} // namespace

RecordsetModel::RecordsetModel(QObject *parent) : QAbstractTableModel(parent) {}

RecordsetModel::~RecordsetModel() = default;

int RecordsetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RecordsetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant RecordsetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_fields.size())
        return {};
    const QVariant &v = m_rows.at(index.row()).at(index.column());
    if (role == Qt::DisplayRole)
        return v;
    if (role == Qt::EditRole)
        return v.toString(); // an editor of text also for a Null cell
    return {};
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_fields.size())
        return m_fields.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool RecordsetModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_more;
}

// With ChunkRows 256 the rows held go 256, 512, 1024, 2048: each read doubles them, and a million
// rows need about twelve further reads.
void RecordsetModel::fetchMore(const QModelIndex &parent)
{
    // Each read runs the statement again, so the reads grow with the rows read already.
    if (!parent.isValid())
        readRows(qMax(ChunkRows, int(m_rows.size())));
}

void RecordsetModel::readRows(int count)
{
    if (!m_more)
        return;
    QList<QVariantList> rows;
    {
        // The rows after those read, and one more that tells whether rows follow; the statement
        // is finished before the rows are shown.
        Connection db;
        db.Open();
        // With 256 rows held and a count of 256 this binds limit 257 and offset 256. Row 257 only
        // sets m_more and is read again next time. The two values come last because their
        // placeholders follow those of the inner statement.
        Recordset rs =
            db.Query(QStringLiteral("select * from ") + inner(m_sql) + QStringLiteral(" limit ? offset ?"),
                     m_params + QVariantList{count + 1, qlonglong(m_rows.size())});
        rows = takeRows(rs, int(m_fields.size()), count);
        m_more = !rs.Eof();
    }
    // An empty read has already set m_more to false; beginInsertRows must not be given a last row
    // before its first.
    if (rows.isEmpty())
        return;
    const int first = int(m_rows.size());
    beginInsertRows(QModelIndex(), first, first + int(rows.size()) - 1);
    m_rows.append(std::move(rows));
    endInsertRows();
}

void RecordsetModel::readAll()
{
    // Reads at least 64 * 256 = 16384 rows at a time, since every further read runs the statement
    // again.
    while (m_more)
        readRows(qMax(64 * ChunkRows, int(m_rows.size())));
}

void RecordsetModel::setQuery(const QString &sql, const QVariantList &params)
{
    // Everything is read into locals first, so a DataError leaves the model with its old statement
    // and rows.
    QStringList fields;
    QList<QVariantList> rows;
    bool more = false;
    {
        // Read the first rows and finish the statement: it is not left open on the database.
        Connection db;
        db.Open();
        Recordset rs = db.Query(sql, params);
        fields = rs.FieldNames();
        rows = takeRows(rs, int(fields.size()), ChunkRows);
        more = !rs.Eof();
    }

    beginResetModel();
    m_sql = sql;
    m_params = params;
    m_fields = fields;
    m_rows = std::move(rows);
    m_more = more;
    // The cached count belongs to the previous statement.
    m_count.reset();
    endResetModel();
}

// Once the last row is read, the rows held are the exact answer. Before that the database counts
// once and the number is kept until the next setQuery. Appending and deleting read all rows first,
// so after them the cached number is no longer used.
qint64 RecordsetModel::recordCount() const
{
    if (!m_more)
        return m_rows.size();
    if (!m_count) {
        Connection db;
        db.Open();
        Recordset rs = db.Query(QStringLiteral("select count(*) as n from ") + inner(m_sql), m_params);
        m_count = rs.Text(QStringLiteral("n")).toLongLong();
    }
    return *m_count;
}

// When two fields share a name, the first one is found.
int RecordsetModel::fieldIndex(const QString &name) const
{
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        if (m_fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

QString RecordsetModel::fieldName(int column) const
{
    return column >= 0 && column < m_fields.size() ? m_fields.at(column) : QString();
}

QVariant RecordsetModel::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_fields.size())
        return {};
    return m_rows.at(row).at(column);
}

int RecordsetModel::idColumn() const
{
    const int id = fieldIndex(QStringLiteral("id"));
    if (id < 0)
        throw DataError(QStringLiteral("数据库错误：记录源没有 id 列，不能写回表中。"));
    return id;
}

// A table name cannot be bound as a '?' value, so it is matched against a plain identifier pattern
// and quoted before it is joined into the SQL.
QString RecordsetModel::checkedTable(const QString &table) const
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(table).hasMatch())
        throw DataError(QStringLiteral("数据库错误：表名“%1”无效。").arg(table));
    return quotedName(table);
}

void RecordsetModel::updateValue(const QString &table, int row, int column, const QString &text)
{
    const QString target = checkedTable(table);
    const int id = idColumn();
    // The id column is refused as well, because the where clause finds the row by it.
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_fields.size() || column == id)
        throw DataError(
            QStringLiteral("数据库错误：没有这一格（第 %1 行，第 %2 列）。").arg(row).arg(column));
    // A Null cell compares as empty text, so writing "" over Null changes nothing and the cell
    // stays Null.
    if (m_rows.at(row).at(column).toString() == text)
        return;
    // The rows not read yet are read by their place in the result: read them before it changes.
    if (!m_writesKeepPlaces)
        readAll();
    Connection db;
    db.Open();
    const int changed = db.Execute(QStringLiteral("update ") + target + QStringLiteral(" set ") +
                                       quotedName(m_fields.at(column)) + QStringLiteral(" = ? where id = ?"),
                                   {text, m_rows.at(row).at(id).toLongLong()});
    // Thrown before the row held is changed, so the view keeps the old value.
    if (changed == 0)
        throw DataError(QStringLiteral("数据库错误：要修改的行已不在表 %1 中。").arg(table));
    m_rows[row][column] = text;
    emit dataChanged(index(row, column), index(row, column));
}

int RecordsetModel::appendRecord(const QString &table, int column, const QString &text)
{
    const QString target = checkedTable(table);
    const int id = idColumn();
    if (column < 0 || column >= m_fields.size() || column == id)
        throw DataError(QStringLiteral("数据库错误：没有第 %1 列。").arg(column));
    // The new row is shown at the end, so all earlier rows must be there first; with m_more false,
    // no later read by offset can bring the new row in a second time.
    readAll();
    Connection db;
    db.Open();
    db.Execute(QStringLiteral("insert into ") + target + QStringLiteral(" (") +
                   quotedName(m_fields.at(column)) + QStringLiteral(") values (?)"),
               {text});
    // last_insert_rowid belongs to the SQLite connection, so it is asked on the same one, before
    // another insert can replace it.
    const QString newId =
        db.Query(QStringLiteral("select last_insert_rowid() as id")).Text(QStringLiteral("id"));

    // Columns not given stay invalid, which is how Null reads in this model.
    QVariantList values(m_fields.size());
    values[id] = newId;
    values[column] = text;
    const int row = int(m_rows.size());
    beginInsertRows(QModelIndex(), row, row);
    m_rows << values;
    endInsertRows();
    return row;
}

void RecordsetModel::deleteRecords(const QString &table, QList<int> rows)
{
    const QString target = checkedTable(table);
    const int id = idColumn();
    // Descending order without duplicates: {2, 5, 2} becomes {5, 2}, and taking out row 5 leaves
    // row 2 at its index for the removal below.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // All indexes are checked before the first delete, so one bad index deletes nothing.
    for (int r : std::as_const(rows)) {
        if (r < 0 || r >= m_rows.size())
            throw DataError(QStringLiteral("数据库错误：没有第 %1 行。").arg(r));
    }
    if (rows.isEmpty())
        return;
    readAll();
    Connection db;
    db.Open();
    {
        // If a delete throws, the guard rolls back the earlier ones, and the rows shown are
        // untouched because they are removed after the commit.
        Transaction t(db);
        for (int r : std::as_const(rows))
            db.Execute(QStringLiteral("delete from ") + target + QStringLiteral(" where id = ?"),
                       {m_rows.at(r).at(id).toLongLong()});
        t.commit();
    }
    for (int r : std::as_const(rows)) {
        beginRemoveRows(QModelIndex(), r, r);
        m_rows.removeAt(r);
        endRemoveRows();
    }
}

// ---- Adodc

Adodc::Adodc(QObject *parent) : QObject(parent), m_model(new RecordsetModel(this)) {}

Adodc::~Adodc() = default;

void Adodc::setRecordSource(const QString &sql, const QVariantList &params)
{
    m_sql = sql;
    m_params = params;
}

void Adodc::Refresh()
{
    // A failing statement throws here, so refreshed is not emitted and bound widgets keep the old
    // rows.
    m_model->setQuery(m_sql, m_params);
    emit refreshed();
}

qint64 Adodc::RecordCount() const
{
    return m_model->recordCount();
}

// Looks only at rows already read and fetches none. With 256 of 5000 rows read, a `most` of 1000
// gives 256 values and sets *all to false.
QStringList Adodc::firstValues(int column, int most, bool *all) const
{
    QStringList values;
    const int rows = m_model->rowCount();
    for (int r = 0; r < rows && r < most; ++r)
        values << m_model->value(r, column).toString();
    *all = rows <= most && !m_model->canFetchMore(QModelIndex());
    return values;
}

} // namespace jxc
