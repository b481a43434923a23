/*
 * Sends text into a TextBox by paste, by the context menu and by an input method, and checks what
 * the box ends up with. KeyPress and Change handlers set by the tests record into local strings,
 * so an expectation covers both the final text and what the handler saw on the way. The paste
 * tests share the system clipboard, which each paste fills just before it is triggered. The last
 * test pastes around the box's length limit and reads the warning from recorded message boxes.
 */
#include "platform/controls.h"
#include "tests/support/uitest.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTest>

using namespace jxc;

// Text that arrives other than key by key meets the same key handler as typed keys.
class tst_textbox : public QObject
{
    Q_OBJECT

private slots:
    void insertedTextGoesThroughKeyPress_data();
    void insertedTextGoesThroughKeyPress();
    void withoutKeyPressPasteIsPlain();
    void changeKnowsItsEditAndWhatItStartedFrom();
    void pasteCutToTheBoxSaysSo_data();
    void pasteCutToTheBoxSaysSo();
};

namespace {

enum Route { CtrlV, ShiftInsert, ContextMenu, InputMethod };

// The first three routes overwrite the clipboard and then trigger a paste. The input method route
// hands the text to the box directly and leaves the clipboard alone.
void insertBy(TextBox &box, Route route, const QString &text)
{
    switch (route) {
    case CtrlV:
        QApplication::clipboard()->setText(text);
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        break;
    case ShiftInsert:
        QApplication::clipboard()->setText(text);
        QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case ContextMenu: {
        QApplication::clipboard()->setText(text);
        std::unique_ptr<QMenu> menu(box.createContextMenu());
        // The entry is found by the caption QLineEdit itself would translate, so the search holds
        // in whatever language is loaded. Menu texts may carry the shortcut after a tab, which is
        // why the loop compares the part before it.
        const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
        for (QAction *a : menu->actions())
            if (a->text().section(u'\t', 0, 0) == paste)
                a->trigger();
        break;
    }
    case InputMethod: {
        // A commit string without preedit text is what an input method delivers once the user has
        // accepted a word, so the whole text arrives in one event and not as key presses.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(&box, &commit);
        break;
    }
    }
}

} // namespace

void tst_textbox::insertedTextGoesThroughKeyPress_data()
{
    // The enum travels as an int, which QtTest can store and print without a metatype
    // registration; the test casts it back to Route.
    QTest::addColumn<int>("route");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("keysSeen");

    const std::pair<const char *, Route> routes[] = {{"ctrl+v", CtrlV},
                                                     {"shift+insert", ShiftInsert},
                                                     {"context menu", ContextMenu},
                                                     {"input method", InputMethod}};
    for (const auto &[name, route] : routes) {
        const QByteArray n(name);
        // The box starts with 7 and the cursor behind it, so an accepted 12 gives 712, and the
        // handler sees 1 and then 2.
        QTest::newRow(n + " digits") << int(route) << QStringLiteral("12") << QStringLiteral("712")
                                     << QStringLiteral("12");
        // The first refused character stops the text: one refusal, nothing inserted.
        QTest::newRow(n + " letter inside")
            << int(route) << QStringLiteral("1a2b") << QStringLiteral("7") << QStringLiteral("1a");
        // A full-width 3 counts as a digit in Unicode but lies outside '0' to '9', so the handler
        // refuses it and the box keeps its 7.
        QTest::newRow(n + " full-width digit")
            << int(route) << QStringLiteral("３") << QStringLiteral("7") << QStringLiteral("３");
    }
    // A cell copied from a spreadsheet ends in a line break, which typing never inserts.
    QTest::newRow("ctrl+v line break")
        << int(CtrlV) << QStringLiteral("3\r\n") << QStringLiteral("73") << QStringLiteral("3");
    // The handler may replace a character: the replacement goes in.
    QTest::newRow("ctrl+v replaced") << int(CtrlV) << QStringLiteral("4,5") << QStringLiteral("74.5")
                                     << QStringLiteral("4,5");
}

void tst_textbox::insertedTextGoesThroughKeyPress()
{
    QFETCH(int, route);
    QFETCH(QString, text);
    QFETCH(QString, result);
    QFETCH(QString, keysSeen);

    QWidget window;
    TextBox box(&window);
    box.setText(QStringLiteral("7"));
    QString seen;
    // The handler gets the character code by reference: setting it to 0 refuses the character, and
    // another code replaces it. The character is recorded before it is changed, so 4,5 is what was
    // seen although 4.5 goes in. The comma has to be tested first, or the range check would refuse
    // it.
    box.KeyPress = [&seen](int &key) {
        seen += QChar(char16_t(key));
        if (key == ',')
            key = '.';
        else if (key < '0' || key > '9')
            key = 0;
    };
    window.show();
    QApplication::setActiveWindow(&window);
    box.setFocus();
    // Puts the cursor behind the 7 with nothing selected, so that inserted text is appended and
    // does not replace the old text.
    box.end(false);

    insertBy(box, Route(route), text);
    QCOMPARE(box.text(), result);
    QCOMPARE(seen, keysSeen);
}

