/*
 * Lets the user narrow products by category, then view, replace or delete the picture filed under
 * the chosen product's name. A first-level click puts a code in the hidden Text9, which the
 * second-level click needs to build the product filter, and a product click puts the name in
 * Text2. Text2 and Text1, the product name and the picture file's path, are the state the save
 * works from; the delete needs Text2 alone. Browsing only previews a file, and nothing is stored
 * until Command2_Click.
 */
#include "inventory/tuxiang.h"

#include "common/documentlineentry.h"
#include "common/liststatements.h"
#include "common/productlookup.h"
#include "common/productpicture.h"
#include "inventory/productpictures.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/filedialog.h"
#include "platform/msgbox.h"
#include "platform/namedcontrols.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace jxc {

tuxiang::tuxiang()
{
    named(this, "tuxiang");
    setWindowTitle(QStringLiteral("图像管理"));

    // Both picture labels get a fixed 200 by 200 frame, so the layout does not move when a picture
    // is loaded or cleared.
    const auto picture = [this](const char *name) {
        Label *image = namedLabel(this, name, QString());
        image->setFixedSize(200, 200);
        image->setAlignment(Qt::AlignCenter);
        image->setFrameShape(QFrame::StyledPanel);
        return image;
    };

    Label1 = namedHeading(this, "Label1", QStringLiteral("图像录入与删除"), 16);

    Adodc2 = namedDataControl(this, "Adodc2", lists::levelOneCategories());
    Adodc8 = namedDataControl(this, "Adodc8", lists::levelTwoCategories());
    Adodc1 = namedDataControl(this, "Adodc1", lists::productNames());
    Label13 = namedLabel(this, "Label13", QStringLiteral("一级分类"));
    DataList7 = namedList(this, "DataList7", Adodc2, QStringLiteral("shangpinfenlei"));
    Label28 = namedLabel(this, "Label28", QStringLiteral("二级分类"));
    DataList2 = namedList(this, "DataList2", Adodc8, QStringLiteral("erjifenlei"));
    Label10 = namedLabel(this, "Label10", QStringLiteral("商品名称及规格"));
    DataList1 = namedList(this, "DataList1", Adodc1, QStringLiteral("pinming"));
    // Text9 is never shown and is in no layout; it only carries the first-level code from
    // DataList7_Click to DataList2_Click.
    Text9 = namedBox(this, "Text9");
    Text9->hide();

    Text2 = namedBox(this, "Text2");
    Text1 = namedBox(this, "Text1");
    Label2 = namedLabel(this, "Label2",
                        QStringLiteral("选择要录入的商品图像：(图像大小最好为100X100像素, jpg格式)"));
    Label3 = namedLabel(this, "Label3", QStringLiteral("显示原商品的图像："));
    Label4 = namedLabel(this, "Label4", QStringLiteral("原商品图片"));
    Label5 = namedLabel(this, "Label5", QStringLiteral("商品新图片"));
    Image2 = picture("Image2");
    Image1 = picture("Image1");
    Command1 = namedButton(this, "Command1", QStringLiteral("浏览"));
    Command2 = namedButton(this, "Command2", QStringLiteral("保存图像"));
    Command5 = namedButton(this, "Command5", QStringLiteral("删除图像"));
    Command3 = namedButton(this, "Command3", QStringLiteral("取消"));
    Command4 = namedButton(this, "Command4", QStringLiteral("关闭"));

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(16, 12, 16, 12);
    root->addWidget(Label1);
    auto *body = new QHBoxLayout;
    root->addLayout(body, 1);

    auto *lists = new QVBoxLayout;
    lists->addWidget(Label13);
    lists->addWidget(DataList7, 1);
    lists->addWidget(Label28);
    lists->addWidget(DataList2, 1);
    lists->addWidget(Label10);
    lists->addWidget(DataList1, 2);
    for (DataList *l : {DataList7, DataList2, DataList1})
        l->setFixedWidth(230);
    body->addLayout(lists);

    auto *work = new QGridLayout;
    work->addWidget(Text2, 0, 0, 1, 2);
    work->addWidget(Label3, 1, 0, 1, 2);
    work->addWidget(Label4, 2, 0, Qt::AlignHCenter);
    work->addWidget(Label5, 2, 1, Qt::AlignHCenter);
    work->addWidget(Image2, 3, 0, Qt::AlignHCenter);
    work->addWidget(Image1, 3, 1, Qt::AlignHCenter);
    work->addWidget(Label2, 4, 0, 1, 2);
    auto *file = new QHBoxLayout;
    file->addWidget(Text1, 1);
    file->addWidget(Command1);
    work->addLayout(file, 5, 0, 1, 2);
    work->setRowStretch(6, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Command2, Command5, Command3})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(Command4);
    work->addLayout(buttons, 7, 0, 1, 2);
    body->addLayout(work, 1);
    resize(780, 560);

    // The handlers are attached last, once every control they touch exists. The lists call a
    // single function held in Click, while the buttons use Qt signals.
    DataList7->Click = [this] { DataList7_Click(); };
    DataList2->Click = [this] { DataList2_Click(); };
    DataList1->Click = [this] { DataList1_Click(); };
    connect(Command1, &QPushButton::clicked, this, &tuxiang::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &tuxiang::Command2_Click);
    connect(Command5, &QPushButton::clicked, this, &tuxiang::Command5_Click);
    connect(Command3, &QPushButton::clicked, this, &tuxiang::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &tuxiang::Command4_Click);
}

