#pragma once

#include "platform/ado.h"

#include <QString>
#include <QStyle>

class QAction;
class QMenu;
class QMenuBar;
class QPushButton;
class QWidget;

// The controls a window makes under their names, one maker each, so that no window writes
// its own.
namespace jxc {

class Adodc;
class DataCombo;
class DataList;
class Label;
class TextBox;

/// Whether Enter presses a button while it has the focus: as Qt decides for its parent, always,
/// or never.
enum class EnterPresses { AsParent, Focused, Never };

/// A push button with its caption.
QPushButton *namedButton(QWidget *parent, const char *name, const QString &caption,
                         EnterPresses enter = EnterPresses::AsParent);
/// A push button with one of the style's standard icons before its caption (an empty caption
/// shows the icon alone).
QPushButton *namedIconButton(QWidget *parent, const char *name, QStyle::StandardPixmap icon,
                             const QString &caption, EnterPresses enter = EnterPresses::AsParent);
/// A label with its caption.
Label *namedLabel(QWidget *parent, const char *name, const QString &caption);
/// A window's heading: a label with its caption centred, bold at the given point size.
Label *namedHeading(QWidget *parent, const char *name, const QString &caption, int points);
/// An empty text box.
TextBox *namedBox(QWidget *parent, const char *name);
/// A data control reading the record source; one with an empty statement reads nothing yet.
Adodc *namedDataControl(QObject *parent, const char *name, const RecordSource &source = {});
/// A data combo box listing one field of its data control.
DataCombo *namedCombo(QWidget *parent, const char *name, Adodc *source, const QString &field);
/// A data list listing one field of its data control.
DataList *namedList(QWidget *parent, const char *name, Adodc *source, const QString &field);
/// A menu with its caption, on a menu bar or inside another menu.
QMenu *namedMenu(QMenuBar *bar, const char *name, const QString &caption);
QMenu *namedMenu(QMenu *menu, const char *name, const QString &caption);
/// A menu item with its caption, in a menu or standing on the menu bar itself.
QAction *namedItem(QMenu *menu, const char *name, const QString &caption);
QAction *namedItem(QMenuBar *bar, const char *name, const QString &caption);

} // namespace jxc
