#include "printing/budayin.h"

#include "common/module1.h"
#include "common/printsettings.h"
#include "platform/ado.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/namedcontrols.h"
#include "printing/dayin6.h"
#include "printing/mainruler.h"
#include "printkit/documentprint.h"
#include "printkit/printfailurebox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace jxc {

namespace {

// The titles of one option, which differ only by blanks: its click, "确定" and "特打".
struct OptionTitles
{
    QRadioButton *budayin::*option;
    void (budayin::*click)();
    QString clicked, confirmed, special;
};

// In the order in which the load compares titles; the click titles are what the load matches
// but for "送 货 单 ", whose option is ticked by "送 货 单".
const OptionTitles &titlesOf(int i)
{
    static const OptionTitles table[] = {
        {&budayin::Option1, &budayin::Option1_Click, QStringLiteral("销 售 单"), QStringLiteral("销 售 单 "),
         QStringLiteral("销 售 单 ")},
        {&budayin::Option3, &budayin::Option3_Click, QStringLiteral("送 货 单 "), QStringLiteral("送 货 单"),
         QStringLiteral("送 货 单")},
        {&budayin::Option4, &budayin::Option4_Click, QStringLiteral("出 货 单"), QStringLiteral("出 货 单"),
         QStringLiteral("出 货 单")},
        {&budayin::Option5, &budayin::Option5_Click, QStringLiteral("退 货 单"), QStringLiteral("退 货 单"),
         QStringLiteral("退 货 单")},
        {&budayin::Option2, &budayin::Option2_Click, QStringLiteral("收  据"), QStringLiteral("收  据 "),
         QStringLiteral(" 收  据 ")},
    };
    return table[i];
}
constexpr int kOptions = 5;

const QString kTicksOn[kOptions] = {QStringLiteral("销 售 单"), QStringLiteral("送 货 单"),
                                    QStringLiteral("出 货 单"), QStringLiteral("退 货 单"),
                                    QStringLiteral("收  据")};

} // namespace

budayin::budayin()
{
    named(this, "budayin");
    setWindowTitle(QStringLiteral("jxcdesk"));

    QFont larger = font();
    larger.setPointSize(12);
    Label1 = namedLabel(this, "Label1", QStringLiteral("请输入要打印的单据编号"));
    Label1->setFont(larger);
    Label2 = namedLabel(this, "Label2", QStringLiteral("（忘记了编号可到“查询”处查到）"));
    Text1 = namedBox(this, "Text1");
    Text1->setFont(larger);

    // Enter presses the focused button; none is the window's default.
    Command1 = namedIconButton(this, "Command1", QStyle::SP_DialogOkButton, QStringLiteral("确定"),
                               EnterPresses::Focused);
    Command2 = namedIconButton(this, "Command2", QStyle::SP_FileDialogDetailedView, QStringLiteral("特打"),
                               EnterPresses::Focused);
    Command3 = namedIconButton(this, "Command3", QStyle::SP_DialogCloseButton, QStringLiteral("关闭"),
                               EnterPresses::Focused);

    Frame1 = named(new QGroupBox(QStringLiteral("打印选项"), this), "Frame1");
    Option1 = named(new QRadioButton(QStringLiteral("销售单"), Frame1), "Option1");
    Option3 = named(new QRadioButton(QStringLiteral("送货单"), Frame1), "Option3");
    Option4 = named(new QRadioButton(QStringLiteral("出货单"), Frame1), "Option4");
    Option5 = named(new QRadioButton(QStringLiteral("退货单"), Frame1), "Option5");
    Option2 = named(new QRadioButton(QStringLiteral("收  据"), Frame1), "Option2");
    auto *options = new QHBoxLayout(Frame1);
    for (QRadioButton *o : {Option1, Option3, Option4, Option5, Option2})
        options->addWidget(o);

    Label3 = namedLabel(this, "Label3", QStringLiteral("特打：用来打印不显单价的各种单据"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Text1, 2, 0);
    grid->addWidget(Command1, 1, 1);
    grid->addWidget(Command2, 2, 1);
    grid->addWidget(Command3, 3, 1);
    grid->addWidget(Frame1, 4, 0, 1, 2);
    grid->addWidget(Label3, 5, 0, 1, 2);
    grid->setColumnStretch(0, 1);

    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Option2);
    setTabOrder(Option2, Option1);
    setTabOrder(Option1, Option3);
    setTabOrder(Option3, Option4);
    setTabOrder(Option4, Option5);
    setTabOrder(Option5, Command2);
    setTabOrder(Command2, Command3);

    connect(Option1, &QRadioButton::clicked, this, &budayin::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &budayin::Option2_Click);
    connect(Option3, &QRadioButton::clicked, this, &budayin::Option3_Click);
    connect(Option4, &QRadioButton::clicked, this, &budayin::Option4_Click);
    connect(Option5, &QRadioButton::clicked, this, &budayin::Option5_Click);
    Text1->KeyPress = [this](int &KeyAscii) { Text1_KeyPress(KeyAscii); };
    connect(Command1, &QPushButton::clicked, this, &budayin::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &budayin::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &budayin::Command3_Click);

    resize(352, 229); // 5280 by 3435 twips
}