// The constructor only gives the data controls their statements; the lists are filled here by
// running them. All three start unfiltered by any click.
void tuxiang::Form_Load()
{
    for (Adodc *a : {Adodc2, Adodc8, Adodc1})
        a->Refresh();
}

// pickLevelOne has to run first, because the next statement reads the code from Text9. Only the
// second-level list is narrowed; the product list keeps its rows until DataList2_Click.
void tuxiang::DataList7_Click()
{
    pickLevelOne(DataList7->Text(), Text9);
    Adodc8->setRecordSource(levelTwoEntries(Text9->text()));
    Adodc8->Refresh();
}

// The prefix combines the code left in Text9 with the chosen second-level entry, so a first-level
// click must come before this one.
void tuxiang::DataList2_Click()
{
    Adodc1->setRecordSource(productsInCategory(CategoryPrefix(Text9->text(), DataList2->Text())));
    Adodc1->Refresh();
}

// Text2 is set before the picture is looked up, so a product without one is still selected and can
// be given its first picture.
void tuxiang::DataList1_Click()
{
    Text2->setText(DataList1->Text());
    if (hasPicture(Text2->text())) {
        showProductPicture(Image2, Text2->text());
        return;
    }
    // Without this the previous product's picture would stay beside the new name.
    Image2->clear();
    MsgBox(Text2->text() + QStringLiteral("  暂无图像"));
}

void tuxiang::Command1_Click()
{
    const QString file = GetOpenFileName(this, QStringLiteral("图像 (*.jpg)"));
    // An empty path means the dialog was cancelled; the file chosen earlier and its preview then
    // stay as they are.
    if (file.isEmpty())
        return;
    Text1->setText(file);
    Image1->clear();
    showPictureFile(Image1, file);
}

// Stores the file named in Text1 under the product named in Text2. The two checks at the top
// return early and keep the entries for correction; every later outcome ends with the window
// cleared.
void tuxiang::Command2_Click()
{
    const QString name = Text2->text();
    if (Text1->text().isEmpty() || name.isEmpty()) {
        MsgBox(QStringLiteral("必须选择‘商品图像’ 和 ‘商品名称及规格’"));
        return;
    }
    // An empty PictureStore means the name cannot be used to file a picture, for instance one with
    // a slash in it. This is settled before the user is asked about replacing anything.
    if (PictureStore(name).isEmpty()) {
        MsgBox(QStringLiteral("商品名称“%1”中有“/”或“\\”等字符，不能保存它的图像。").arg(name));
        return;
    }
    // Stays true for a product that has no picture yet, so the question is put only when something
    // would be replaced. Answering no skips the store but not the clearing below.
    bool store = true;
    if (hasPicture(name))
        store = MsgBox(name + QStringLiteral("  已经有图像，是否用新图像替换原图像？"), vbYesNo,
                       QStringLiteral("提示")) == vbYes;
    if (store) {
        const PictureChange stored = storePicture(Text1->text(), name);
        if (stored.result == PictureChange::Done) {
            // The stored picture is visible only while the message box is open, since Image2 is
            // cleared further down.
            showProductPicture(Image2, name);
            MsgBox(name + QStringLiteral("   的图像已成功录入！"));
        } else {
            MsgBox(QStringLiteral("图像录入失败：") + stored.reason + QStringLiteral("\n原有图像保持不变。"));
        }
    }
    // Reached after a success, a failed store and a declined replacement alike, so the product and
    // the file must be chosen again for another try.
    Image1->clear();
    Image2->clear();
    Text1->clear();
    Text2->clear();
}

// Needs only the name in Text2. Text1 and Image1 are left alone, so a new file already chosen
// survives the deletion, though the product must then be picked again before saving.
void tuxiang::Command5_Click()
{
    const QString name = Text2->text();
    if (!hasPicture(name)) {
        MsgBox(QStringLiteral("没有要删除的  ") + name + QStringLiteral("  的商品图像！"));
        return;
    }
    if (MsgBox(QStringLiteral("你确实要删除  ") + name + QStringLiteral("  的图像吗?  "), vbYesNo,
               QStringLiteral("提示")) != vbYes)
        return;
    const PictureChange deleted = deletePicture(name);
    // A failed deletion returns before the clearing, leaving the picture and the name in place for
    // another try.
    if (deleted.result != PictureChange::Done) {
        MsgBox(QStringLiteral("图像删除失败：") + deleted.reason);
        return;
    }
    Image2->clear();
    MsgBox(name + QStringLiteral("   的图像已成功删除！"));
    Text2->clear();
}

// Drops the pending choice without touching stored pictures. The category lists and Text9 are
// kept, so the product list stays filtered as it was.
void tuxiang::Command3_Click()
{
    Image1->clear();
    Image2->clear();
    Text1->clear();
    Text2->clear();
}

void tuxiang::Command4_Click()
{
    Unload();
}

} // namespace jxc
