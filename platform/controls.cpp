/*
 * Gives Qt text boxes and labels optional callbacks for keys, mouse buttons and text changes, next
 * to helpers for sizes, fonts and key codes. A key press in the text box goes to KeyDown first and
 * then to KeyPress, and either can cancel it by setting its number to 0. Pasted, dropped and
 * input-method text runs through the same KeyPress, one character at a time, in passesKeyPress, so
 * a filter written for typing holds there too. Three connected signals keep the text as it stood
 * before a change, for the Change handler.
 */
#include "platform/controls.h"

#include "platform/msgbox.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <utility>

namespace jxc {

// A twip is 1/1440 inch: at 96 dpi, 300 twips give 300 * 96 / 1440 = 20 pixels. The horizontal
// resolution serves for heights too.
int twipsToPixels(const QWidget *widget, int twips)
{
    return qRound(twips * widget->logicalDpiX() / 1440.0);
}

void setCaptionFont(QWidget *control, int points, CaptionWeight weight)
{
    QFont f = control->font();
    f.setPointSize(points);
    if (weight == CaptionWeight::Bold)
        f.setBold(true);
    control->setFont(f);
}

int vbKeyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Backspace:
        return vbKeyBack;
    case Qt::Key_Tab:
        return vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vbKeyReturn;
    case Qt::Key_Escape:
        return vbKeyEscape;
    case Qt::Key_Left:
        return vbKeyLeft;
    case Qt::Key_Up:
        return vbKeyUp;
    case Qt::Key_Right:
        return vbKeyRight;
    case Qt::Key_Down:
        return vbKeyDown;
    case Qt::Key_Delete:
        return vbKeyDelete;
    default:
        break;
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return vbKeyF1 + (qtKey - Qt::Key_F1);
    // Qt numbers these keys by their ASCII codes, so they pass unchanged.
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey;
    // 0 means no code; keyPressEvent then skips KeyDown.
    return 0;
}

TextBox::TextBox(QWidget *parent) : QLineEdit(parent)
{
    // The line edit announces an operator's edit just before the change itself, and a new
    // selection just after it: so at the change the text without the selection is still that
    // of the moment before.
    connect(this, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_edited = text;
        m_editAnnounced = true;
    });
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
        // A Change handler that sets the text enters this lambda again, so the outer values are
        // kept here and put back after the call.
        const bool outerEdit = m_changeIsEdit;
        const QString outerBefore = m_textBeforeChange;
        // An announcement counts only for the change that brings exactly the announced text; a
        // text set by the program is not taken for an edit.
        m_changeIsEdit = m_editAnnounced && m_edited == text;
        m_editAnnounced = false;
        // With "abc" in the box and "b" selected, typing x gives "ac" as the text before the
        // change and "axc" as the new m_unselected.
        m_textBeforeChange = std::exchange(m_unselected, text);
        if (Change)
            Change();
        // A change made by the handler is over: the handler sees its own change again.
        m_changeIsEdit = outerEdit;
        m_textBeforeChange = outerBefore;
    });
    connect(this, &QLineEdit::selectionChanged, this, [this] { m_unselected = textWithoutSelection(); });
}

QString TextBox::textWithoutSelection() const
{
    QString t = text();
    if (hasSelectedText())
        t.remove(selectionStart(), selectionLength());
    return t;
}

void TextBox::setPasswordChar(bool on)
{
    setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
    setStyleSheet(on ? QStringLiteral("lineedit-password-character: 42") : QString());
}

