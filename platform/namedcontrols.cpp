/*
 * Each maker creates one widget, data control or menu entry under its parent, passes it through
 * named() together with its name, sets what the caller asked for and returns it. The makers build
 * on each other: an icon button starts as a named button and a heading as a named label. Lists and
 * combos take a data control as their row source, so that control is made before them.
 */
#include "platform/namedcontrols.h"

#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"

#include <QMenuBar>
#include <QPushButton>

namespace jxc {

QPushButton *namedButton(QWidget *parent, const char *name, const QString &caption, EnterPresses enter)
{
    auto *button = named(new QPushButton(caption, parent), name);
    // AsParent leaves Qt's own choice in place: a push button is auto-default inside a QDialog and
    // not elsewhere.
    if (enter != EnterPresses::AsParent)
        button->setAutoDefault(enter == EnterPresses::Focused);
    return button;
}

QPushButton *namedIconButton(QWidget *parent, const char *name, QStyle::StandardPixmap icon,
                             const QString &caption, EnterPresses enter)
{
    QPushButton *button = namedButton(parent, name, caption, enter);
    // The icon comes from the parent's style, so the parent must not be null here.
    button->setIcon(parent->style()->standardIcon(icon));
    return button;
}

Label *namedLabel(QWidget *parent, const char *name, const QString &caption)
{
    return named(new Label(caption, parent), name);
}

Label *namedHeading(QWidget *parent, const char *name, const QString &caption, int points)
{
    Label *label = namedLabel(parent, name, caption);
    setCaptionFont(label, points);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

TextBox *namedBox(QWidget *parent, const char *name)
{
    return named(new TextBox(parent), name);
}

Adodc *namedDataControl(QObject *parent, const char *name, const RecordSource &source)
{
    auto *control = named(new Adodc(parent), name);
    // With an empty statement the control keeps no record source, and the window can set one
    // later.
    if (!source.sql.isEmpty())
        control->setRecordSource(source);
    return control;
}

DataCombo *namedCombo(QWidget *parent, const char *name, Adodc *source, const QString &field)
{
    auto *combo = named(new DataCombo(parent), name);
    combo->setRowSource(source);
    combo->setListField(field);
    return combo;
}

DataList *namedList(QWidget *parent, const char *name, Adodc *source, const QString &field)
{
    auto *list = named(new DataList(parent), name);
    list->setRowSource(source);
    list->setListField(field);
    return list;
}

QMenu *namedMenu(QMenuBar *bar, const char *name, const QString &caption)
{
    // The menu bar creates the menu and owns it, so the caller must not delete it.
    return named(bar->addMenu(caption), name);
}

QMenu *namedMenu(QMenu *menu, const char *name, const QString &caption)
{
    return named(menu->addMenu(caption), name);
}

QAction *namedItem(QMenu *menu, const char *name, const QString &caption)
{
    return named(menu->addAction(caption), name);
}

QAction *namedItem(QMenuBar *bar, const char *name, const QString &caption)
{
    return named(bar->addAction(caption), name);
}

} // namespace jxc
