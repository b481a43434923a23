/*
 * Creates the line-entry controls that document windows share and arranges them.
 * makeLineEntryPanel comes first, since the other functions work on the pointers it returns. The
 * two layout functions then place the lists and the entry row in separate grids, and
 * orderLineEntryTabs links the row for the keyboard. Captions made along the way, such as
 * priceCaption and quickFind, are placed by these layouts too.
 */
#include "common/lineentrypanel.h"

#include "common/liststatements.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/namedcontrols.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

namespace jxc {

LineEntryPanel makeLineEntryPanel(QWidget *window, const LineEntryPanelSpec &spec)
{
    LineEntryPanel p;
    LineEntryControls &c = p.controls;
    // The data controls come before the combos and lists, which are handed these pointers as their
    // row sources.
    p.products = namedDataControl(window, "Adodc3", spec.products);
    p.units = namedDataControl(window, "Adodc4", lists::catalogueUnits());
    p.remarks = namedDataControl(window, "Adodc7", lists::remarks());
    p.levelOne = namedDataControl(window, "Adodc9", lists::levelOneCategories());
    p.keywords = namedDataControl(window, "Adodc10", lists::keywords());
    p.levelTwo = namedDataControl(window, "Adodc11", lists::levelTwoCategories());

    c.unit = namedCombo(window, "DataCombo3", p.units, QStringLiteral("danwei"));
    c.remark = namedCombo(window, "DataCombo5", p.remarks, QStringLiteral("beizhu"));
    c.code = namedBox(window, "Text1");
    c.name = namedBox(window, "Text18");
    c.quantity = namedBox(window, "Text4");
    p.priceCaption = namedLabel(window, "Label9", spec.priceCaption);
    // Only the hint is set here, a tool tip and a hand cursor; no click is connected.
    if (spec.priceShowsRecentDeal) {
        p.priceCaption->setToolTip(QStringLiteral("点击可显当前客户最近一笔交易情况"));
        p.priceCaption->setCursor(Qt::PointingHandCursor);
    }
    c.price = namedBox(window, "Text5");
    c.amount = namedBox(window, "Text6");
    p.add = namedIconButton(window, "Command1", QStyle::SP_ArrowDown, QString(), EnterPresses::Never);
    // The button shows an arrow and has no caption, so this name is what a screen reader can
    // announce.
    p.add->setAccessibleName(QStringLiteral("添加"));
    if (!spec.addTip.isEmpty())
        p.add->setToolTip(spec.addTip);

    c.levelOneList = namedList(window, "DataList7", p.levelOne, QStringLiteral("shangpinfenlei"));
    c.levelTwoList = namedList(window, "DataList2", p.levelTwo, QStringLiteral("erjifenlei"));
    c.productList = namedList(window, "DataList1", p.products, QStringLiteral("pinming"));
    c.keywordList = namedList(window, "DataList6", p.keywords, QStringLiteral("guanjian"));
    p.quickFind = namedLabel(window, spec.quickFindName, QStringLiteral("速查"));
    p.quickFind->setToolTip(QStringLiteral("双击可增减商品关键字"));
    p.quickFind->setCursor(Qt::PointingHandCursor);
    c.levelOneCode = namedBox(window, "Text19");
    // The box is left out of both layouts and stays a hidden child of the window, where code can
    // still read and write its text.
    c.levelOneCode->hide();
    if (spec.picture) {
        c.picture = namedLabel(window, "Image5", QString());
        // The fixed size keeps the lists from shifting when the label's content changes.
        c.picture->setFixedSize(180, 150);
        c.picture->setAlignment(Qt::AlignCenter);
        c.picture->setFrameShape(QFrame::StyledPanel);
    }
    return p;
}

// Row 0 holds the heads and row 1 the lists. The returned grid has no parent yet: the caller must
// add it to a layout or set it on a widget, which then owns it.
QGridLayout *layOutLineEntryLists(QWidget *window, const LineEntryPanel &p, Label *refreshTile)
{
    const LineEntryControls &c = p.controls;
    auto *lists = new QGridLayout;
    lists->addWidget(new Label(QStringLiteral("一级分类"), window), 0, 0);
    lists->addWidget(new Label(QStringLiteral("二级分类"), window), 0, 1);
    lists->addWidget(new Label(QStringLiteral("商品名称 "), window), 0, 2);
    // A grid cell takes one item, so the caption and the tile share a nested row, with the stretch
    // pushing the tile to the right edge.
    if (refreshTile) {
        auto *keywordHead = new QHBoxLayout;
        keywordHead->addWidget(p.quickFind);
        keywordHead->addStretch(1);
        keywordHead->addWidget(refreshTile);
        lists->addLayout(keywordHead, 0, 3);
    } else {
        lists->addWidget(p.quickFind, 0, 3);
    }
    lists->addWidget(c.levelOneList, 1, 0);
    lists->addWidget(c.levelTwoList, 1, 1);
    lists->addWidget(c.productList, 1, 2);
    lists->addWidget(c.keywordList, 1, 3);
    // The picture is optional, so its pointer is tested. Top alignment keeps it level with the
    // start of the lists when they grow taller.
    if (c.picture)
        lists->addWidget(c.picture, 1, 4, Qt::AlignTop);
    // Spare width is shared 2 : 2 : 4 : 2, so the product names get four tenths of it. The
    // picture's column has no stretch.
    lists->setColumnStretch(0, 2);
    lists->setColumnStretch(1, 2);
    lists->setColumnStretch(2, 4);
    lists->setColumnStretch(3, 2);
    return lists;
}

QGridLayout *layOutLineEntryRow(QWidget *window, const LineEntryPanel &p, const LineEntryHeads &heads)
{
    const LineEntryControls &c = p.controls;
    const auto head = [&](int i) -> QWidget * {
        // Index 3 is the quantity. When the window supplies its own caption, the text and name at
        // that index go unused.
        if (i == 3 && heads.quantity)
            return heads.quantity;
        return heads.names[i] ? namedLabel(window, heads.names[i], heads.texts[i])
                              : new Label(heads.texts[i], window);
    };
    auto *entry = new QGridLayout;
    entry->addWidget(head(0), 0, 0);
    entry->addWidget(head(1), 0, 1);
    entry->addWidget(head(2), 0, 2);
    entry->addWidget(head(3), 0, 3);
    entry->addWidget(p.priceCaption, 0, 4);
    // There are six heads for seven columns: the price caption fills column 4, so from here index
    // i stands in column i + 1.
    entry->addWidget(head(4), 0, 5);
    entry->addWidget(head(5), 0, 6);
    entry->addWidget(c.code, 1, 0);
    entry->addWidget(c.name, 1, 1);
    entry->addWidget(c.unit, 1, 2);
    entry->addWidget(c.quantity, 1, 3);
    entry->addWidget(c.price, 1, 4);
    entry->addWidget(c.amount, 1, 5);
    entry->addWidget(c.remark, 1, 6);
    entry->addWidget(p.add, 1, 7);
    entry->setColumnStretch(1, 4);
    entry->setColumnStretch(6, 2);
    return entry;
}

void orderLineEntryTabs(const LineEntryPanel &p, QWidget *before)
{
    const LineEntryControls &c = p.controls;
    // Each call puts its second widget right after its first, so the chain must be built from left
    // to right. A widget added to the row needs its own link here, between its neighbours.
    QWidget::setTabOrder(before, c.code);
    QWidget::setTabOrder(c.code, c.name);
    QWidget::setTabOrder(c.name, c.unit);
    QWidget::setTabOrder(c.unit, c.quantity);
    QWidget::setTabOrder(c.quantity, c.price);
    QWidget::setTabOrder(c.price, c.amount);
    QWidget::setTabOrder(c.amount, c.remark);
    QWidget::setTabOrder(c.remark, p.add);
}

} // namespace jxc
