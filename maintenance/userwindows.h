#pragma once

#include "maintenance/useraccounts.h"

#include <QString>

class QPushButton;
class QWidget;

namespace jxc {

class Label;
class TextBox;

/// A database error of a user window, in the critical "提示" box; the error names no typed value.
void userDataError(const DataError &error);

/// Says how a change of name and password went, under the given text for no match; gives
/// whether it ran (false: the new values were empty and nothing was looked up).
bool sayUserChange(UserChange result, const QString &notFound);

/// The shape of the two windows that replace a name and password: a heading, the current name
/// and password under one caption, the new ones under another, the two buttons. The password
/// boxes are masked, Enter in a box moves on, and Enter on a button presses it.
struct CredentialChangeForm
{
    QString heading, currentCaption, newCaption, nameLabel, passwordLabel;
    Label *&headingLabel;
    TextBox *&currentName, *&currentPassword, *&newName, *&newPassword;
    QPushButton *&confirm;
    const char *confirmName;
    QPushButton *&cancel;
    const char *cancelName;
};
void layOutCredentialChange(QWidget *window, const CredentialChangeForm &form);

} // namespace jxc
