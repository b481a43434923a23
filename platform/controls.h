#pragma once

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>

#include <functional>

// Controls with the event handlers of the original platform.
namespace jxc {

/// Key codes of the key-down events (the original's vbKey values) that the windows use.
enum KeyCode : int {
    vbKeyBack = 8,
    vbKeyTab = 9,
    vbKeyReturn = 13,
    vbKeyEscape = 27,
    vbKeyLeft = 37,
    vbKeyUp = 38,
    vbKeyRight = 39,
    vbKeyDown = 40,
    vbKeyDelete = 46,
    vbKeyF1 = 112,
    vbKeyF10 = 121,
    vbKeyF12 = 123,
};

/// Gives a window, a control, a data control or a menu item its name as object name (tests and
/// hooks find it by that name); the one way every window names what it makes.
template <class T> T *named(T *object, const char *name)
{
    object->setObjectName(QString::fromUtf8(name));
    return object;
}

/// A length in twips as screen pixels of the widget.
int twipsToPixels(const QWidget *widget, int twips);

/// Whether a caption's font turns bold or keeps the weight it has.
enum class CaptionWeight { Bold, AsIs };
/// Gives a control its own font at a point size: the headings, totals and letterhead lines.
void setCaptionFont(QWidget *control, int points, CaptionWeight weight = CaptionWeight::Bold);

/// The original's key code of a Qt key, 0 for keys that have none here.
int vbKeyCode(int qtKey);

/// A text box. Change runs whenever the text changes, typed or set by code (setting the text
/// it already holds is no change). KeyPress sees each typed character (13 for Enter, 8 for
/// Backspace) and may replace it with 0 to drop it, or with another character.
///
/// Text that arrives other than key by key (a paste by Ctrl+V, Shift+Insert, the context menu
/// or the middle button, a drop, an input method's commit) goes through KeyPress character by
/// character, as typing it would: when KeyPress drops a character, none of that text goes in.
/// Line breaks and tabs in such text are left out, since typing them never inserts them.
class TextBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit TextBox(QWidget *parent = nullptr);

    std::function<void()> Change;
    std::function<void(int &KeyAscii)> KeyPress;
    std::function<void(int &KeyCode, int Shift)> KeyDown;
    std::function<void(int Button)> MouseDown;

    /// Masks every character with '*'.
    void setPasswordChar(bool on);

    /// The context menu that a right click shows: the standard one, its paste through KeyPress.
    QMenu *createContextMenu();

    /// While Change runs: whether the operator made the change (typing, pasting, dropping, an
    /// input method, cutting, undoing), not the program setting the text.
    bool changeIsEdit() const { return m_changeIsEdit; }
    /// While Change runs: the text as it stood before the change, without the part that was
    /// selected then, i.e. what the edit started from: "英雄钢笔" with "雄钢笔" selected gives "英".
    QString textBeforeChange() const { return m_textBeforeChange; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    /// Runs the characters of a text through KeyPress; false when it drops one of them.
    bool passesKeyPress(QString &text);
    void pasteThroughKeyPress(QClipboard::Mode mode);
    QString textWithoutSelection() const;

    QString m_unselected; // the text as it stands, without its selection
    QString m_edited;     // the text of the operator's edit being announced
    bool m_editAnnounced = false;
    bool m_changeIsEdit = false;
    QString m_textBeforeChange;
};

/// A label with click and double-click handlers.
class Label : public QLabel
{
    Q_OBJECT

public:
    explicit Label(const QString &caption = QString(), QWidget *parent = nullptr);

    std::function<void()> Click;
    std::function<void()> DblClick;

    /// The colour of the caption (the original's ForeColor).
    QColor ForeColor() const { return palette().color(QPalette::WindowText); }
    void setForeColor(const QColor &colour);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

} // namespace jxc
