#include "platform/sqlitehandle.h"

#include "platform/numbertext.h"

#include <QSqlDriver>

#include <sqlite3.h>

#include <memory>

namespace jxc {

namespace {

using Rule = std::function<QVariant(const QStringList &)>;

QString textOf(sqlite3_value *value)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return text ? QString::fromUtf8(text, sqlite3_value_bytes(value)) : QString();
}

void callRule(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    const Rule &rule = *static_cast<Rule *>(sqlite3_user_data(context));
    QStringList args;
    args.reserve(argc);
    for (int i = 0; i < argc; ++i)
        args << textOf(argv[i]);
    const QVariant result = rule(args);
    if (result.isNull()) {
        sqlite3_result_null(context);
    } else if (result.typeId() == QMetaType::Double) {
        sqlite3_result_double(context, result.toDouble());
    } else {
        const QByteArray text = result.toString().toUtf8();
        sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
}

DataError failure(sqlite3 *handle, const char *what)
{
    return DataError(QStringLiteral("数据库错误：%1：%2")
                         .arg(QString::fromLatin1(what), QString::fromUtf8(sqlite3_errmsg(handle))),
                     sqlite3_errcode(handle) == SQLITE_CORRUPT || sqlite3_errcode(handle) == SQLITE_NOTADB);
}

} // namespace

sqlite3 *sqliteHandle(Connection &db)
{
    const QVariant handle = db.database().driver()->handle();
    sqlite3 *h = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
                     ? *static_cast<sqlite3 *const *>(handle.constData())
                     : nullptr;
    if (!h)
        throw DataError(QStringLiteral("数据库错误：连接没有打开。"));
    return h;
}

void defineSqlFunction(Connection &db, const char *name, int args, Rule rule)
{
    sqlite3 *h = sqliteHandle(db);
    auto *owned = new Rule(std::move(rule));
    if (sqlite3_create_function_v2(h, name, args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, owned, callRule,
                                   nullptr, nullptr,
                                   [](void *p) { delete static_cast<Rule *>(p); }) != SQLITE_OK)
        throw failure(h, "define function");
}

void defineValFunction(Connection &db)
{
    sqlite3 *h = sqliteHandle(db);
    const auto val = [](sqlite3_context *context, int, sqlite3_value **argv) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
        sqlite3_result_double(context, text ? ValUtf8(text, sqlite3_value_bytes(argv[0])) : 0.0);
    };
    if (sqlite3_create_function_v2(h, "jxc_val", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, val, nullptr,
                                   nullptr, nullptr) != SQLITE_OK)
        throw failure(h, "define function");
}

void forEachRow(Connection &db, const QString &sql, const QVariantList &params,
                const std::function<void(const QStringList &)> &row)
{
    sqlite3 *h = sqliteHandle(db);
    sqlite3_stmt *raw = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(h, text.constData(), int(text.size()), &raw, nullptr) != SQLITE_OK)
        throw failure(h, "prepare");
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> statement(raw, sqlite3_finalize);
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &p = params.at(i);
        int rc = SQLITE_OK;
        if (p.isNull()) {
            rc = sqlite3_bind_null(raw, i + 1);
        } else if (p.typeId() == QMetaType::LongLong || p.typeId() == QMetaType::Int) {
            rc = sqlite3_bind_int64(raw, i + 1, p.toLongLong());
        } else if (p.typeId() == QMetaType::Double) {
            rc = sqlite3_bind_double(raw, i + 1, p.toDouble());
        } else {
            const QByteArray v = p.toString().toUtf8();
            rc = sqlite3_bind_text(raw, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            throw failure(h, "bind");
    }
    const int columns = sqlite3_column_count(raw);
    QStringList cells;
    for (;;) {
        const int rc = sqlite3_step(raw);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            throw failure(h, "read");
        cells.clear();
        for (int c = 0; c < columns; ++c) {
            const auto *v = reinterpret_cast<const char *>(sqlite3_column_text(raw, c));
            cells << (v ? QString::fromUtf8(v, sqlite3_column_bytes(raw, c)) : QString());
        }
        row(cells);
    }
}

} // namespace jxc
