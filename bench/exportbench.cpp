/*
 * Times the writing of one long list to an .xlsx file, and gives a plain libxlsxwriter version of
 * two exports to measure the program's own against. The child export builds its pictures and rows
 * before the clock starts, then takes one of two branches over the same data: the program's sheet
 * and workbook code, or direct library calls. Both branches meet at the end, where time, peak
 * memory and path go out as one line for the parent process. The stock export stands apart: it
 * streams a query straight into a workbook and leaves the timing to its caller. Both take the
 * letterhead from the Module1 header lines.
 */
#include "bench/exportbench.h"

#include "bench/benchdata.h"
#include "common/exportsheet.h"
#include "common/module1.h"
#include "common/productcodes.h"
#include "platform/settings.h"
#include "platform/spreadsheet.h"
#include "platform/workbook.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <sqlite3.h>
#include <xlsxwriter.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace jxc::bench {

namespace {

// The kernel's line reads like "VmHWM:   12345 kB": dropping the six characters of the label,
// trimming and taking the first word leaves "12345". An unreadable file or a missing line gives
// "0".
QString peakKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("0");
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return QString::fromLatin1(line.mid(6).trimmed().split(' ').value(0));
    return QStringLiteral("0");
}

// Every value follows from k, so both kinds of export get identical cells. For k = 25 the code is
// built from 10010026, the quantity is 6 and the date 2026-02-26; days stop at 28, so the date
// exists in any month.
QStringList rowCells(int k)
{
    return {printedProductCode(QString::number(10010001 + k % 5000)),
            productName(k),
            units().at(k % units().size()),
            QString::number(1 + k % 20),
            QStringLiteral("%1.500").arg(3 + k % 50),
            QStringLiteral("%1.00").arg((1 + k % 20) * (3 + k % 50)),
            customerName(k % 300),
            QStringLiteral("2026-%1-%2")
                .arg(1 + k % 12, 2, 10, QLatin1Char('0'))
                .arg(1 + k % 28, 2, 10, QLatin1Char('0'))};
}

} // namespace

int exportChild(bool standIn, const QString &folder, int rowCount, int pictureCount)
{
    setProgramFolder(folder);
    QDir().mkpath(QDir(folder).filePath(QStringLiteral("img")));
    for (int k = 0; k < pictureCount; ++k) {
        const QString file =
            QDir(folder).filePath(QStringLiteral("img/") + productName(k) + QStringLiteral(".jpg"));
        // Pictures already in the folder are kept, so a later child given the same folder does not
        // make them again.
        if (!QFile::exists(file)) {
            QImage image(64, 48, QImage::Format_RGB32);
            // A hue must stay below 360, so picture 360 starts again at hue 0.
            image.fill(QColor::fromHsv(k % 360, 200, 220));
            if (!image.save(file, "JPEG"))
                return 1;
        }
    }
    Module1::HeaderLine1 = QStringLiteral("广 州 进 销 存 软 件");
    Module1::HeaderLine2 = QStringLiteral("地址：");
    Module1::HeaderLine3 = QStringLiteral("电话：");
    const QStringList heads = {QStringLiteral("商品编号"), QStringLiteral("商品名称及规格"),
                               QStringLiteral("单位"),     QStringLiteral("数量"),
                               QStringLiteral("单价"),     QStringLiteral("金额"),
                               QStringLiteral("供货单位"), QStringLiteral("时间")};
    QList<QStringList> rows;
    rows.reserve(rowCount);
    for (int k = 0; k < rowCount; ++k)
        rows << rowCells(k);
    const QString xlsx =
        QDir(folder).filePath(standIn ? QStringLiteral("standin.xlsx") : QStringLiteral("direct.xlsx"));
    // A workbook left by an earlier run must not pass the size check as this run's.
    QFile::remove(xlsx);

    QElapsedTimer t;
    QString written = xlsx;
    if (standIn) {
        // The window's part: the sheet and its picture list, then the export as the buttons run it.
        XlsxSpreadsheetBackend backend([](const QString &) { return true; });
        installSpreadsheetBackend(&backend);
        t.start();
        PictureList pictures(pictureCount);
        for (const QStringList &row : std::as_const(rows))
            pictures.add(row.at(1));
        const ExportSheetText sheet =
            ExportSheetText::table(heads, rows, {{QStringLiteral("合计金额：1.00元")}});
        QString error;
        // J and 6 name the cell that the direct branch gives as column 9 and row 5, counted from
        // zero.
        if (!showWorkbook(exportWorkbook(sheet, pictures, u'J', 6), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        installSpreadsheetBackend(nullptr);
        written = backend.lastFile();
        // The size is 0 for a file that does not exist as well as for an empty one.
        if (QFileInfo(written).size() == 0) {
            std::fprintf(stderr, "the export wrote no workbook\n");
            return 1;
        }
    } else {
        // The same cells straight through the library, as a plain program would write its texts:
        // which cells are numbers (and their values) is settled before the clock starts.
        QList<QStringList> lines = {
            {Module1::HeaderLine1}, {Module1::HeaderLine2}, {Module1::HeaderLine3}, {}, heads};
        lines += rows;
        // Three letterhead lines, a blank and the heads put the first data row at index 5. With
        // 300 rows the data ends at 304, 305 is blank and the total stands at 306.
        lines += QList<QStringList>{{}, {QStringLiteral("合计金额：1.00元")}};
        std::vector<std::vector<double>> numbers; // NaN: a string
        for (const QStringList &line : std::as_const(lines)) {
            std::vector<double> row;
            for (const QString &c : line)
                row.push_back(isPlainNumber(c) ? c.toDouble() : std::nan(""));
            // Has the same shape as the lines, so one row and column index serves both.
            numbers.push_back(std::move(row));
        }
        std::vector<std::string> files;
        for (int k = 0; k < pictureCount; ++k)
            files.push_back(QFile::encodeName(QDir(folder).filePath(QStringLiteral("img/") + productName(k) +
                                                                    QStringLiteral(".jpg")))
                                .toStdString());
        const std::string path = QFile::encodeName(xlsx).toStdString();
        std::string tmpdir = QFile::encodeName(folder).toStdString();
        t.start();
        lxw_workbook_options options{};
        // In this mode the library keeps only the current row in memory, so cells must be written
        // in ascending row order, as the loop below does.
        options.constant_memory = LXW_TRUE;
        options.tmpdir = tmpdir.data();
        lxw_workbook *book = workbook_new_opt(path.c_str(), &options);
        lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
        for (qsizetype r = 0; r < lines.size(); ++r)
            for (qsizetype c = 0; c < lines.at(r).size(); ++c) {
                const QString &text = lines.at(r).at(c);
                const double number = numbers[size_t(r)][size_t(c)];
                if (text.isEmpty())
                    continue;
                if (!std::isnan(number))
                    worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), number, nullptr);
                else
                    worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), text.toUtf8().constData(),
                                           nullptr);
            }
        for (int k = 0; k < pictureCount; ++k)
            worksheet_insert_image(sheet, lxw_row_t(5 + k), 9, files[size_t(k)].c_str());
        // Closing is what assembles the .xlsx, so it has to fall inside the timed stretch.
        if (workbook_close(book) != LXW_NO_ERROR || QFileInfo(xlsx).size() == 0)
            return 1;
    }
    const double ms = t.nsecsElapsed() / 1e6;
    // The path comes last because it may contain spaces: the parent joins everything after the
    // second field. The peak covers the whole life of the process, the untimed set-up included.
    std::printf("%.2f %s %s\n", ms, qPrintable(peakKb()), qPrintable(written));
    std::fflush(stdout);
    return 0;
}

