#pragma once

#include <QString>

#include <functional>

class QWidget;

// Message boxes through one function, with the original's button and icon codes.
namespace jxc {

enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
};

enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };

struct MsgBoxCall
{
    QString prompt;
    int buttons = vbOKOnly;
    QString title; // as shown: "jxcdesk" for a box without title
};

/// Shows a message box and returns the button pressed. A box without title shows "jxcdesk". Its
/// window is `parent`'s, else the active window's.
int MsgBox(const QString &prompt, int buttons = vbOKOnly, const QString &title = QString(),
           QWidget *parent = nullptr);

/// The critical box titled "提示" in which the windows refuse input or report a failure; its
/// window is `parent`'s, else the active window's.
void criticalNotice(const QString &text, QWidget *parent = nullptr);

/// Tests answer boxes instead of showing them; nullptr shows real boxes again.
void setMsgBoxResponder(std::function<int(const MsgBoxCall &)> responder);

} // namespace jxc
