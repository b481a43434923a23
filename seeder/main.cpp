// hxy: writes the letterhead lines and the document-number prefix into the database and
// ends. It shows nothing; its exit code says whether the row was written.
#include "platform/ado.h"
#include "seeder/headerseeder.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    try {
        jxc::Connection db;
        db.Open();
        jxc::writeHeaderRow(db, jxc::configuredHeaderRow());
    } catch (const jxc::DataError &e) {
        // The main program shows this to say why the letterhead was not written.
        std::fputs(e.text().toLocal8Bit().constData(), stderr);
        return 1;
    }
    return 0;
}
