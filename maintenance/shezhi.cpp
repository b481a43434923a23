/*
 * Builds the print defaults window, shows the stored values in it and writes the edited ones back.
 * The ticked options stand for two globals, Module1::PaperFormat and Module1::DocumentTitle:
 * Form_Load ticks what they hold once takePrintSettings has run, and a click on an option writes
 * its global without touching the database. The two text boxes have no such global here and are
 * read only when Command1_Click saves. Leaving by Command2 therefore drops edited text but keeps a
 * clicked option in the globals.
 */
#include "maintenance/shezhi.h"

#include "common/module1.h"
#include "common/printsettings.h"
#include "platform/ado.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/namedcontrols.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <initializer_list>

namespace jxc {

namespace {

// Pairs a paper option with its code. The option is a pointer to member, so the table can be
// constexpr and exist before any window does; this->* applies it to the open one.
struct PaperOption
{
    QRadioButton *shezhi::*option;
    const char16_t *code;
};
// In the order in which the load tests the codes.
constexpr PaperOption kPaperLoadOrder[] = {
    {&shezhi::Option1, u"1"}, {&shezhi::Option2, u"0"}, {&shezhi::Option8, u"2"}, {&shezhi::Option9, u"3"}};

struct TitleOption
{
    QRadioButton *shezhi::*option;
    const char16_t *title;
};
// The titles carry blanks inside, such as "销 售 单" against the caption "销售单", and "收  据" has two.
// Form_Load compares them exactly, so each must equal the text its click handler stores, or the
// option stays unticked at the next load.
constexpr TitleOption kTitles[] = {{&shezhi::Option3, u"销 售 单"},
                                   {&shezhi::Option4, u"送 货 单"},
                                   {&shezhi::Option5, u"出 货 单"},
                                   {&shezhi::Option6, u"退 货 单"},
                                   {&shezhi::Option7, u"收  据"}};

// An exclusive group keeps one option ticked; taking the last tick away needs the group lifted.
void untick(std::initializer_list<QRadioButton *> options)
{
    // Each button leaves the exclusive mode just for its own reset and then rejoins it, so
    // afterwards a frame again allows one tick at a time.
    for (QRadioButton *o : options) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

} // namespace

shezhi::shezhi()
{
    named(this, "shezhi");
    setWindowTitle(QStringLiteral("打印表格设置"));

    // Auto-exclusive radio buttons form a group with their siblings under one parent. With these
    // four in Frame1 and the five titles in Frame2, one paper size and one title can be ticked
    // together.
    Frame1 = named(new QGroupBox(QStringLiteral("选择默认打印纸张大小格式"), this), "Frame1");
    Option2 = named(new QRadioButton(QStringLiteral("210x140"), Frame1), "Option2");
    Option1 = named(new QRadioButton(QStringLiteral("210x90"), Frame1), "Option1");
    Option8 = named(new QRadioButton(QStringLiteral("140x90"), Frame1), "Option8");
    Option9 = named(new QRadioButton(QStringLiteral("105x90"), Frame1), "Option9");
    auto *papers = new QHBoxLayout(Frame1);
    for (QRadioButton *o : {Option9, Option8, Option1, Option2})
        papers->addWidget(o);

    Frame2 = named(new QGroupBox(QStringLiteral("选择默认表单类型"), this), "Frame2");
    Option3 = named(new QRadioButton(QStringLiteral("销售单"), Frame2), "Option3");
    Option4 = named(new QRadioButton(QStringLiteral("送货单"), Frame2), "Option4");
    Option5 = named(new QRadioButton(QStringLiteral("出货单"), Frame2), "Option5");
    Option6 = named(new QRadioButton(QStringLiteral("退货单"), Frame2), "Option6");
    Option7 = named(new QRadioButton(QStringLiteral("收据"), Frame2), "Option7");
    auto *titles = new QHBoxLayout(Frame2);
    for (QRadioButton *o : {Option3, Option4, Option5, Option6, Option7})
        titles->addWidget(o);

    Label1 = namedLabel(this, "Label1", QStringLiteral("单据打印份数："));
    Text2 = namedBox(this, "Text2");
    // A twip is 1/1440 inch, so 1200 of them limit the copies box to about 0.83 inch.
    Text2->setMaximumWidth(twipsToPixels(this, 1200));
    Label2 = namedLabel(this, "Label2", QStringLiteral("首选客户名称："));
    Text1 = namedBox(this, "Text1");
    Command1 = namedButton(this, "Command1", QStringLiteral("确定"), EnterPresses::Focused);
    Command2 = namedButton(this, "Command2", QStringLiteral("关闭"), EnterPresses::Focused);

    auto *boxes = new QGridLayout;
    boxes->addWidget(Label1, 0, 0);
    boxes->addWidget(Text2, 0, 1, Qt::AlignLeft);
    boxes->addWidget(Label2, 1, 0);
    boxes->addWidget(Text1, 1, 1);
    boxes->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2);
    layout->addLayout(boxes);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // The chain follows the options as laid out, from left to right. Without it Tab would go by
    // the order of creation, which begins with Option2.
    setTabOrder(Option9, Option8);
    setTabOrder(Option8, Option1);
    setTabOrder(Option1, Option2);
    setTabOrder(Option2, Option3);
    setTabOrder(Option3, Option4);
    setTabOrder(Option4, Option5);
    setTabOrder(Option5, Option6);
    setTabOrder(Option6, Option7);
    setTabOrder(Option7, Text2);
    setTabOrder(Text2, Text1);
    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Command2);