// With no handler set there is nothing to filter, so the letter that the digit handler above would
// refuse goes in with the digit.
void tst_textbox::withoutKeyPressPasteIsPlain()
{
    QWidget window;
    TextBox box(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    box.setFocus();
    QApplication::clipboard()->setText(QStringLiteral("a1"));
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box.text(), QStringLiteral("a1"));
}

void tst_textbox::changeKnowsItsEditAndWhatItStartedFrom()
{
    TextBox box;
    QStringList seen;
    box.Change = [&] {
        // Each entry reads text, text before the change, and 1 for an edit by the user or 0 for a
        // change made by code.
        seen << QStringLiteral("%1|%2|%3").arg(box.text(), box.textBeforeChange()).arg(box.changeIsEdit());
        // A change the handler makes itself is told apart, and the handler's own stays as it was.
        if (box.text() == QStringLiteral("ab")) {
            // This calls the handler again from inside itself. The nested call sees abcd, which
            // fails the comparison with ab, so the recursion ends after one level. The entry added
            // next shows that the outer call's values are back: after|a|1 while typing,
            // after|abx|1 after the backspace.
            box.setText(QStringLiteral("abcd"));
            seen << QStringLiteral("after|%1|%2").arg(box.textBeforeChange()).arg(box.changeIsEdit());
        }
    };
    QTest::keyClicks(&box, QStringLiteral("ab"));
    box.setSelection(2, 2); // "cd" selected
    // Typing over a selection is expected to report ab as the starting text, the state with cd
    // already taken out, and not abcd. The backspace then turns abx into ab, which sets off the
    // handler's own change a second time.
    QTest::keyClick(&box, Qt::Key_X);
    QTest::keyClick(&box, Qt::Key_Backspace);
    box.setText(QStringLiteral("z"));
    QCOMPARE(seen, (QStringList{QStringLiteral("a||1"), QStringLiteral("ab|a|1"), QStringLiteral("abcd|ab|0"),
                                QStringLiteral("after|a|1"), QStringLiteral("abx|ab|1"),
                                QStringLiteral("ab|abx|1"), QStringLiteral("abcd|ab|0"),
                                QStringLiteral("after|abx|1"), QStringLiteral("z|abcd|0")}));
}

void tst_textbox::pasteCutToTheBoxSaysSo_data()
{
    QTest::addColumn<bool>("keyHandler");
    QTest::addColumn<int>("pasted");
    QTest::addColumn<bool>("cut");
    // The box already holds abc, so 32764 more characters fill it exactly to 32767. One more, in
    // the next row, is the smallest paste that has to be cut.
    QTest::newRow("fits exactly") << false << 32767 - 3 << false;
    QTest::newRow("one too many") << false << 32767 - 2 << true;
    QTest::newRow("far too long") << false << 100000 << true;
    QTest::newRow("through the key handler") << true << 40000 << true;
}

// The box holds 32,767 characters: a paste past that is cut, and the operator is told.
void tst_textbox::pasteCutToTheBoxSaysSo()
{
    QFETCH(bool, keyHandler);
    QFETCH(int, pasted);
    QFETCH(bool, cut);
    test::MsgBoxRecorder boxes;
    QWidget window;
    TextBox box(&window);
    // An empty handler accepts each character unchanged. Setting it sends the paste through the
    // key handler, where the same limit and the same message must hold.
    if (keyHandler)
        box.KeyPress = [](int &) {};
    window.show();
    QApplication::setActiveWindow(&window);
    box.setFocus();
    box.setText(QStringLiteral("abc"));
    box.setCursorPosition(3);
    QApplication::clipboard()->setText(QString(pasted, u'x'));
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box.text().size(), qMin(3 + pasted, 32767));
    // The old text stays whole and the front of the paste follows it, so the cut falls on the tail
    // of the paste.
    QVERIFY(box.text().startsWith(QStringLiteral("abcx")));
    if (!cut) {
        QVERIFY(boxes.calls.isEmpty());
        return;
    }
    QCOMPARE(boxes.calls.size(), 1);
    // With abc in the box 32764 characters fit. The remainder named in the message is therefore 1
    // for the 32765 pasted, 67236 for 100000 and 7236 for 40000.
    QCOMPARE(boxes.calls.first().prompt,
             QStringLiteral(
                 "粘贴的文字太长：这一栏最多能放 32767 个字符，只放进了前 %1 个，后面 %2 个没有放进去。")
                 .arg(32767 - 3)
                 .arg(pasted - (32767 - 3)));
}

// Supplies the QApplication that widgets and the clipboard need. The moc include follows because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_textbox)
#include "tst_textbox.moc"
