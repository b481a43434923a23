/*
 * A small dialog that takes the name of a new product and writes it into the entry row of the
 * purchasing window. Nothing is stored here: Command1_Click hands the text to the loaded jinhuo
 * and closes the dialog.
 */
#include "purchasing/xinshangpin.h"

#include "common/entertotab.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/namedcontrols.h"
#include "purchasing/jinhuo.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace jxc {

xinshangpin::xinshangpin()
{
    named(this, "xinshangpin");
    setWindowTitle(QStringLiteral("新商品入库"));

    Label1 = namedHeading(this, "Label1", QStringLiteral("新商品入库"), 16);
    Label2 = namedLabel(this, "Label2", QStringLiteral("输入新商品名称及规格："));
    Text1 = namedBox(this, "Text1");
    Command1 = namedButton(this, "Command1", QStringLiteral("确定"), EnterPresses::Focused);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(18, 14, 18, 14);
    root->setSpacing(10);
    root->addWidget(Label1);
    root->addWidget(Label2);
    root->addWidget(Text1);
    root->addWidget(Command1, 0, Qt::AlignRight);
    setTabOrder(Text1, Command1);
    resize(420, 180);

    attachEnterToTab(Text1);
    connect(Command1, &QPushButton::clicked, this, &xinshangpin::Command1_Click);
}

// Without a loaded purchasing window the dialog just closes. Otherwise the supplier is read before
// Text8 changes and put back last, so it survives whatever the new name or the focus change does
// to DataCombo5. Text1 is read before Unload.
void xinshangpin::Command1_Click()
{
    jinhuo *purchasing = Forms::ifLoaded<jinhuo>();
    if (!purchasing) {
        Unload();
        return;
    }
    // The name goes in as typed; the search is muted, so the rest of the entry row stays.
    const QString supplier = purchasing->DataCombo5->Text();
    purchasing->Text8->setText(Text1->text());
    purchasing->Label17->clear();
    purchasing->Label20->clear();
    Unload();
    purchasing->Text8->setFocus();
    purchasing->DataCombo5->setText(supplier);
}

} // namespace jxc
