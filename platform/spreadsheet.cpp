#include "platform/spreadsheet.h"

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

// Moves a workbook into the program folder's exports/, where the files setting keeps them; the
// new place, or empty when it could not be moved (it stays where it was).
QString moveIntoExports(const QString &file)
{
    const QString folder = programPath(QStringLiteral("exports"));
    if (!makePrivateFolder(folder))
        return QString();
    const QString target = newWorkbookPath(folder);
    QFile in(file);
    if (target.isEmpty() || !in.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = in.readAll();
    in.close();
    QString error;
    if (bytes.size() != QFileInfo(file).size() || !writePrivateFile(target, bytes, &error))
        return QString();
    QFile::remove(file);
    return target;
}

} // namespace

QString exportFolder(QString *error)
{
    static QString folder;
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
        *error = QStringLiteral("无法建立文件夹 %1").arg(folder);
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
    // to keep it.
    if (m_folder.isEmpty())
        if (const QString moved = moveIntoExports(path); !moved.isEmpty())
            m_lastFile = moved;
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
