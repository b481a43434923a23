#pragma once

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

/// The original's key code of a Qt key, 0 for keys that have none here.
int vbKeyCode(int qtKey);

/// A text box. Change runs whenever the text changes, typed or set by code (setting the text
/// it already holds is no change). KeyPress sees each typed character (13 for Enter, 8 for
/// Backspace) and may replace it with 0 to drop it, or with another character.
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

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};

/// A label with click and double-click handlers.
class Label : public QLabel
{
    Q_OBJECT

public:
    explicit Label(const QString &caption = QString(), QWidget *parent = nullptr);

    std::function<void()> Click;
    std::function<void()> DblClick;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

} // namespace jxc
