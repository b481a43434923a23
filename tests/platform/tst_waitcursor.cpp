/*
 * Checks that a WaitCursor sets the application's override cursor for as long as it lives and that
 * a BusyNotice ties a modal progress dialog to its own lifetime. The tests open inner scopes and
 * look at the global cursor inside and after them, and cleanup confirms that none is left over.
 */
#include "platform/msgbox.h"
#include "platform/waitcursor.h"

#include <QApplication>
#include <QProgressDialog>
#include <QTest>
#include <QWidget>

#include <stdexcept>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

class tst_waitcursor : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void showsTheWaitCursorWhileItLives();
    void restoredWhenTheHandlerThrows();
    void guardsNest();
    void aMessageBoxHasTheNormalCursor();
    void busyNoticeIsModalToItsWindowWhileItLives();
};

namespace {

Qt::CursorShape shape()
{
    const QCursor *c = QGuiApplication::overrideCursor();
    return c ? c->shape() : Qt::BitmapCursor; // no override: the widgets' own cursors
}

} // namespace

// QtTest runs this after each test function, so a guard that leaks its cursor fails the test that
// caused it.
void tst_waitcursor::cleanup()
{
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(!WaitCursor::active());
}

void tst_waitcursor::showsTheWaitCursorWhileItLives()
{
    {
        const WaitCursor wait;
        QCOMPARE(shape(), Qt::WaitCursor);
        QVERIFY(WaitCursor::active());
    }
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_waitcursor::restoredWhenTheHandlerThrows()
{
    try {
        const WaitCursor wait;
        // Unwinding destroys the guard before the catch body runs, so the check there already sees
        // the cursor restored.
        throw std::runtime_error("database error");
    } catch (const std::runtime_error &) {
        QVERIFY(!QGuiApplication::overrideCursor());
    }
}

void tst_waitcursor::guardsNest()
{
    const auto outer = std::make_unique<WaitCursor>();
    {
        const WaitCursor inner;
        QCOMPARE(shape(), Qt::WaitCursor);
    }
    // The end of the inner guard must not take the outer guard's cursor with it.
    QCOMPARE(shape(), Qt::WaitCursor);
}

void tst_waitcursor::aMessageBoxHasTheNormalCursor()
{
    Qt::CursorShape atTheBox = Qt::BitmapCursor;
    // The responder answers in place of the user and notes the cursor at the moment the box is up.
    setMsgBoxResponder([&](const MsgBoxCall &) {
        atTheBox = shape();
        return vbOK;
    });
    {
        const WaitCursor wait;
        MsgBox(u"数据库错误"_s, vbCritical, u"提示"_s);
        QCOMPARE(atTheBox, Qt::ArrowCursor);
        QCOMPARE(shape(), Qt::WaitCursor);
    }
    // Without a guard a box leaves the cursor alone.
    MsgBox(u"数据库错误"_s, vbCritical, u"提示"_s);
    // The first box left ArrowCursor here, so BitmapCursor proves that the responder ran again and
    // found no override.
    QCOMPARE(atTheBox, Qt::BitmapCursor);
    // The responder refers to a local variable and must be gone before the function returns.
    setMsgBoxResponder(nullptr);
}

void tst_waitcursor::busyNoticeIsModalToItsWindowWhileItLives()
{
    QWidget window;
    window.show();
    // A QPointer turns null when its dialog is deleted, so the last check can tell deleted from
    // merely hidden.
    QPointer<QProgressDialog> dialog;
    {
        const BusyNotice notice(&window, u"正在清空数据库……"_s);
        dialog = notice.dialog();
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->labelText(), u"正在清空数据库……"_s);
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        QCOMPARE(dialog->parentWidget(), &window);
        QCOMPARE(shape(), Qt::WaitCursor);
    }
    QVERIFY(!dialog);
}

QTEST_MAIN(tst_waitcursor)
#include "tst_waitcursor.moc"
