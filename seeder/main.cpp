// hxy: writes the letterhead lines and the document-number prefix into the database and
// ends. It shows nothing; its exit code says whether the row was written.
#include "platform/ado.h"
#include "seeder/headerseeder.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    try {
        jxc::Connection db;
        db.Open();
        jxc::writeHeaderRow(db, jxc::configuredHeaderRow());
    } catch (const jxc::DataError &) {
        return 1;
    }
    return 0;
}
