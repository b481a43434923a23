/*
 * Makes Enter move the focus on. attachEnterToTab chooses the way in by control type: a TextBox
 * gets its KeyPress handler wrapped, another widget gets an event filter. Both end in EnterToTab,
 * which zeroes the key and moves the focus.
 */
#include "common/entertotab.h"

#include "platform/controls.h"
#include "platform/forms.h"

#include <QKeyEvent>
#include <QPointer>

namespace jxc {

namespace {

// Enter on a control without a KeyPress handler of its own.
class EnterFilter : public QObject
{
public:
    EnterFilter(QWidget *field, QWidget *target) : QObject(field), m_field(field), m_target(target) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_field && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                int ascii = 13;
                EnterToTab(ascii, m_field, m_target);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_field;
    // A target destroyed before the field reads as null here, and Enter then falls back to the tab
    // order.
    QPointer<QWidget> m_target;
};

} // namespace

bool EnterToTab(int &KeyAscii, QWidget *field, QWidget *target)
{
    if (KeyAscii != 13)
        return false;
    KeyAscii = 0;
    if (target)
        target->setFocus(Qt::TabFocusReason);
    else
        SendTab(field);
    return true;
}

void attachEnterToTab(QWidget *field, QWidget *target)
{
    if (!field)
        return;
    if (auto *box = qobject_cast<TextBox *>(field)) {
        QPointer<QWidget> to(target);
        // The handler already set is copied into own before the assignment replaces it. It runs
        // for keys other than Enter, with KeyAscii passed by reference so its changes still count.
        box->KeyPress = [box, to, own = box->KeyPress](int &KeyAscii) {
            if (!EnterToTab(KeyAscii, box, to) && own)
                own(KeyAscii);
        };
        return;
    }
    field->installEventFilter(new EnterFilter(field, target));
}

} // namespace jxc
