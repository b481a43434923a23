#pragma once

#include "platform/adodc.h"

#include <QComboBox>
#include <QListView>
#include <QMetaObject>
#include <QPointer>

#include <functional>

// The list and the combo box bound to a data control: they show one field (ListField) of its
// rows, in the order of its statement, and follow it whenever it is refreshed.
namespace jxc {

/// A list bound to a data control. Click runs when the user clicks an entry.
class DataList : public QListView
{
    Q_OBJECT

public:
    explicit DataList(QWidget *parent = nullptr);

    /// Binds the list to a data control (nullptr unbinds it).
    void setRowSource(Adodc *source);
    Adodc *RowSource() const { return m_source; }
    /// The field shown; the first field of the result when the result has no field of that name.
    void setListField(const QString &field);
    QString ListField() const { return m_listField; }

    /// The text of the picked entry; "" when none is picked.
    QString Text() const;

    std::function<void()> Click;

    /// Picks an entry as a user's click does (tests); false when the list is disabled or has no
    /// such entry. By text: the first entry of exactly that text.
    bool clickItem(int index);
    bool clickItem(const QString &text);

private:
    void showListField();

    QPointer<Adodc> m_source;
    QString m_listField;
    QMetaObject::Connection m_resetConnection;
};

/// An editable combo box bound to a data control: free text that may be a value of the list or
/// not. Change runs whenever the text changes, typed, picked or set by code (setting the text it
/// holds is no change); Click runs when the user picks an entry of the list, after Change. The
/// text stays as it is when the data control is refreshed or re-pointed.
class DataCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit DataCombo(QWidget *parent = nullptr);

    /// Binds the box to a data control (nullptr unbinds it).
    void setRowSource(Adodc *source);
    Adodc *RowSource() const { return m_source; }
    /// The field offered in the list; the first field when the result has no field of that name.
    void setListField(const QString &field);
    QString ListField() const { return m_listField; }

    QString Text() const { return m_text; }
    void setText(const QString &text);

    /// Only entries of the list can be chosen: the user cannot type into the box (code still
    /// sets its text).
    void setListOnly(bool listOnly);
    bool isListOnly() const;

    std::function<void()> Change;
    std::function<void()> Click;

    /// Picks an entry of the list as a user does (tests); false when the box is disabled or the
    /// list has no such entry. By text: the first entry of exactly that text.
    bool clickItem(int index);
    bool clickItem(const QString &text);

private:
    void showListField();
    void beginListUpdate();
    void endListUpdate();
    void textEdited(const QString &text);

    QPointer<Adodc> m_source;
    QString m_listField;
    QString m_text;
    int m_listUpdates = 0; // > 0 while the model changes: the box's own reactions are undone
    int m_cursorBefore = 0;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace jxc
