// Build step: lays out the program folder given as the argument, keeping what exists.
#include "app/programfolder.h"
#include "platform/settings.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: prepare-folder PROGRAM_FOLDER\n";
        return 2;
    }
    jxc::setProgramFolder(args.at(1));
    QString error;
    if (!jxc::prepareProgramFolder(args.at(1), &error)) {
        QTextStream(stderr) << "prepare-folder: " << error << '\n';
        return 1;
    }
    return 0;
}
