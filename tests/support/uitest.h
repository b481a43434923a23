#pragma once

#include "platform/msgbox.h"
#include "platform/spreadsheet.h"

#include <QList>
#include <QStringList>

class QWidget;

namespace jxc {
class Adodc;
class DataGrid;
} // namespace jxc

namespace jxc::test {

/// The values of one field of the rows a data control has read, in their order.
QStringList columnOf(Adodc *adodc, const QString &field);

/// Whether a grid's column shows every row whole, none cut to "…": the column is at least as
/// wide as Qt's own fit to its contents (QTableView::sizeHintForColumn).
bool showsWhole(DataGrid *grid, const QString &field);

/// Types a text key by key into a widget, Chinese characters too (QTest::keyClicks takes only
/// Latin-1 keys).
void typeKeys(QWidget *widget, const QString &text);

/// Answers every message box instead of showing it and keeps what was asked, while it lives.
/// Boxes are answered from the queue of answers, then with the first button (OK or Yes).
class MsgBoxRecorder
{
public:
    MsgBoxRecorder();
    ~MsgBoxRecorder();

    QList<MsgBoxCall> calls;
    QList<int> answers;

    QStringList prompts() const;
};

/// Modal windows run the given action in place of their event loop while it lives
/// (by default nothing: the window stays shown); started programs and web addresses handed to
/// the browser are recorded, not run or opened, and so are the workbooks of the exports; the
/// file dialog answers from chosenFiles.
class UiSandbox
{
public:
    UiSandbox();
    ~UiSandbox();

    QStringList started;
    QStringList opened;
    RecordingSpreadsheetBackend workbooks;
    /// The file dialog's answers, first to last ("" cancels; so does an empty queue).
    QStringList chosenFiles;
    /// The filters the file dialog was asked with.
    QStringList fileFilters;

private:
    SpreadsheetBackend *m_oldSpreadsheet = nullptr;
};

} // namespace jxc::test
