#pragma once

#include "platform/forms.h"

class QPushButton;

namespace jxc {

class DirListBox;
class DriveListBox;
class FileListBox;
class Label;

/// What the backup and restore windows share: a drive list, a folder list, for a restore the
/// file list of the one name it takes, the choice in Label1, and 确定, 取消 and 关闭.
class FileChoiceWindow : public Form
{
    Q_OBJECT

public:
    DriveListBox *Drive1;
    DirListBox *Dir1;
    FileListBox *File1 = nullptr; ///< restore windows only
    Label *Label1, *Label2, *Label3;
    Label *Label4 = nullptr; ///< "文件名：", restore windows only
    QPushButton *Command1, *Command2, *Command3;

    void Drive1_Change();
    void Dir1_Change();
    void File1_Click();
    void Command3_Click();

protected:
    struct Shape
    {
        const char *name;
        QString caption;
        QString label3;
        QString label2;
        QString expectedFile;  ///< empty: a folder is chosen (the backup window)
        QString wrongFileText; ///< the file list's refusal
    };
    explicit FileChoiceWindow(const Shape &shape);

    void Form_Load() override;
    /// "确定" and "取消" of the window (Command1 and Command2 of the backup window, Command2 and
    /// Command1 of the restore windows).
    QPushButton *okButton() const { return m_shape.expectedFile.isEmpty() ? Command1 : Command2; }
    QPushButton *cancelButton() const { return m_shape.expectedFile.isEmpty() ? Command2 : Command1; }
    void cancelClick();

    /// A refusal or a notice of "确定": the critical icon and "提示".
    static void notice(const QString &text);

    /// The database the program works on, the one the data source "shd" names (another folder's,
    /// it may be); "" after saying why there is none, or which file that finding or using it reads
    /// is in the way (a backup's words in the backup window, a restore's in a restore window).
    QString liveDatabase() const;

private:
    Shape m_shape;
};

} // namespace jxc
