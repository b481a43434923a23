/*
 * Lays out the windows that replace a name and password, and reports how such a change or a
 * database call went. The layout creates the named controls first, hands them back through the
 * form's references, then places them and links their tab order. The two reporting functions keep
 * no state: they turn an error or a result into a notice.
 */
#include "maintenance/userwindows.h"

#include "common/entertotab.h"
#include "platform/ado.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/namedcontrols.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace jxc {

void userDataError(const DataError &error)
{
    criticalNotice(error.text());
}

bool sayUserChange(UserChange result, const QString &notFound)
{
    switch (result) {
    case UserChange::Empty:
        criticalNotice(QStringLiteral("用户姓名和密码不能为空！"));
        return false;
    case UserChange::NotFound:
        criticalNotice(notFound);
        return true;
    case UserChange::Changed:
        criticalNotice(QStringLiteral("      密码修改成功！   "));
        return true;
    }
    // Reached only by a value outside the three enumerators, which counts as a change that did not
    // run.
    return false;
}

void layOutCredentialChange(QWidget *window, const CredentialChangeForm &f)
{
    f.headingLabel = namedHeading(window, "Label1", f.heading, 16);

    // The form is const, but its members refer to the caller's pointers, so these assignments fill
    // the caller's variables.
    f.currentName = namedBox(window, "Text3");
    f.currentPassword = namedBox(window, "Text4");
    f.newName = namedBox(window, "Text1");
    f.newPassword = namedBox(window, "Text2");
    f.currentPassword->setPasswordChar(true);
    f.newPassword->setPasswordChar(true);
    f.confirm = namedButton(window, f.confirmName, QStringLiteral("确 认"), EnterPresses::Focused);
    f.cancel = namedButton(window, f.cancelName, QStringLiteral("取 消"), EnterPresses::Focused);

    auto *grid = new QGridLayout;
    grid->addWidget(new Label(f.currentCaption, window), 0, 0, 1, 2);
    grid->addWidget(new Label(f.nameLabel, window), 1, 0);
    grid->addWidget(f.currentName, 1, 1);
    grid->addWidget(new Label(f.passwordLabel, window), 2, 0);
    grid->addWidget(f.currentPassword, 2, 1);
    grid->addWidget(new Label(f.newCaption, window), 3, 0, 1, 2);
    grid->addWidget(new Label(f.nameLabel, window), 4, 0);
    grid->addWidget(f.newName, 4, 1);
    grid->addWidget(new Label(f.passwordLabel, window), 5, 0);
    grid->addWidget(f.newPassword, 5, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowMinimumHeight(3, 36);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(f.confirm);
    buttons->addStretch(1);
    buttons->addWidget(f.cancel);
    buttons->addStretch(1);
    // Built on the window, this becomes its layout; the grid and button row have no parent until
    // added here.
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->addWidget(f.headingLabel);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // Each call places its second widget after its first, so the pairs must run in visiting order.
    QWidget::setTabOrder(f.currentName, f.currentPassword);
    QWidget::setTabOrder(f.currentPassword, f.newName);
    QWidget::setTabOrder(f.newName, f.newPassword);
    QWidget::setTabOrder(f.newPassword, f.confirm);
    QWidget::setTabOrder(f.confirm, f.cancel);
    for (TextBox *box : {f.currentName, f.currentPassword, f.newName, f.newPassword})
        attachEnterToTab(box);
    window->resize(380, 300);
}

} // namespace jxc