void budayin::Form_Load()
{
    takePrintSettings();
}

void budayin::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel);
    // Closed any way but by "确定" (the close button, the title bar, Escape): the title and paper
    // format go back to the print settings, so a title of "特打" does not carry over to a sale.
    if (!m_confirmed)
        takePrintSettings();
}

void budayin::takePrintSettings()
{
    try {
        Connection db;
        db.Open();
        jxc::takePrintSettings(db);
    } catch (const DataError &error) {
        criticalNotice(QStringLiteral("读取打印设置失败：") + error.text());
        return;
    }
    for (int i = 0; i < kOptions; ++i)
        if (Module1::DocumentTitle == kTicksOn[i]) {
            const OptionTitles &t = titlesOf(i);
            (this->*t.option)->setChecked(true);
            (this->*t.click)();
            return;
        }
}

void budayin::setTitleOfTickedOption(TitleUse use)
{
    // The options are one group: at most one is ticked, so the order of the tests decides nothing.
    for (int i = 0; i < kOptions; ++i) {
        const OptionTitles &t = titlesOf(i);
        if ((this->*t.option)->isChecked()) {
            Module1::DocumentTitle = use == TitleUse::Confirm ? t.confirmed : t.special;
            return;
        }
    }
}

void budayin::Option1_Click()
{
    Module1::DocumentTitle = titlesOf(0).clicked;
}
void budayin::Option3_Click()
{
    Module1::DocumentTitle = titlesOf(1).clicked;
}
void budayin::Option4_Click()
{
    Module1::DocumentTitle = titlesOf(2).clicked;
}
void budayin::Option5_Click()
{
    Module1::DocumentTitle = titlesOf(3).clicked;
}
void budayin::Option2_Click()
{
    Module1::DocumentTitle = titlesOf(4).clicked;
}

void budayin::Text1_KeyPress(int &KeyAscii)
{
    if (KeyAscii == 13) {
        KeyAscii = 0;
        SendTab(Text1);
    }
}

void budayin::Command1_Click()
{
    if (Text1->text().isEmpty()) {
        criticalNotice(QStringLiteral("请输入要打印的单据编号!"));
        return;
    }
    setTitleOfTickedOption(TitleUse::Confirm);
    // Every "确定" prints: a page still open from an earlier reprint gives way to the new one.
    dayin6 &page = Forms::loadAnew<dayin6>(); // its load looks up, shows itself and prints
    const bool printed = page.printed();
    const bool missing = page.documentMissing();
    if (!printed)
        page.Unload(); // no empty page stays behind
    // A print that failed keeps the window and its number for another try.
    if (printed || missing) {
        m_confirmed = true;
        Unload();
    }
}

void budayin::Command2_Click()
{
    if (Text1->text().isEmpty()) {
        criticalNotice(QStringLiteral("请输入要打印的单据编号!"));
        return;
    }
    setTitleOfTickedOption(TitleUse::Special);
    std::optional<StoredDocumentHead> head;
    try {
        head = readDocumentHead(Text1->text());
    } catch (const DataError &error) {
        reportPrintFailure(QStringLiteral("读取单据失败：") + error.text());
        return;
    }
    if (!head) {
        criticalNotice(QStringLiteral("没有该编号的记录！"));
        return;
    }
    const DocumentPrintResult result =
        DocumentPrint(DocumentPrintInput::specialPrint(*head), mainWindowRuler());
    if (!result.ok()) {
        reportPrintFailure(result.error);
        return;
    }
    criticalNotice(QStringLiteral("正在打印,请稍后...... 打印完成后请关闭此提示！"));
}

void budayin::Command3_Click()
{
    Unload(); // which takes the print settings again
}

} // namespace jxc
