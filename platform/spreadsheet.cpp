#include "platform/spreadsheet.h"

#include "platform/filecopy.h"
#include "platform/privatefiles.h"
#include "platform/settings.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <cerrno>
#include <unistd.h>

namespace jxc {

namespace {

SpreadsheetBackend *&installed()
{
    static SpreadsheetBackend *b = nullptr;
    return b;
}

SpreadsheetBackend &backend()
{
    if (installed())
        return *installed();
    if (settings::exportBackend().trimmed().compare(u"files", Qt::CaseInsensitive) == 0) {
        static XlsxSpreadsheetBackend files([](const QString &) { return true; },
                                            programPath(QStringLiteral("exports")));
        return files;
    }
    static XlsxSpreadsheetBackend desktop;
    return desktop;
}

bool openWithDesktop(const QString &file)
{
    // On Linux this goes to xdg-open (or the desktop portal) as a program with an argument.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

// A name no file of the folder has yet, by the time and a serial; empty when all are taken.
QString newWorkbookPath(const QString &folder)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int serial = 1; serial <= 9999; ++serial) {
        const QString candidate =
            QDir(folder).filePath(QStringLiteral("jxcdesk-%1-%2.xlsx").arg(stamp).arg(serial));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
    return QString();
}

// Why the folder for kept workbooks could not be made, in words for the user (errno of the
// failed make).
QString folderNotMade(const QString &folder, int errnum)
{
    const QFileInfo info(folder);
    const QString shown = QDir::toNativeSeparators(folder);
    if (info.isSymLink() && !info.exists())
        return QStringLiteral("“%1”是一个链接，它指向的地方不存在，不是文件夹。").arg(shown);
    if (info.exists() && !info.isDir())
        return QStringLiteral("“%1”已经是一个文件，不是文件夹。").arg(shown);
    return fileErrorText(errnum, folder);
}

// Copies a workbook to a new file of the folder with the program's one file copy (0600, flushed,
// under a temporary name until complete); the new file, or empty with *why.
QString keptCopy(const QString &file, const QString &folder, QString *why)
{
    const QString target = newWorkbookPath(folder);
    if (target.isEmpty()) {
        *why = QStringLiteral("无法在“%1”中命名工作簿。").arg(QDir::toNativeSeparators(folder));
        return QString();
    }
    CopyDialogs quiet;
    // The name is a new one: nothing is asked, and a file that took it meanwhile stays.
    quiet.ask = [](const QString &) { return false; };
    quiet.progress = [](qint64, qint64) { return true; };
    quiet.working = [](const QString &) { return true; };
    quiet.error = [why](const QString &message) { *why = message; };
    if (copyFileTo(file, target, quiet) != CopyResult::Completed) {
        if (why->isEmpty())
            *why = QStringLiteral("“%1”已经存在。").arg(QDir::toNativeSeparators(target));
        return QString();
    }
    return target;
}

// Keeps a workbook that no program opened in the program folder's exports/, where the files
// setting keeps them, or, when no folder of that name can be made, in the program folder itself;
// the new place, or empty when it could be kept in neither (it stays where it was). *why says
// what kept it out of exports/, when something did.
QString moveIntoExports(const QString &file, QString *why)
{
    why->clear();
    const QString folder = programPath(QStringLiteral("exports"));
    QString target;
    if (makePrivateFolder(folder)) {
        target = keptCopy(file, folder, why);
    } else {
        *why = folderNotMade(folder, errno);
    }
    if (target.isEmpty()) {
        QString second;
        target = keptCopy(file, programFolder(), &second);
        if (target.isEmpty())
            *why += QStringLiteral("\n") + second;
    }
    if (!target.isEmpty())
        QFile::remove(file);
    return target;
}

// The run's export folder. What is left in it is the desktop program's, which may still read it
// after the program ends; an empty one goes at the end.
struct RunFolder
{
    QString path;
    ~RunFolder()
    {
        if (!path.isEmpty())
            ::rmdir(QFile::encodeName(path).constData());
    }
};

RunFolder &runFolder()
{
    static RunFolder folder;
    return folder;
}

} // namespace

QString exportFolder(QString *error)
{
    QString &folder = runFolder().path;
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    QTemporaryDir dir(QDir(QDir::tempPath()).filePath(QStringLiteral("jxcdesk-export-XXXXXX")));
    if (!dir.isValid()) {
        *error = QStringLiteral("无法建立导出文件夹：%1").arg(dir.errorString());
        return QString();
    }
    dir.setAutoRemove(false);
    if (!QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        *error = QStringLiteral("无法设定导出文件夹 %1 的权限").arg(dir.path());
        return QString();
    }
    folder = dir.path();
    return folder;
}

XlsxSpreadsheetBackend::XlsxSpreadsheetBackend(Opener opener, const QString &folder)
    : m_opener(opener ? std::move(opener) : Opener(openWithDesktop)), m_folder(folder)
{
}

bool XlsxSpreadsheetBackend::show(const Workbook &book, QString *error, QString *savedOnly)
{
    if (savedOnly)
        savedOnly->clear();
    const QString folder = m_folder.isEmpty() ? exportFolder(error) : m_folder;
    if (folder.isEmpty())
        return false;
    if (!makePrivateFolder(folder)) {
        *error = QStringLiteral("无法建立文件夹 %1：%2").arg(folder, folderNotMade(folder, errno));
        return false;
    }
    const QString path = newWorkbookPath(folder);
    if (path.isEmpty()) {
        *error = QStringLiteral("无法在 %1 中命名工作簿").arg(folder);
        return false;
    }
    // Made the owner's alone before the workbook is written into it (the writer keeps the rights
    // of the file it truncates).
    if (const int fd = createPrivateFile(path); fd >= 0) {
        ::close(fd);
    } else {
        *error = QStringLiteral("无法写入 %1：%2").arg(path, fileErrorText(errno, path));
        return false;
    }
    if (!writeXlsx(book, path, error))
        return false;
    m_lastFile = path;
    if (m_opener(path))
        return true;
    // Opened by nothing, it is the export's whole outcome: the run's temporary folder is no place
    // to keep it, and once it is kept elsewhere the folder goes when nothing else is in it.
    if (m_folder.isEmpty()) {
        QString why;
        if (const QString moved = moveIntoExports(path, &why); !moved.isEmpty()) {
            m_lastFile = moved;
            ::rmdir(QFile::encodeName(folder).constData());
        }
        *error = why;
    }
    if (savedOnly)
        *savedOnly = m_lastFile;
    return true;
}

bool RecordingSpreadsheetBackend::show(const Workbook &book, QString *error, QString *savedOnly)
{
    if (savedOnly)
        savedOnly->clear();
    if (!m_failure.isEmpty()) {
        *error = m_failure;
        return false;
    }
    // Rows are taken as the file writer takes them, streamed or held; the copy kept holds them.
    // A source that fails records nothing.
    QStringList lines{QStringLiteral("workbook")};
    Workbook kept;
    kept.pictures = book.pictures;
    book.forEachRow([&lines, &kept](const QStringList &row) {
        const int r = int(kept.rows.size());
        for (qsizetype c = 0; c < row.size(); ++c) {
            const QString &text = row.at(c);
            if (!text.isEmpty())
                lines << QStringLiteral("cell %1 %2 %3")
                             .arg(cellAddress(r, int(c)),
                                  isPlainNumber(text) ? QStringLiteral("number") : QStringLiteral("string"),
                                  text);
        }
        kept.rows.append(row);
    });
    for (const WorkbookPicture &p : book.pictures)
        lines << QStringLiteral("picture %1 %2").arg(cellAddress(p.row, p.column), p.file);
    lines << QStringLiteral("end");
    m_lines << lines;
    m_books << kept;
    return true;
}

void RecordingSpreadsheetBackend::clear()
{
    m_lines.clear();
    m_books.clear();
}

bool showWorkbook(Workbook book, QString *error, QString *savedOnly)
{
    book.pictures.removeIf([](const WorkbookPicture &p) { return !isPlaceablePicture(p.file); });
    return backend().show(book, error, savedOnly);
}

SpreadsheetBackend *installSpreadsheetBackend(SpreadsheetBackend *b)
{
    SpreadsheetBackend *old = installed();
    installed() = b;
    return old;
}

} // namespace jxc
