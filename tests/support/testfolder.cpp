/*
 * Gives a test a temporary program folder with ODBC settings of its own, and helpers that run SQL
 * on a connection opened for that one call. The constructor points ODBCINI and the program folder
 * there before it prepares the folder and registers the data source; the destructor puts ODBCINI
 * back.
 */
#include "tests/support/testfolder.h"

#include "app/programfolder.h"
#include "common/module1.h"
#include "common/schemaupgrade.h"
#include "platform/ado.h"
#include "platform/datasource.h"
#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace jxc::test {

TestProgramFolder::TestProgramFolder(Start start)
{
    // Asked apart from the value, because qgetenv returns an empty array for an unset variable and
    // for an empty one, and the destructor has to tell them apart.
    m_hadOdbcIni = qEnvironmentVariableIsSet("ODBCINI");
    m_oldOdbcIni = qgetenv("ODBCINI");
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    qputenv("ODBCINI", odbcIni().toLocal8Bit());
    setProgramFolder(m_dir.path());
    Module1::reset();
    m_ok = prepareProgramFolder(m_dir.path(), &m_error);
    if (m_ok && start == Registered) {
        m_ok =
            datasource::registerDataSource(QStringLiteral("shd"), file(QStringLiteral("shd.mdb")), &m_error);
        QFile::remove(file(QStringLiteral("sn.txt")));
    }
}

TestProgramFolder::~TestProgramFolder()
{
    closeAllConnections();
    setProgramFolder(QString());
    if (m_hadOdbcIni)
        qputenv("ODBCINI", m_oldOdbcIni);
    else
        qunsetenv("ODBCINI");
}

QString TestProgramFolder::file(const QString &relative) const
{
    return QDir(m_dir.path()).filePath(relative);
}

QString TestProgramFolder::odbcIni() const
{
    return file(QStringLiteral("odbc.ini"));
}

void execute(const QString &sql, const QVariantList &params)
{
    Connection db;
    db.Open();
    db.Execute(sql, params);
}

QString joinedRows(const QString &sql, const QVariantList &params)
{
    Connection db;
    db.Open();
    QStringList values;
    // The query has to name its column `v`: rows 1, null and 3 give "1|-|3", and no rows an empty
    // string.
    for (Recordset rs = db.Query(sql, params); !rs.Eof(); rs.MoveNext())
        values << (rs.IsNull(QStringLiteral("v")) ? QStringLiteral("-") : rs.Text(QStringLiteral("v")));
    return values.join(u'|');
}

QList<std::pair<QString, QString>> earlierLedgerTriggers(int version)
{
    QFile file(QStringLiteral(":/tests/support/data/ledgertriggers-%1.sql").arg(version));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression name(QStringLiteral(R"(^CREATE TRIGGER (xianjin_\w+) )"));
    QList<std::pair<QString, QString>> out;
    // Statements that do not begin by creating a xianjin_ trigger are left out; the rest keep the
    // script's order.
    for (const QString &st : splitSqlScript(QString::fromUtf8(file.readAll())))
        if (const auto m = name.match(st); m.hasMatch())
            out.append({m.captured(1), st});
    return out;
}

int earlierLedgerTriggerVersions()
{
    return 2;
}

} // namespace jxc::test
