#include "tests/support/testfolder.h"

#include "platform/programfolder.h"
#include "platform/settings.h"

#include <QDir>

namespace jxc::test {

TestProgramFolder::TestProgramFolder()
{
    m_hadOdbcIni = qEnvironmentVariableIsSet("ODBCINI");
    m_oldOdbcIni = qgetenv("ODBCINI");
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    qputenv("ODBCINI", odbcIni().toLocal8Bit());
    setProgramFolder(m_dir.path());
    m_ok = prepareProgramFolder(m_dir.path(), &m_error);
}

TestProgramFolder::~TestProgramFolder()
{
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

} // namespace jxc::test
