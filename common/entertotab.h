#pragma once

class QWidget;

namespace jxc {

/// Enter moves on: when KeyAscii is Enter (13) it becomes 0, so the field never sees it, and
/// the focus moves to `target`, or without one to the next control in the window's tab order
/// after `field` ("{tab}"), either way as a Tab moves it: a text box it reaches has its whole text
/// selected, so what is typed next replaces it. Other keys are left as they are. Returns whether
/// the key was Enter.
bool EnterToTab(int &KeyAscii, QWidget *field, QWidget *target = nullptr);

/// Attaches the rule to a control: to a text box's KeyPress, ahead of any handler it has; to
/// any other control (a combo box, a button) as a filter of its Enter key.
void attachEnterToTab(QWidget *field, QWidget *target = nullptr);

} // namespace jxc
