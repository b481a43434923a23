/*
 * Corrects documents that are already entered: it writes off a sold line, or voids a sale or a
 * purchase. Typing in a number box runs a lookup that fills the boxes beside it, while the buttons
 * hand the work to writeOffLine, voidSale or voidPurchase. Both voids go through voidDocument, and
 * Command3_Click takes the same course for the write-off: check the input, ask, run, report. A
 * refusal comes back as a CorrectionOutcome, whereas a DataError means that the database failed.
 * Each lookup or operation opens its own Connection.
 */
#include "maintenance/tebiechuli.h"

#include "maintenance/documentcorrections.h"
#include "platform/ado.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/namedcontrols.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace jxc {

namespace {

const QString kTitle = QStringLiteral("提示");
const QString kConfirmTitle = QStringLiteral("重要提示");

void ask(const QString &text)
{
    MsgBox(text, vbQuestion, kTitle);
}

void done(const QString &text)
{
    MsgBox(text, vbInformation, kTitle);
}

// Only vbYes counts as consent; whatever else the box returns is a no.
bool confirmed(const QString &question)
{
    return MsgBox(question, vbYesNo, kConfirmTitle) == vbYes;
}

// The text tells the user that no data changed, so it suits only an operation that leaves nothing
// behind when it throws DataError.
void failed(const DataError &error)
{
    criticalNotice(QStringLiteral("处理失败，数据没有任何改动：") + error.text());
}

// A refusal of a void or write-off that wrote nothing; false when the operation went through.
bool refused(const CorrectionOutcome &outcome, const QString &noDocument)
{
    // Every result but Done shows its own message here and ends in true, so a caller adds only the
    // message of success. The wording for NoDocument comes from the caller, since a void misses a
    // document while a write-off may also miss the product in it.
    switch (outcome.result) {
    case CorrectionOutcome::Done:
        return false;
    case CorrectionOutcome::NoDocument:
        criticalNotice(noDocument);
        break;
    case CorrectionOutcome::MissingProduct:
        criticalNotice(
            QStringLiteral("商品资料中没有商品“%1”，无法处理，此单没有任何改动。").arg(outcome.missing));
        break;
    case CorrectionOutcome::ShortOfStock:
        criticalNotice(QStringLiteral("库存数量不足，处理失败！"));
        break;
    }
    return true;
}

Label *heading(const QString &text, QWidget *parent)
{
    auto *label = new Label(text, parent);
    setCaptionFont(label, label->font().pointSize() + 2);
    label->setWordWrap(true);
    return label;
}

QFrame *sectionFrame(QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

// Appends a caption and its box as a new grid row and returns the box, so that creating, placing
// and assigning fit in one statement. An empty QGridLayout already reports one row, so the first
// pair lands in row 1, the next in row 2, and row 0 stays empty. The caption takes the parent of
// the box, which must therefore be created inside its section.
TextBox *row(QGridLayout *grid, const QString &caption, TextBox *box)
{
    const int r = grid->rowCount();
    grid->addWidget(new Label(caption, box->parentWidget()), r, 0);
    grid->addWidget(box, r, 1);
    return box;
}

const QString kVoidQuestion = QStringLiteral("处理请按“是”，不处理请按“否”");
const QString kNoNumber = QStringLiteral("请填写要处理的单据单号。");
const QString kWrongNumber = QStringLiteral("编号错误，没有这个编号的单据！");

// A void of a sale or a purchase: asked first, one rule, its message after the commit.
using VoidRule = CorrectionOutcome (*)(Connection &, const QString &, const QString &);
// The number is tested before the question, and the database is opened only after a yes, so no
// connection is held while the user decides. An empty number or a no ends the call without any
// database access.
void voidDocument(VoidRule rule, const QString &number, const QString &note, const QString &doneText)
{
    if (number.isEmpty()) {
        ask(kNoNumber);
        return;
    }
    if (!confirmed(kVoidQuestion))
        return;
    // Declared outside the try block so that it outlives the connection: db is gone by the time a
    // message waits for the user.
    CorrectionOutcome outcome;
    try {
        Connection db;
        db.Open();
        outcome = rule(db, number, note);
    } catch (const DataError &error) {
        failed(error);
        return;
    }
    if (!refused(outcome, kWrongNumber))
        done(doneText);
}

} // namespace

tebiechuli::tebiechuli()
{
    named(this, "tebiechuli");
    setWindowTitle(QStringLiteral("特别处理"));

    Command1 = namedButton(this, "Command1", QStringLiteral("关闭"));

    auto *sections = new QHBoxLayout;
    // The three section functions create the boxes and buttons as well as the frames. They must
    // run before the tab order and the connections below, which use those pointers.
    sections->addWidget(writeOffSection(), 1);
    sections->addWidget(saleSection(), 1);
    sections->addWidget(purchaseSection(), 1);
    auto *closing = new QHBoxLayout;
    closing->addStretch(1);
    closing->addWidget(Command1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(sections, 1);
    layout->addLayout(closing);

    // The chain runs through one section after the other, left to right, and ends at the close
    // button, although that button was created first.
    setTabOrder(Text13, Text5);
    setTabOrder(Text5, Text10);
    setTabOrder(Text10, Text4);
    setTabOrder(Text4, Text6);
    setTabOrder(Text6, Text14);
    setTabOrder(Text14, Check2);
    setTabOrder(Check2, Command3);
    setTabOrder(Command3, Text1);
    setTabOrder(Text1, Text12);
    setTabOrder(Text12, Text2);
    setTabOrder(Text2, Text3);
    setTabOrder(Text3, Command2);
    setTabOrder(Command2, Text7);
    setTabOrder(Text7, Text8);
    setTabOrder(Text8, Text9);
    setTabOrder(Text9, Text11);
    setTabOrder(Text11, Command4);
    setTabOrder(Command4, Command1);

    connect(Command1, &QPushButton::clicked, this, &tebiechuli::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &tebiechuli::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &tebiechuli::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &tebiechuli::Command4_Click);
    // Only the boxes that identify a document or a product get a handler. The lookups write to
    // other boxes, so filling those starts no further lookup.
    Text1->Change = [this] { Text1_Change(); };
    Text5->Change = [this] { Text5_Change(); };
    Text7->Change = [this] { Text7_Change(); };
    Text13->Change = [this] { Text13_Change(); };

    resize(1020, 440);
}

QWidget *tebiechuli::writeOffSection()
{
    QFrame *section = sectionFrame(this);
    auto *layout = new QVBoxLayout(section);
    layout->addWidget(heading(QStringLiteral("1、报废商品、礼品、赠送品处理"), section));
    for (const QString &line :
         {QStringLiteral("1、报废商品---先开销售单，然后填下表可把商品报废"),
          QStringLiteral("2、赠送品---与给客户的销售单一样开，然后填下表把    商品变成赠品")}) {
        auto *instruction = new Label(line, section);
        instruction->setWordWrap(true);
        layout->addWidget(instruction);
    }
    auto *grid = new QGridLayout;
    Text13 = row(grid, QStringLiteral("单据单号："), namedBox(section, "Text13"));
    Text5 = row(grid, QStringLiteral("商品编号："), namedBox(section, "Text5"));
    Text10 = row(grid, QStringLiteral("商品名称："), namedBox(section, "Text10"));
    Text4 = row(grid, QStringLiteral("数量："), namedBox(section, "Text4"));
    Text6 = row(grid, QStringLiteral("商品价值："), namedBox(section, "Text6"));
    Text14 = row(grid, QStringLiteral("简要处理说明："), namedBox(section, "Text14"));
    Text14->setText(QStringLiteral("礼品"));
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    // The long caption wraps in a label beside the box; a check box cannot wrap its own.
    const QString caption =
        QStringLiteral("是否把报废的商品、礼品、赠送品的商品价值算入到库存商品成本价中去?");
    Check2 = named(new QCheckBox(section), "Check2");
    // The check box has no text of its own, so a screen reader needs the caption as its accessible
    // name.
    Check2->setAccessibleName(caption);
    auto *checkCaption = new Label(caption, section);
    checkCaption->setWordWrap(true);
    // Lets a click on the separate caption switch the box, as a click on a check box's own text
    // would.
    checkCaption->Click = [this] { Check2->toggle(); };
    auto *check = new QHBoxLayout;
    check->addWidget(Check2, 0, Qt::AlignTop);
    check->addWidget(checkCaption, 1);
    layout->addLayout(check);
    layout->addStretch(1);
    Command3 = namedButton(section, "Command3", QStringLiteral("确定报废商品或赠送商品"));
    layout->addWidget(Command3);
    return section;
}

QWidget *tebiechuli::saleSection()
{
    QFrame *section = sectionFrame(this);
    auto *layout = new QVBoxLayout(section);
    layout->addWidget(heading(QStringLiteral("2、开错销售单---作废处理"), section));
    auto *remark = new Label(QStringLiteral("（开错的销售单在这里作废，就不必再开退货单。）"), section);
    remark->setWordWrap(true);
    layout->addWidget(remark);
    auto *grid = new QGridLayout;
    Text1 = row(grid, QStringLiteral("单据单号："), namedBox(section, "Text1"));
    Text12 = row(grid, QStringLiteral("客户名称："), namedBox(section, "Text12"));
    Text12->setToolTip(QStringLiteral("程序会将相应的金额消除"));
    Text2 = row(grid, QStringLiteral("金额："), namedBox(section, "Text2"));
    Text3 = row(grid, QStringLiteral("处理说明："), namedBox(section, "Text3"));
    Text3->setText(QStringLiteral("错单"));
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
    Command2 = namedButton(section, "Command2", QStringLiteral("确定此单作废"));
    layout->addWidget(Command2);
    return section;
}

QWidget *tebiechuli::purchaseSection()
{
    QFrame *section = sectionFrame(this);
    auto *layout = new QVBoxLayout(section);
    layout->addWidget(heading(QStringLiteral("3、开错进货单---作废处理"), section));
    auto *grid = new QGridLayout;
    Text7 = row(grid, QStringLiteral("单据单号："), namedBox(section, "Text7"));
    Text8 = row(grid, QStringLiteral("供货商名："), namedBox(section, "Text8"));
    Text9 = row(grid, QStringLiteral("金额："), namedBox(section, "Text9"));
    Text11 = row(grid, QStringLiteral("处理说明："), namedBox(section, "Text11"));
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
    Command4 = namedButton(section, "Command4", QStringLiteral("确定此单作废"));
    layout->addWidget(Command4);
    return section;
}

void tebiechuli::Command1_Click()
{
    Unload();
}

void tebiechuli::Command2_Click()
{
    // Only the number and the note are passed on. Customer and amount in Text12 and Text2 are for
    // the user to read, and editing them does not affect the void.
    voidDocument(voidSale, Text1->text(), Text3->text(),
                 QStringLiteral("此单被作废,错销的数量已加回到库存。"));
}

void tebiechuli::Command3_Click()
{
    // The number and the product code together pick the sold line, so the write-off does not start
    // without both.
    if (Text5->text().isEmpty() || Text13->text().isEmpty()) {
        ask(QStringLiteral("请填写单号、商品编号、商品名称！"));
        return;
    }
    if (!confirmed(QStringLiteral("是否确定要处理，确定处理请按“是”，不处理请按“否”")))
        return;
    CorrectionOutcome outcome;
    try {
        Connection db;
        db.Open();
        // The order is number, product code, product name, note and the tick of Check2. The
        // quantity and amount boxes are not passed, so what is typed there has no influence.
        outcome = writeOffLine(
            db, {Text13->text(), Text5->text(), Text10->text(), Text14->text(), Check2->isChecked()});
    } catch (const DataError &error) {
        failed(error);
        return;
    }
    // Whenever a document line was found, even if the write-off was then refused, the boxes show
    // the quantity and amount that the operation reports, in place of what stood there.
    if (outcome.result != CorrectionOutcome::NoDocument) {
        Text4->setText(outcome.quantity);
        Text6->setText(outcome.amount);
    }
    // Caught ahead of refused(), whose text for this result speaks of a product, while here it is
    // the product code that matched nothing.
    if (outcome.result == CorrectionOutcome::MissingProduct) {
        criticalNotice(
            QStringLiteral("没有商品编号为“%1”的商品，无法处理，此单没有任何改动。").arg(outcome.missing));
        return;
    }
    if (!refused(outcome, QStringLiteral("   没有此单号的单据,或此单据中没有该种商品！  ")))
        done(QStringLiteral("已经正确处理。"));
}

void tebiechuli::Command4_Click()
{
    // The message is put together before voidDocument runs, so it names the number as it stood at
    // the click.
    voidDocument(voidPurchase, Text7->text(), Text11->text(),
                 QStringLiteral("进货单号：") + Text7->text() +
                     QStringLiteral("。 此单已作废,错进的数量已从库存中减去。"));
}

// Runs on each change of the number, so a partly typed number is looked up too. Finding nothing is
// no error: no message appears, and both boxes keep their content.
void tebiechuli::Text1_Change()
{
    try {
        Connection db;
        db.Open();
        if (const std::optional<SaleLookup> found = lookUpSale(db, Text1->text())) {
            Text2->setText(found->receivable);
            Text12->setText(found->customer);
        }
    } catch (const DataError &error) {
        criticalNotice(error.text());
    }
}

// Works for purchases as Text1_Change does for sales, filling the amount and the supplier from the
// number.
void tebiechuli::Text7_Change()
{
    try {
        Connection db;
        db.Open();
        if (const std::optional<PurchaseLookup> found = lookUpPurchase(db, Text7->text())) {
            Text9->setText(found->amount);
            Text8->setText(found->supplier);
        }
    } catch (const DataError &error) {
        criticalNotice(error.text());
    }
}

// The lookup needs number and product code, so each of the two handlers tests the other box, and
// whichever is filled second starts it. The changed box itself is not tested: emptying it while
// the other is filled still calls lookUpSoldLine, which clears the result boxes.
void tebiechuli::Text13_Change()
{
    if (!Text5->text().isEmpty())
        lookUpSoldLine();
}

void tebiechuli::Text5_Change()
{
    if (!Text13->text().isEmpty())
        lookUpSoldLine();
}

// Clears name, quantity and amount before the query, so that after a miss or a failure they do not
// show the values of another line.
void tebiechuli::lookUpSoldLine()
{
    Text10->clear();
    Text4->clear();
    Text6->clear();
    try {
        Connection db;
        db.Open();
        // The jxc:: is required: inside the class the plain name finds this member, which takes no
        // arguments, and the call would not compile. The product code goes first here, the reverse
        // of the order for writeOffLine.
        if (const std::optional<LineLookup> found = jxc::lookUpSoldLine(db, Text5->text(), Text13->text())) {
            Text10->setText(found->name);
            Text4->setText(found->quantity);
            Text6->setText(found->amount);
        }
    } catch (const DataError &error) {
        criticalNotice(error.text());
    }
}

} // namespace jxc