void TextBox::keyPressEvent(QKeyEvent *event)
{
    if (KeyDown) {
        int code = vbKeyCode(event->key());
        if (code != 0) {
            int shift = 0;
            // The bits add up: Ctrl+Shift gives 3.
            if (event->modifiers() & Qt::ShiftModifier)
                shift |= 1;
            if (event->modifiers() & Qt::ControlModifier)
                shift |= 2;
            if (event->modifiers() & Qt::AltModifier)
                shift |= 4;
            KeyDown(code, shift);
            if (code == 0) {
                event->accept();
                return;
            }
        }
    }
    // Caught before the KeyPress step, which skips Ctrl combinations; otherwise the line edit
    // would paste without asking KeyPress.
    if (event->matches(QKeySequence::Paste)) {
        pasteThroughKeyPress(QClipboard::Clipboard);
        event->accept();
        return;
    }
    if (KeyPress && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        int ascii = 0;
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            ascii = 13;
        else if (event->key() == Qt::Key_Backspace)
            ascii = 8;
        else if (event->key() == Qt::Key_Escape)
            ascii = 27;
        else if (event->text().size() == 1 && event->text().at(0).isPrint())
            ascii = event->text().at(0).unicode();
        if (ascii != 0) {
            const int before = ascii;
            KeyPress(ascii);
            if (ascii == 0) {
                event->accept();
                return;
            }
            // The handler swapped the key: 97 ("a") made 65 inserts "A" here, and the line edit
            // never sees the original. A swap to a control code other than 8 inserts nothing, yet
            // the key is used up.
            if (ascii != before) {
                if (ascii == 8)
                    backspace();
                else if (ascii >= 32)
                    insert(QString(QChar(ascii)));
                event->accept();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TextBox::mousePressEvent(QMouseEvent *event)
{
    if (MouseDown) {
        int button = 0;
        if (event->button() == Qt::LeftButton)
            button = 1;
        else if (event->button() == Qt::RightButton)
            button = 2;
        else if (event->button() == Qt::MiddleButton)
            button = 4;
        MouseDown(button);
    }
    QLineEdit::mousePressEvent(event);
}

void TextBox::mouseReleaseEvent(QMouseEvent *event)
{
    // Takes over the middle-click paste of the selection clipboard so that it passes KeyPress.
    // Returning early keeps the line edit from pasting a second time.
    if (event->button() == Qt::MiddleButton && !isReadOnly() &&
        QGuiApplication::clipboard()->supportsSelection()) {
        // Without this, insert would replace the selected text instead of adding at the cursor.
        deselect();
        pasteThroughKeyPress(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

QMenu *TextBox::createContextMenu()
{
    QMenu *menu = createStandardContextMenu();
    // The standard paste action is told by its caption, translated as the line edit does it.
    const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction *action : menu->actions()) {
        // The caption may carry its shortcut after a tab, so only the part before the tab is
        // compared.
        if (action->text().section(u'\t', 0, 0) != paste)
            continue;
        // Detaches the line edit's own paste, which would otherwise still run beside the filtered
        // one.
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, [this] { pasteThroughKeyPress(QClipboard::Clipboard); });
    }
    return menu;
}

void TextBox::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createContextMenu();
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TextBox::dropEvent(QDropEvent *event)
{
    if (KeyPress && event->mimeData()->hasText()) {
        const QString dropped = event->mimeData()->text();
        QString text = dropped;
        // The drop inserts the text as it comes, so it goes in only when every key would.
        if (!passesKeyPress(text) || text != dropped) {
            event->ignore();
            return;
        }
    }
    QLineEdit::dropEvent(event);
}

void TextBox::inputMethodEvent(QInputMethodEvent *event)
{
    if (!KeyPress || event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QString text = event->commitString();
    // The copy keeps the text still being composed and its attributes. Refused text is simply left
    // out as commit string, so the composition state still reaches the line edit.
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    if (passesKeyPress(text))
        filtered.setCommitString(text, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    event->accept();
}

// Needs KeyPress to be set, which each caller checks. One refused character refuses the whole text
// and leaves `text` as it was. Control characters are skipped without asking, so "a", tab, "b"
// passes as "ab", and a character the handler turns into a code from 1 to 31 is dropped.
bool TextBox::passesKeyPress(QString &text)
{
    QString passed;
    for (const QChar ch : std::as_const(text)) {
        if (ch.unicode() < 32)
            continue;
        int key = ch.unicode();
        KeyPress(key);
        if (key == 0)
            return false;
        if (key >= 32)
            passed += QChar(char16_t(key));
    }
    text = passed;
    return true;
}

void TextBox::pasteThroughKeyPress(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    QString text = QGuiApplication::clipboard()->text(mode);
    if (KeyPress && !passesKeyPress(text))
        return;
    // The box holds maxLength characters; what does not fit is not dropped without a word.
    const qsizetype room = maxLength() - (this->text().size() - selectedText().size());
    // Selected text is about to be replaced, so it counts as room: with a maxLength of 10, 8
    // characters and 3 of them selected, room is 5, and a paste of 7 puts in 5 and reports 2.
    if (text.size() > room) {
        insert(text.left(qMax<qsizetype>(room, 0)));
        MsgBox(QStringLiteral(
                   "粘贴的文字太长：这一栏最多能放 %1 个字符，只放进了前 %2 个，后面 %3 个没有放进去。")
                   .arg(maxLength())
                   .arg(qMax<qsizetype>(room, 0))
                   .arg(text.size() - qMax<qsizetype>(room, 0)),
               vbExclamation, QStringLiteral("提示"));
        return;
    }
    insert(text);
}

Label::Label(const QString &caption, QWidget *parent) : QLabel(caption, parent) {}

void Label::setForeColor(const QColor &colour)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // A release outside the label does not count, so dragging off it cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && Click)
        Click();
}

// Qt also delivers the release of the second press, so a double click runs Click, DblClick and
// Click again.
void Label::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLabel::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && DblClick)
        DblClick();
}

} // namespace jxc
