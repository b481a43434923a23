#include "platform/msgbox.h"

#include "platform/forms.h"
#include "platform/waitcursor.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

namespace jxc {

namespace {

std::function<int(const MsgBoxCall &)> &responder()
{
    static std::function<int(const MsgBoxCall &)> r;
    return r;
}

// What a title bar takes beside its title: the window's icon and its three buttons.
constexpr int kTitleBarRoom = 160;

} // namespace

void setMsgBoxResponder(std::function<int(const MsgBoxCall &)> r)
{
    responder() = std::move(r);
}

void criticalNotice(const QString &text, QWidget *parent)
{
    MsgBox(text, vbCritical, QStringLiteral("提示"), parent);
}

int MsgBox(const QString &prompt, int buttons, const QString &title, QWidget *parent)
{
    const MsgBoxCall call{prompt, buttons, title.isEmpty() ? QStringLiteral("jxcdesk") : title};
    // Under a handler's wait cursor the box still waits for the user.
    const NormalCursor normal;
    if (responder())
        return responder()(call);

    // While a long action holds the program every box is the action's, over its window and modal
    // to it alone: the hold keeps every other window, and a box modal to the whole program, or to
    // the window that happens to be active (a box without a window of its own), would have Qt drop
    // a close asked of another window (the main window's, which ends the program) where the hold
    // keeps it for after.
    QWidget *action = longActionWindow();
    QMessageBox box(action ? action : parent ? parent->window() : QApplication::activeWindow());
    if (action)
        box.setWindowModality(Qt::WindowModal);
    box.setWindowTitle(call.title);
    box.setText(prompt);
    switch (buttons & 0x70) {
    case vbCritical:
        box.setIcon(QMessageBox::Critical);
        break;
    case vbQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case vbExclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case vbInformation:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    struct Choice
    {
        const char16_t *text;
        QMessageBox::ButtonRole role;
        int result;
        const char *name; // the roads find the button by it
    };
    QList<Choice> choices;
    switch (buttons & 0x0f) {
    case vbOKCancel:
        choices = {{u"确定", QMessageBox::AcceptRole, vbOK, "vbOK"},
                   {u"取消", QMessageBox::RejectRole, vbCancel, "vbCancel"}};
        break;
    case vbYesNoCancel:
        choices = {{u"是", QMessageBox::YesRole, vbYes, "vbYes"},
                   {u"否", QMessageBox::NoRole, vbNo, "vbNo"},
                   {u"取消", QMessageBox::RejectRole, vbCancel, "vbCancel"}};
        break;
    case vbYesNo:
        choices = {{u"是", QMessageBox::YesRole, vbYes, "vbYes"}, {u"否", QMessageBox::NoRole, vbNo, "vbNo"}};
        break;
    default:
        choices = {{u"确定", QMessageBox::AcceptRole, vbOK, "vbOK"}};
        break;
    }
    QList<QAbstractButton *> made;
    for (const Choice &c : choices) {
        made << box.addButton(QString::fromUtf16(c.text), c.role);
        made.last()->setObjectName(QLatin1StringView(c.name));
    }
    box.setDefaultButton(qobject_cast<QPushButton *>(made.first()));
    // The window manager writes the title beside its own icon and buttons: a box as narrow as a
    // short message would show it cut ("jxc… sk"). Qt leaves room for the title's text alone.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(box.fontMetrics().horizontalAdvance(call.title) + kTitleBarRoom, 0),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
    for (int i = 0; i < made.size(); ++i)
        if (box.clickedButton() == made.at(i))
            return choices.at(i).result;
    // Closed with Escape or the window's close button: the cancelling answer.
    return choices.last().result;
}

} // namespace jxc
