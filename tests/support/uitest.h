#pragma once

#include "platform/msgbox.h"
#include "platform/spreadsheet.h"

#include <QElapsedTimer>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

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

/// Commits a text at once into a widget, as an input method does with the characters it composed.
void commitText(QWidget *widget, const QString &text);

/// Asks a window to close as the window manager does for its close button (the window system's
/// close event, which Qt drops for a window that a modal dialog blocks).
void closeAsTheWindowManagerDoes(QWidget *window);

/// The operator's keys, each to the widget that has the focus when it comes: "↵" Enter, "⇥" Tab,
/// "␣" Space, any other character the key of that character. False when no widget has the focus.
bool typeRoad(const QString &road);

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

/// Answers the real message boxes as a person does, while it lives: each box is read for
/// `readMs` first, then answered through its window as the window system hands over a key or a
/// click, so that a box another window blocks does not take the answer. By key: Return (the
/// default button). By click: the button named next in `buttons`, else the default one. A box
/// that still stands two seconds after its answer is closed (with its cancelling answer) and
/// counted as unanswered, so that a test of a box that takes no answer ends. A closed box's
/// window becomes the active one again.
class BoxAnswerer
{
public:
    enum class By { Key, Click };
    explicit BoxAnswerer(By by, int readMs = 1200);
    ~BoxAnswerer();
    BoxAnswerer(const BoxAnswerer &) = delete;
    BoxAnswerer &operator=(const BoxAnswerer &) = delete;

    struct Answered
    {
        QString text;
        bool progressShown = false; ///< a progress dialog of a copy was on screen meanwhile
        bool taken = false;         ///< the box took the key or the click
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };
    QList<Answered> boxes;
    QStringList buttons;

    QStringList texts() const;
    int unanswered() const;

private:
    void look();

    By m_by;
    int m_readMs;
    QTimer m_timer;
    QPointer<QMessageBox> m_box;
    QElapsedTimer m_standing;
    bool m_sent = false;
    bool m_forced = false;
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