void directStockExport(const QString &dbFile, const QString &xlsx)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(dbFile).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const std::string path = QFile::encodeName(xlsx).toStdString();
    std::string tmpdir = QFile::encodeName(QFileInfo(xlsx).absolutePath()).toStdString();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = tmpdir.data();
    lxw_workbook *book = workbook_new_opt(path.c_str(), &options);
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    // A Null column arrives as a null pointer and, like an empty text, leaves its cell unwritten.
    const auto cell = [sheet](lxw_row_t r, lxw_col_t c, const char *text) {
        if (!text || !*text)
            return;
        if (isPlainNumber(QString::fromUtf8(text)))
            worksheet_write_number(sheet, r, c, std::strtod(text, nullptr), nullptr);
        else
            worksheet_write_string(sheet, r, c, text, nullptr);
    };
    cell(0, 0, Module1::HeaderLine1.toUtf8().constData());
    cell(1, 0, Module1::HeaderLine2.toUtf8().constData());
    cell(2, 0, Module1::HeaderLine3.toUtf8().constData());
    const char *heads[] = {"商品编号", "名称及规格", "库存数量", "单位", "成本均价", "金额"};
    for (lxw_col_t c = 0; c < 6; ++c)
        cell(4, c, heads[c]);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(
        db, "select bianma, pinming, shuliang, danwei, jinhuojia, jine from pinming order by bianma", -1, &st,
        nullptr);
    lxw_row_t r = 5;
    double total = 0;
    for (; sqlite3_step(st) == SQLITE_ROW; ++r) {
        const char *code = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
        // A std::string cannot be built from a null pointer, so a Null code becomes empty.
        std::string padded = code ? code : "";
        // Pads short codes made of digits alone: "42" becomes "000042", while "A12", "1234567" and
        // an empty code stay as they are.
        if (!padded.empty() && padded.size() < 6 &&
            padded.find_first_not_of("0123456789") == std::string::npos)
            padded.insert(0, 6 - padded.size(), '0');
        cell(r, 0, padded.c_str());
        for (int c = 1; c < 6; ++c)
            cell(r, lxw_col_t(c), reinterpret_cast<const char *>(sqlite3_column_text(st, c)));
        total += sqlite3_column_double(st, 5);
    }
    // The statement goes first: sqlite3_close refuses a connection that still has one open.
    sqlite3_finalize(st);
    sqlite3_close(db);
    // After the loop r is one past the last product, so r + 1 leaves a blank row: three products
    // fill rows 5 to 7 and the total goes to row 9.
    cell(r + 1, 0,
         (QStringLiteral("合计金额：") + QString::number(total) + QStringLiteral("元")).toUtf8().constData());
    workbook_close(book);
}

} // namespace jxc::bench
