/*
 * Drives the program's windows from tests with synthetic keys, input-method commits and close
 * requests, and deals with the dialogs that would otherwise wait for a person. MsgBoxRecorder
 * answers a message box through the responder hook, while BoxAnswerer finds the real box on screen
 * and polls it from a timer. UiSandbox redirects started programs, web addresses, workbooks and
 * file choices into its own lists. The hooks are program-wide and most are reset to null on
 * destruction rather than to their former value, so two objects that set the same hook must not
 * overlap.
 */
#include "tests/support/uitest.h"

#include "platform/adodc.h"
#include "platform/browser.h"
#include "platform/datagrid.h"
#include "platform/filedialog.h"
#include "platform/forms.h"
#include "platform/process.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>

namespace jxc::test {

QStringList columnOf(Adodc *adodc, const QString &field)
{
    QStringList out;
    const int c = adodc->model()->fieldIndex(field);
    for (int r = 0; r < adodc->model()->rowCount(); ++r)
        out << adodc->model()->value(r, c).toString();
    return out;
}

bool showsWhole(DataGrid *grid, const QString &field)
{
    const int column = grid->DataSource()->model()->fieldIndex(field);
    // QTableView keeps the fit protected; the view's own is public.
    const QAbstractItemView *view = grid;
    // A negative index or a hidden column counts as not shown whole.
    return column >= 0 && !grid->isColumnHidden(column) &&
           grid->columnWidth(column) >= view->sizeHintForColumn(column);
}

void typeKeys(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        // The character travels only as the event's text, so a handler that looks at the key code
        // sees Key_unknown.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

void closeAsTheWindowManagerDoes(QWidget *window)
{
    // Synchronous delivery has the close handled before this returns. The widget needs its native
    // window by then, as windowHandle() is null before that.
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
        window->windowHandle());
}

void commitText(QWidget *widget, const QString &text)
{
    // No key event goes with the text, so key handlers do not see it.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(widget, &commit);
}

bool typeRoad(const QString &road)
{
    for (const QChar ch : road) {
        // Asked anew for each character because a key can move the focus: in "a⇥b" the b goes to
        // the widget that Tab reached. On false, the keys before it have already been delivered.
        QWidget *at = QApplication::focusWidget();
        if (!at)
            return false;
        if (ch == u'↵')
            QTest::keyClick(at, Qt::Key_Return);
        else if (ch == u'⇥')
            QTest::keyClick(at, Qt::Key_Tab);
        else if (ch == u'␣')
            QTest::keyClick(at, Qt::Key_Space);
        else
            typeKeys(at, QString(ch));
    }
    return true;
}

MsgBoxRecorder::MsgBoxRecorder()
{
    setMsgBoxResponder([this](const MsgBoxCall &call) {
        calls << call;
        if (!answers.isEmpty())
            return answers.takeFirst();
        // The low four bits hold the button set, the higher ones the icon and default button:
        // vbYesNo + vbQuestion is 4 + 32 = 36, and 36 & 15 = 4 gives vbYes.
        return (call.buttons & 0x0f) == vbYesNo || (call.buttons & 0x0f) == vbYesNoCancel ? int(vbYes)
                                                                                          : int(vbOK);
    });
}

MsgBoxRecorder::~MsgBoxRecorder()
{
    setMsgBoxResponder(nullptr);
}

QStringList MsgBoxRecorder::prompts() const
{
    QStringList out;
    for (const MsgBoxCall &c : calls)
        out << c.prompt;
    return out;
}

BoxAnswerer::BoxAnswerer(By by, int readMs) : m_by(by), m_readMs(readMs)
{
    // A modal box runs its own event loop, which keeps this timer firing while the test's code
    // waits inside the box.
    m_timer.setInterval(50);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { look(); });
    m_timer.start();
}

BoxAnswerer::~BoxAnswerer() = default;

QStringList BoxAnswerer::texts() const
{
    QStringList out;
    for (const Answered &a : boxes)
        out << a.text;
    return out;
}

int BoxAnswerer::unanswered() const
{
    // A box that is still open counts too, since taken is set only when it closes.
    return int(std::count_if(boxes.cbegin(), boxes.cend(), [](const Answered &a) { return !a.taken; }));
}

void BoxAnswerer::look()
{
    const bool progressShown = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QProgressDialog *>(w) && w->isVisible())
                return true;
        return false;
    }();
    if (m_box && m_box->isVisible()) {
        Answered &now = boxes.last();
        now.progressShown = now.progressShown || progressShown;
        if (!m_sent && m_standing.elapsed() >= m_readMs) {
            // Set before the key or click goes out, because the box can close within that call and
            // its finished handler reads m_sent. The restarted clock then measures the wait since
            // the answer.
            m_sent = true;
            m_standing.restart();
            QWindow *window = m_box->windowHandle();
            if (m_by == By::Key) {
                QTest::keyClick(window, Qt::Key_Return);
            } else {
                QAbstractButton *button = m_box->defaultButton();
                if (!buttons.isEmpty()) {
                    const QString name = buttons.takeFirst();
                    // The text must match exactly. A name that matches no button is used up all
                    // the same, and the default button is clicked.
                    for (QAbstractButton *b : m_box->buttons())
                        if (b->text() == name)
                            button = b;
                }
                QTest::mouseClick(window, Qt::LeftButton, {},
                                  button->mapTo(m_box.data(), button->rect().center()));
            }
        } else if (m_sent && !m_forced && m_standing.elapsed() >= 2000) {
            // It took no answer: closed, so that the test goes on and says so.
            m_forced = true;
            m_box->reject();
        }
        return;
    }
    m_box = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
            m_box = box;
            m_sent = false;
            m_forced = false;
            m_standing.start();
            boxes.append({box->text(), progressShown, false, box->windowTitle(), box->icon()});
            // Said as it closes: the test may look before the next round. The window under it
            // is active again, as a desktop makes it.
            QObject::connect(box, &QDialog::finished, &m_timer, [this, box, at = boxes.size() - 1] {
                boxes[at].taken = m_sent && !m_forced;
                if (QWidget *under = box->parentWidget())
                    under->window()->activateWindow();
            });
            return;
        }
    }
}

UiSandbox::UiSandbox()
{
    resetProgramEnded();
    setProgramRecorder(&started);
    setBrowserRecorder(&opened);
    m_oldSpreadsheet = installSpreadsheetBackend(&workbooks);
    setOpenFileResponder([this](const QString &filter) {
        fileFilters << filter;
        return chosenFiles.isEmpty() ? QString() : chosenFiles.takeFirst();
    });
    Forms::setModalHook([](Form &) {});
}

UiSandbox::~UiSandbox()
{
    // Goes first, so that whatever the forms do while unloading still meets the sandbox's hooks.
    Forms::unloadAll();
    Forms::setModalHook(nullptr);
    setOpenFileResponder(nullptr);
    setBrowserRecorder(nullptr);
    installSpreadsheetBackend(m_oldSpreadsheet);
    setProgramRecorder(nullptr);
    // End() stops every event loop, and Qt keeps the stop for the loops that start after it: a
    // box of a later test would close before it showed. A turn of the application's own loop
    // takes the stop back.
    if (programEnded()) {
        // Queued before exec() so that the loop has something to end it.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
    resetProgramEnded();
}

} // namespace jxc::test