    // clicked is emitted for a user's click and not by setChecked, so the ticks that Form_Load
    // sets do not write the globals.
    connect(Option1, &QRadioButton::clicked, this, &shezhi::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &shezhi::Option2_Click);
    connect(Option8, &QRadioButton::clicked, this, &shezhi::Option8_Click);
    connect(Option9, &QRadioButton::clicked, this, &shezhi::Option9_Click);
    connect(Option3, &QRadioButton::clicked, this, &shezhi::Option3_Click);
    connect(Option4, &QRadioButton::clicked, this, &shezhi::Option4_Click);
    connect(Option5, &QRadioButton::clicked, this, &shezhi::Option5_Click);
    connect(Option6, &QRadioButton::clicked, this, &shezhi::Option6_Click);
    connect(Option7, &QRadioButton::clicked, this, &shezhi::Option7_Click);
    connect(Command1, &QPushButton::clicked, this, &shezhi::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &shezhi::Command2_Click);

    resize(520, 300);
}

void shezhi::Form_Load()
{
    PrintSettings stored;
    try {
        Connection db;
        db.Open();
        stored = takePrintSettings(db);
    } catch (const DataError &error) {
        // A failed read ends the load before any box or tick is touched.
        criticalNotice(QStringLiteral("读取打印设置失败：") + error.text());
        return;
    }
    Text1->setText(variantText(stored.preferredCustomer));
    Text2->setText(variantText(stored.copies));

    // Both groups are cleared first, because a value that matches no entry below would otherwise
    // leave an earlier tick standing.
    untick({Option9, Option8, Option1, Option2, Option3, Option4, Option5, Option6, Option7});
    // Code and title come from Module1 and not from stored, so this has to follow
    // takePrintSettings. A code of "2", for example, fails against "1" and "0" and then ticks
    // Option8, the 140x90 paper.
    const QString code = variantText(Module1::PaperFormat);
    for (const PaperOption &p : kPaperLoadOrder)
        if (code == QStringView(p.code)) {
            (this->*p.option)->setChecked(true);
            break;
        }
    for (const TitleOption &t : kTitles)
        if (Module1::DocumentTitle == QStringView(t.title)) {
            (this->*t.option)->setChecked(true);
            break;
        }
}

// The codes do not follow the option numbers: Option2 is "0", Option1 "1", Option8 "2" and Option9
// "3". A changed code must also change in kPaperLoadOrder and in the table of Command1_Click.
void shezhi::Option2_Click()
{
    Module1::PaperFormat = QStringLiteral("0");
}
void shezhi::Option1_Click()
{
    Module1::PaperFormat = QStringLiteral("1");
}
void shezhi::Option8_Click()
{
    Module1::PaperFormat = QStringLiteral("2");
}
void shezhi::Option9_Click()
{
    Module1::PaperFormat = QStringLiteral("3");
}
void shezhi::Option3_Click()
{
    Module1::DocumentTitle = QStringLiteral("销 售 单");
}
void shezhi::Option4_Click()
{
    Module1::DocumentTitle = QStringLiteral("送 货 单");
}
void shezhi::Option5_Click()
{
    Module1::DocumentTitle = QStringLiteral("出 货 单");
}
void shezhi::Option6_Click()
{
    Module1::DocumentTitle = QStringLiteral("退 货 单");
}
void shezhi::Option7_Click()
{
    Module1::DocumentTitle = QStringLiteral("收  据");
}

// Takes the paper code from the ticks once more, but the title from Module1::DocumentTitle, which
// the title clicks keep current. The window closes only after a save that went through; after a
// DataError it stays open with its entries.
void shezhi::Command1_Click()
{
    // The ticked paper option, in the order "210x90", "210x140", "140x90", "105x90"; none keeps it.
    const std::pair<QRadioButton *, const char16_t *> papers[] = {
        {Option1, u"1"}, {Option2, u"0"}, {Option8, u"2"}, {Option9, u"3"}};
    for (const auto &[option, code] : papers)
        if (option->isChecked()) {
            Module1::PaperFormat = QString::fromUtf16(code);
            break;
        }
    try {
        Connection db;
        db.Open();
        // The customer (Text1) goes before the copies (Text2). Both are QString, so swapping them
        // would still compile.
        savePrintSettings(db, {Module1::PaperFormat, Module1::DocumentTitle, Text1->text(), Text2->text()});
    } catch (const DataError &error) {
        criticalNotice(QStringLiteral("保存打印设置失败：") + error.text());
        return;
    }
    Unload();
}

void shezhi::Command2_Click()
{
    Unload();
}

} // namespace jxc
