#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

#include <utility>

namespace jxc::test {

/// A program folder of its own for one test: a fresh database from the delivered schema,
/// the settings with their defaults, img/, and $ODBCINI pointing at a data-source file
/// inside the folder. The folder becomes the program folder until the fixture goes, and the
/// program-wide variables start from their start values.
class TestProgramFolder
{
public:
    /// Registered: the data source "shd" points at the folder's database and the first-run
    /// marker is gone, as after a first start. FirstRun: the marker is there, nothing registered.
    enum Start { Registered, FirstRun };
    explicit TestProgramFolder(Start start = Registered);
    ~TestProgramFolder();

    bool isValid() const { return m_ok; }
    QString error() const { return m_error; }
    QString path() const { return m_dir.path(); }
    QString file(const QString &relative) const;
    QString odbcIni() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldOdbcIni;
    bool m_hadOdbcIni = false;
    bool m_ok = false;
    QString m_error;
};

/// Runs one statement on the program folder's database (throws DataError when it fails).
void execute(const QString &sql, const QVariantList &params = {});

/// The values of a statement's column "v", in its order, joined with "|"; Null as "-".
QString joinedRows(const QString &sql, const QVariantList &params = {});

/// The ledger's triggers as an earlier version delivered them, word for word as its schema had
/// them ("create trigger" statements, by name): version 1 read an amount past the largest number
/// as infinite, version 2 let a sum run past it. Versions 1 to earlierLedgerTriggerVersions().
QList<std::pair<QString, QString>> earlierLedgerTriggers(int version);
int earlierLedgerTriggerVersions();

} // namespace jxc::test
