/*
 * Builds and drives a window in which the user picks either a folder or one file of a fixed name,
 * with the choice held as text in Label1. An empty expectedFile in the shape makes it a folder
 * picker; any other value adds File1 and accepts that name only. A drive change moves the folder
 * list, and a folder change then goes on to Label1 or to the file list. The click of okButton() is
 * not connected here: a derived class connects it and reads Label1, where empty text means nothing
 * is chosen.
 */
#include "maintenance/filechoicewindow.h"

#include "maintenance/backuprestore.h"
#include "platform/ado.h"
#include "platform/controls.h"
#include "platform/filelists.h"
#include "platform/msgbox.h"
#include "platform/namedcontrols.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

namespace jxc {

FileChoiceWindow::FileChoiceWindow(const Shape &shape) : m_shape(shape)
{
    named(this, shape.name);
    setWindowTitle(shape.caption);
    const bool restore = !shape.expectedFile.isEmpty();

    Drive1 = named(new DriveListBox(this), "Drive1");
    Dir1 = named(new DirListBox(this), "Dir1");
    Label3 = namedLabel(this, "Label3", shape.label3);
    Label2 = namedLabel(this, "Label2", shape.label2);
    Label1 = namedLabel(this, "Label1", QString());
    Label1->setFrameShape(QFrame::StyledPanel);
    Label1->setMinimumHeight(28);
    Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    const QString ok = QStringLiteral("确定"), cancel = QStringLiteral("取消");
    // The captions swap with the mode: with expectedFile "shd.mdb", Command1 reads 取消 and Command2
    // 确定. okButton() and cancelButton() make the same test, so captions and roles must be changed
    // together.
    Command1 = namedButton(this, "Command1", restore ? cancel : ok);
    Command2 = namedButton(this, "Command2", restore ? ok : cancel);
    Command3 = namedButton(this, "Command3", QStringLiteral("关闭"));

    auto *lists = new QGridLayout;
    lists->addWidget(Label3, 0, 0, 1, 2);
    lists->addWidget(Drive1, 1, 0);
    lists->addWidget(Dir1, 2, 0);
    if (restore) {
        File1 = named(new FileListBox(this), "File1");
        File1->setPattern(shape.expectedFile);
        Label4 = namedLabel(this, "Label4", QStringLiteral("文件名："));
        lists->addWidget(Label4, 1, 1);
        lists->addWidget(File1, 2, 1);
        lists->setColumnStretch(1, 1);
    }
    lists->setColumnStretch(0, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {okButton(), cancelButton(), Command3}) {
        buttons->addWidget(b);
        buttons->addStretch(1);
    }
    auto *root = new QVBoxLayout(this);
    root->addLayout(lists, 1);
    root->addWidget(Label2);
    root->addWidget(Label1);
    root->addLayout(buttons);

    // The handlers are set only once every widget exists, because they write to Label1 and File1.
    Drive1->Change = [this] { Drive1_Change(); };
    Dir1->Change = [this] { Dir1_Change(); };
    if (File1)
        File1->Click = [this] { File1_Click(); };
    connect(cancelButton(), &QPushButton::clicked, this, &FileChoiceWindow::cancelClick);
    connect(Command3, &QPushButton::clicked, this, &FileChoiceWindow::Command3_Click);
    resize(640, 460);
}

void FileChoiceWindow::Form_Load()
{
    // The lists start at the current folder; nothing is chosen yet.
    Drive1->setDrive(QStorageInfo(QDir::currentPath()).rootPath());
    Dir1->setPath(QDir::currentPath());
    // The tree may stand there already and then says no change: the file list follows it here.
    if (File1)
        File1->setPath(Dir1->Path());
    // Cleared last, since setPath above can run Dir1_Change, which writes the folder into Label1
    // when a folder is being chosen.
    Label1->clear();
}

void FileChoiceWindow::Drive1_Change()
{
    const QString root = Drive1->Drive();
    if (m_shape.expectedFile.isEmpty()) {
        // The drive's current folder: where the process stands when that is on it, else its root.
        const QString current = QDir::currentPath();
        Dir1->setPath(QStorageInfo(current).rootPath() == root ? current : root);
        Label1->setText(Dir1->Path());
    } else {
        Dir1->setPath(root);
    }
}

void FileChoiceWindow::Dir1_Change()
{
    if (m_shape.expectedFile.isEmpty()) {
        Label1->setText(Dir1->Path());
        return;
    }
    File1->setPath(Dir1->Path());
    File1->setFocus();
}

void FileChoiceWindow::File1_Click()
{
    const QString name = File1->FileName();
    if (name != m_shape.expectedFile) {
        MsgBox(m_shape.wrongFileText);
        return;
    }
    // A drive root already ends in a slash: "D:/" gives "D:/shd.mdb", while "D:/backup" needs one
    // added to give "D:/backup/shd.mdb".
    QString path = Dir1->Path();
    if (!path.endsWith(u'/'))
        path += u'/';
    Label1->setText(path + name);
}

void FileChoiceWindow::cancelClick()
{
    Label1->clear();
}

void FileChoiceWindow::Command3_Click()
{
    Unload();
}

void FileChoiceWindow::notice(const QString &text)
{
    criticalNotice(text);
}

QString FileChoiceWindow::liveDatabase() const
{
    // A DataError ends here: it is shown and becomes an empty string, so a caller has to test for
    // empty and stop without a second message.
    try {
        return liveDatabaseFile(m_shape.expectedFile.isEmpty() ? FileAction::Backup : FileAction::Restore);
    } catch (const DataError &e) {
        notice(e.text());
        return {};
    }
}

} // namespace jxc
