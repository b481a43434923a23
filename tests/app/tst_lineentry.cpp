#include "app/dayin1.h"
#include "common/documentlineentry.h"
#include "common/module1.h"
#include "platform/ado.h"
#include "platform/beep.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/numbertext.h"
#include "returns/baojiadan.h"
#include "returns/tuihuo.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTextEdit>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

void exec(const QString &sql, const QVariantList &params = {})
{
    Connection db;
    db.Open();
    db.Execute(sql, params);
}

// bianma, pinming, danwei, xiaoshoujia, by5, jinhuojia, shuliang, xiaxian; a null QVariant is Null.
void addProduct(const QVariantList &values)
{
    exec(u"insert into pinming (bianma, pinming, danwei, xiaoshoujia, by5, jinhuojia, shuliang, xiaxian) "
         "values (?, ?, ?, ?, ?, ?, ?, ?)"_s,
         values);
}

void addCatalogue()
{
    const QVariant null;
    addProduct({u"10010001"_s, u"毛巾"_s, u"条"_s, u"5"_s, u"4.5"_s, u"3.2"_s, u"20"_s, u"5"_s});
    // Created at the counter long ago: no wholesale price; its name holds 毛巾.
    addProduct({u"20010001"_s, u"大毛巾"_s, u"条"_s, u"9"_s, null, u"6"_s, u"8"_s, u"10"_s});
    addProduct({u"20020001"_s, u"浴巾"_s, u"条"_s, u"12"_s, u"0"_s, u"7"_s, u"30"_s, u""_s});
    addProduct({u"10020001"_s, u"牙刷"_s, u"支"_s, u"2.5"_s, u"2"_s, u"1.2"_s, u"100"_s, u"100"_s});
    exec(u"insert into spfl (shouhao, shangpinfenlei) values ('20', '20、毛巾类'), ('2', '2、单字类')"_s);
    exec(u"insert into spfl2 (yijihao, erjifenlei) values ('20', '01、小号'), ('2', '05、五号')"_s);
    exec(u"insert into guanjian (guanjian) values ('巾'), ('刷')"_s);
}

// A product of the catalogue as addProduct takes it.
struct Product
{
    QString code, name, unit, price, wholesale, cost, stock, lowest;
};

void addToCatalogue(const Product &p)
{
    addProduct({p.code, p.name, p.unit, p.price, p.wholesale, p.cost, p.stock, p.lowest});
}

// What the line shows of a product besides its code and stock: unit, price, wholesale price, cost.
QStringList shownOf(const Product &p)
{
    return {p.unit, p.price, p.wholesale, p.cost};
}

const Product kPencil{u"10030001"_s, u"晨光铅笔"_s, u"支"_s, u"1"_s, u"0.8"_s, u"0.5"_s, u"300"_s, u"20"_s};

void addPens()
{
    addToCatalogue(kPencil);
    addProduct({u"10040001"_s, u"英雄钢笔"_s, u"支"_s, u"12"_s, u"10"_s, u"5"_s, u"100"_s, u"10"_s});
    addProduct({u"10040002"_s, u"英雄钢尺"_s, u"把"_s, u"3"_s, u"2.5"_s, u"1"_s, u"40"_s, u"5"_s});
    addProduct({u"10040003"_s, u"英雄墨水"_s, u"瓶"_s, u"6"_s, u"5"_s, u"3"_s, u"60"_s, u"5"_s});
}

// Names that other names hold (钢笔 inside 钢笔芯 and 英雄钢笔, 笔 inside all of them, 毛笔 inside
// 毛笔 大号), and names told apart only by ASCII case or by "_" against "-". The names that hold
// another come first, and a4纸 and T恤-红 before the names they could be taken for.
const Product kRefill{u"30010001"_s, u"钢笔芯"_s, u"盒"_s, u"5"_s, u"4.5"_s, u"3"_s, u"40"_s, u"5"_s};
const Product kPen{u"30010002"_s, u"钢笔"_s, u"支"_s, u"12"_s, u"11"_s, u"8"_s, u"50"_s, u"5"_s};
const Product kStroke{u"30010003"_s, u"笔"_s, u"枝"_s, u"3"_s, u"2.5"_s, u"1.5"_s, u"100"_s, u"10"_s};
const Product kBigBrush{u"30010004"_s, u"毛笔 大号"_s, u"支"_s, u"15"_s, u"13"_s, u"9"_s, u"20"_s, u"2"_s};
const Product kBrush{u"30010005"_s, u"毛笔"_s, u"杆"_s, u"8"_s, u"7"_s, u"5"_s, u"30"_s, u"3"_s};
const Product kLowerPaper{u"30020001"_s, u"a4纸"_s, u"箱"_s, u"120"_s, u"110"_s, u"90"_s, u"5"_s, u"1"_s};
const Product kPaper{u"30020002"_s, u"A4纸"_s, u"包"_s, u"25"_s, u"23"_s, u"18"_s, u"30"_s, u"5"_s};
const Product kDashShirt{u"30030001"_s, u"T恤-红"_s, u"打"_s, u"300"_s, u"280"_s, u"200"_s, u"4"_s, u"1"_s};
const Product kShirt{u"30030002"_s, u"T恤_红"_s, u"件"_s, u"40"_s, u"36"_s, u"25"_s, u"12"_s, u"2"_s};

void addNamesInsideNames()
{
    addPens();
    for (const Product &p :
         {kRefill, kPen, kStroke, kBigBrush, kBrush, kLowerPaper, kPaper, kDashShirt, kShirt})
        addToCatalogue(p);
}

QStringList entries(DataList *list)
{
    QAbstractItemModel *m = list->model();
    while (m->canFetchMore(QModelIndex()))
        m->fetchMore(QModelIndex());
    QStringList out;
    for (int row = 0; row < m->rowCount(); ++row)
        out << m->index(row, list->modelColumn()).data().toString();
    return out;
}

const QString kNotANumber = u"不能输入字符，只能输入数字。"_s;

// A fresh program folder with the catalogue, and the main window loaded on it.
struct Fixture
{
    Fixture()
    {
        addCatalogue();
        Module1::HeaderLine1 = u"123456789"_s;
        Module1::CurrentUserName = u"收银员"_s;
        w = &Forms::get<dayin1>();
        oldBeep = setBeepHook([this] { ++beeps; });
    }
    ~Fixture() { setBeepHook(oldBeep); }

    void show()
    {
        w->Show();
        QApplication::setActiveWindow(w);
    }

    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    dayin1 *w = nullptr;
    int beeps = 0;
    BeepHook oldBeep;
};

} // namespace

class tst_lineentry : public QObject
{
    Q_OBJECT

private slots:
    void nameSearch_data();
    void nameSearch();
    void codeSearch_data();
    void codeSearch();
    void listPickPrice_data();
    void listPickPrice();
    void pictureShownAndCleared();
    void categoryWalk();
    void oneCharacterLevelOne();
    void keywordPickAndRefresh();
    void discount_data();
    void discount();
    void wholesalePrice();
    void lowStockNote_data();
    void lowStockNote();
    void keyFilter_data();
    void keyFilter();
    void pasteMeetsTheKeyFilter_data();
    void pasteMeetsTheKeyFilter();
    void enterMovesOn_data();
    void enterMovesOn();
    void nameCompletion_data();
    void nameCompletion();
    void nameTypedKeyByKeySellsTheCataloguedProduct_data();
    void nameTypedKeyByKeySellsTheCataloguedProduct();
    void enterIntoAFilledNameSelectsItAsTabDoes_data();
    void enterIntoAFilledNameSelectsItAsTabDoes();
    void aNameBoxEmptiedAfterALineCompletesNothing_data();
    void aNameBoxEmptiedAfterALineCompletesNothing();
    void lookupUnderAHeldLockSaysSo();
};

void tst_lineentry::nameSearch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("filled"); // code, unit, price, wholesale, cost, stock, amount
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("no product") << u"袜"_s << u"袜"_s
                                << QStringList{u""_s, u""_s, u""_s, u""_s, u""_s, u"0"_s, u""_s}
                                << QStringList{};
    QTest::newRow("one product") << u"牙"_s << u"牙刷"_s
                                 << QStringList{u"10020001"_s, u"支"_s,  u"2.5"_s, u"2"_s,
                                                u"1.2"_s,      u"100"_s, u"0.00"_s}
                                 << QStringList{u"牙刷"_s};
    QTest::newRow("two products") << u"毛"_s << u"毛"_s
                                  << QStringList{u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s}
                                  << QStringList{u"大毛巾"_s, u"毛巾"_s};
    // A name typed whole is that product although another name holds it; both stay listed.
    QTest::newRow("a whole name inside another")
        << u"毛巾"_s << u"毛巾"_s
        << QStringList{u"10010001"_s, u"条"_s, u"5"_s, u"4.5"_s, u"3.2"_s, u"20"_s, u"0.00"_s}
        << QStringList{u"大毛巾"_s, u"毛巾"_s};
    // No wholesale price: the filling goes on, so cost and stock are there.
    QTest::newRow("one product, Null wholesale")
        << u"大"_s << u"大毛巾"_s
        << QStringList{u"20010001"_s, u"条"_s, u"9"_s, u""_s, u"6"_s, u"8"_s, u"0.00"_s}
        << QStringList{u"大毛巾"_s};
    QTest::newRow("zero wholesale shows empty")
        << u"浴"_s << u"浴巾"_s
        << QStringList{u"20020001"_s, u"条"_s, u"12"_s, u""_s, u"7"_s, u"30"_s, u"0.00"_s}
        << QStringList{u"浴巾"_s};
    QTest::newRow("% is no wildcard")
        << u"%"_s << u"%"_s << QStringList{u""_s, u""_s, u""_s, u""_s, u""_s, u"0"_s, u""_s} << QStringList{};
    QTest::newRow("emptied: every product")
        << QString() << QString() << QStringList{u""_s, u""_s, u""_s, u""_s, u""_s, u"0"_s, u""_s}
        << QStringList{u"大毛巾"_s, u"毛巾"_s, u"浴巾"_s, u"牙刷"_s};
}

void tst_lineentry::nameSearch()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(QStringList, filled);
    QFETCH(QStringList, listed);
    Fixture f;
    dayin1 &w = *f.w;
    w.Text18->setText(u"zz"_s);
    w.Text18->setText(typed);
    QCOMPARE(w.Text18->text(), name);
    const QStringList got{w.Text1->text(),  w.DataCombo3->Text(), w.Text5->text(), w.Text22->text(),
                          w.Text23->text(), w.Label35->text(),    w.Text6->text()};
    QCOMPARE(got, filled);
    QCOMPARE(entries(w.DataList1), listed);
    QVERIFY(f.boxes.calls.isEmpty());
}

void tst_lineentry::codeSearch_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("after"); // code, unit, price, cost, amount
    QTest::addColumn<QStringList>("listed");
    // The name lies inside another name: it is still that product, with its code and cost.
    QTest::newRow("name inside another")
        << u"10010001"_s << u"毛巾"_s << QStringList{u"10010001"_s, u"条"_s, u"5"_s, u"3.2"_s, u"0.00"_s}
        << QStringList{u"大毛巾"_s, u"毛巾"_s};
    QTest::newRow("unique name") << u"10020001"_s << u"牙刷"_s
                                 << QStringList{u"10020001"_s, u"支"_s, u"2.5"_s, u"1.2"_s, u"0.00"_s}
                                 << QStringList{u"牙刷"_s};
    QTest::newRow("unknown code") << u"99"_s << QString() << QStringList{u"99"_s, u""_s, u""_s, u""_s, u""_s}
                                  << QStringList{u"大毛巾"_s, u"毛巾"_s, u"浴巾"_s, u"牙刷"_s}; // as loaded
}

void tst_lineentry::codeSearch()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QStringList, after);
    QFETCH(QStringList, listed);
    Fixture f;
    dayin1 &w = *f.w;
    w.Text1->setText(code);
    QCOMPARE(w.Text18->text(), name);
    const QStringList got{w.Text1->text(), w.DataCombo3->Text(), w.Text5->text(), w.Text23->text(),
                          w.Text6->text()};
    QCOMPARE(got, after);
    QCOMPARE(entries(w.DataList1), listed);
}

void tst_lineentry::listPickPrice_data()
{
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("stock");
    // A name no other contains: the discount box (8) gives the price.
    QTest::newRow("unique name, discounted")
        << u"牙刷"_s << u"2.5"_s << u"2.000"_s << u"10020001"_s << u"100"_s;
    // Its name lies inside another: the code change after the discount sets the retail price.
    QTest::newRow("name inside another, retail") << u"毛巾"_s << u"5"_s << u"5"_s << u"10010001"_s << u"20"_s;
}

void tst_lineentry::listPickPrice()
{
    QFETCH(QString, picked);
    QFETCH(QString, base);
    QFETCH(QString, price);
    QFETCH(QString, code);
    QFETCH(QString, stock);
    Fixture f;
    dayin1 &w = *f.w;
    f.show();
    w.Text12->setText(u"8"_s);
    QVERIFY(w.DataList1->clickItem(picked));
    QCOMPARE(w.Text18->text(), picked);
    QCOMPARE(w.Text11->text(), base);
    QCOMPARE(w.Text5->text(), price);
    QCOMPARE(w.Text1->text(), code);
    QCOMPARE(w.Label35->text(), stock);
    QCOMPARE(QApplication::focusWidget(), w.Text4);
    // No level-1 code chosen since the window opened: the product list is empty after the pick.
    QCOMPARE(entries(w.DataList1), QStringList{});
}

void tst_lineentry::pictureShownAndCleared()
{
    Fixture f;
    dayin1 &w = *f.w;
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(f.folder.file(u"img/牙刷.jpg"_s), "JPG"));
    QFile notAPicture(f.folder.file(u"img/浴巾.jpg"_s));
    QVERIFY(notAPicture.open(QIODevice::WriteOnly));
    notAPicture.write("not a jpeg");
    notAPicture.close();

    QVERIFY(w.DataList1->clickItem(u"牙刷"_s));
    QVERIFY(!w.Image5->pixmap().isNull());
    QCOMPARE(w.Image5->pixmap().size(), QSize(40, 30));
    w.Image2->Click(); // the pick emptied the list; the tile lists every product again
    QVERIFY(w.DataList1->clickItem(u"毛巾"_s)); // no picture file
    QVERIFY(w.Image5->pixmap().isNull());
    w.Image2->Click();
    QVERIFY(w.DataList1->clickItem(u"牙刷"_s));
    QVERIFY(!w.Image5->pixmap().isNull());
    w.Image2->Click();
    QVERIFY(w.DataList1->clickItem(u"浴巾"_s)); // a file that is no picture
    QVERIFY(w.Image5->pixmap().isNull());
    QVERIFY(f.boxes.calls.isEmpty());
}

void tst_lineentry::categoryWalk()
{
    Fixture f;
    dayin1 &w = *f.w;
    QVERIFY(!w.DataList2->clickItem(0)); // off until a level-1 pick
    w.Text18->setText(u"牙"_s);
    QVERIFY(w.DataList7->clickItem(u"20、毛巾类"_s));
    QCOMPARE(w.Text18->text(), QString());
    QCOMPARE(w.Text5->text(), QString());
    QVERIFY(w.DataList2->isEnabled());
    QCOMPARE(w.Text19->text(), u"20"_s);
    QCOMPARE(entries(w.DataList1), (QStringList{u"大毛巾"_s, u"浴巾"_s}));
    QCOMPARE(entries(w.DataList2), QStringList{u"01、小号"_s});

    QVERIFY(w.DataList2->clickItem(u"01、小号"_s));
    QCOMPARE(entries(w.DataList1), QStringList{u"大毛巾"_s});
    QVERIFY(w.DataList1->clickItem(u"大毛巾"_s));
    QCOMPARE(w.Text1->text(), u"20010001"_s);
    QCOMPARE(w.DataCombo3->Text(), u"条"_s);
    QCOMPARE(w.Text5->text(), u"9.000"_s);
    QCOMPARE(w.Text23->text(), u"6"_s);
    QCOMPARE(w.Label35->text(), u"8"_s);
    QCOMPARE(entries(w.DataList1), (QStringList{u"大毛巾"_s, u"浴巾"_s})); // back to the level-1 code

    // Picking the same category again lists it again, although its code is already in the box.
    QVERIFY(w.DataList6->clickItem(u"刷"_s));
    QCOMPARE(entries(w.DataList1), QStringList{u"牙刷"_s});
    QVERIFY(w.DataList7->clickItem(u"20、毛巾类"_s));
    QCOMPARE(entries(w.DataList1), (QStringList{u"大毛巾"_s, u"浴巾"_s}));
}

void tst_lineentry::oneCharacterLevelOne()
{
    Fixture f;
    dayin1 &w = *f.w;
    QVERIFY(w.DataList7->clickItem(u"2、单字类"_s));
    QCOMPARE(w.Text19->text(), u"2"_s);
    // Products by "20", level-2 entries by "2" itself.
    QCOMPARE(entries(w.DataList1), (QStringList{u"大毛巾"_s, u"浴巾"_s}));
    QCOMPARE(entries(w.DataList2), QStringList{u"05、五号"_s});
    // The prefix "205" has three characters: no product.
    QVERIFY(w.DataList2->clickItem(u"05、五号"_s));
    QCOMPARE(entries(w.DataList1), QStringList{});
}

void tst_lineentry::keywordPickAndRefresh()
{
    Fixture f;
    dayin1 &w = *f.w;
    w.Text18->setText(u"牙"_s);
    w.Text4->setText(u"3"_s);
    QVERIFY(w.DataList6->clickItem(u"巾"_s));
    for (const QString &t : {w.Text1->text(), w.Text18->text(), w.DataCombo3->Text(), w.Text4->text(),
                             w.Text5->text(), w.Text6->text()})
        QCOMPARE(t, QString());
    QCOMPARE(w.Label35->text(), u"0"_s);
    QCOMPARE(entries(w.DataList1), (QStringList{u"大毛巾"_s, u"毛巾"_s, u"浴巾"_s}));

    addProduct({u"10010009"_s, u"香皂"_s, u"块"_s, u"3"_s, u"2"_s, u"1"_s, u"5"_s, u"1"_s});
    exec(u"insert into guanjian (guanjian) values ('皂')"_s);
    exec(u"insert into spfl (shouhao, shangpinfenlei) values ('30', '30、洗护')"_s);
    QTest::mouseClick(w.Image2, Qt::LeftButton);
    QVERIFY(entries(w.DataList1).contains(u"香皂"_s));
    QCOMPARE(entries(w.DataList1).size(), 5);
    QVERIFY(entries(w.DataList6).contains(u"皂"_s));
    QVERIFY(entries(w.DataList7).contains(u"30、洗护"_s));
    QCOMPARE(entries(w.DataList2).size(), 3);
}

void tst_lineentry::discount_data()
{
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("discountAfter");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("refused");
    QTest::newRow("100 at 8.5") << u"8.5"_s << u"8.5"_s << u"85.000"_s << u"170.00"_s << false;
    QTest::newRow("10.5 refused") << u"10.5"_s << u"10"_s << u"100.000"_s << u"200.00"_s << true;
    QTest::newRow("11 refused") << u"11"_s << u"10"_s << u"100.000"_s << u"200.00"_s << true;
    QTest::newRow("emptied counts 0") << QString() << QString() << u"0.000"_s << u"0.00"_s << false;
}

void tst_lineentry::discount()
{
    QFETCH(QString, discount);
    QFETCH(QString, discountAfter);
    QFETCH(QString, price);
    QFETCH(QString, amount);
    QFETCH(bool, refused);
    Fixture f;
    dayin1 &w = *f.w;
    w.Text4->setText(u"2"_s);
    w.Text11->setText(u"100"_s);
    QCOMPARE(w.Text5->text(), u"100.000"_s);
    QCOMPARE(w.Text6->text(), u"200.00"_s);
    w.Text12->setText(discount);
    QCOMPARE(w.Text12->text(), discountAfter);
    QCOMPARE(w.Text5->text(), price);
    QCOMPARE(w.Text6->text(), amount);
    if (refused) {
        QCOMPARE(f.boxes.prompts(), QStringList{u"不合理的折扣!"_s});
        QCOMPARE(f.boxes.calls.first().buttons, int(vbCritical));
        QCOMPARE(f.boxes.calls.first().title, u"提示"_s);
    } else {
        QVERIFY(f.boxes.calls.isEmpty());
    }
}

void tst_lineentry::wholesalePrice()
{
    Fixture f;
    dayin1 &w = *f.w;
    w.Text22->show(); // as the label "批" shows it
    w.Text18->setText(u"牙"_s);
    w.Text4->setText(u"3"_s);
    QTest::mouseClick(w.Text22, Qt::LeftButton);
    QCOMPARE(w.Text5->text(), u"2"_s);
    QCOMPARE(w.Text6->text(), u"6.00"_s);
    QCOMPARE(w.Text11->text(), QString());
    QCOMPARE(w.Text12->text(), u"10"_s);
    // Zero shows as empty, and a click on the empty box changes nothing.
    w.Text18->setText(u"浴"_s);
    QCOMPARE(w.Text22->text(), QString());
    QTest::mouseClick(w.Text22, Qt::LeftButton);
    QCOMPARE(w.Text5->text(), u"12"_s);
}

void tst_lineentry::lowStockNote_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("note");
    QTest::newRow("stock equals the level") << u"牙"_s << true << u"  当前库存量\n     100\n请及时补充库存"_s;
    QTest::newRow("stock above the level") << u"毛巾"_s << false << QString();
    QTest::newRow("empty level") << u"浴"_s << false << QString();
}

void tst_lineentry::lowStockNote()
{
    QFETCH(QString, typed);
    QFETCH(bool, shown);
    QFETCH(QString, note);
    Fixture f;
    dayin1 &w = *f.w;
    f.show();
    w.Text18->setText(typed);
    w.Text4->setText(u"1"_s);
    QCOMPARE(w.Text21->isVisible(), shown);
    if (!shown)
        return;
    QCOMPARE(w.Text21->toPlainText(), note); // the stock, not the quantity
    QTest::mouseClick(w.Label7, Qt::LeftButton);
    QVERIFY(!w.Text21->isVisible());
    w.Text4->setText(u"2"_s);
    QVERIFY(w.Text21->isVisible());
    w.Text4->setFocus();
    QTest::keyClick(w.Text4, Qt::Key_Return);
    QVERIFY(!w.Text21->isVisible());
}

void tst_lineentry::keyFilter_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("messages");
    QTest::addColumn<int>("beeps");
    QTest::newRow("quantity digits, minus, point") << u"Text4"_s << u"-1.5"_s << u"-1.5"_s << 0 << 0;
    QTest::newRow("quantity letter") << u"Text4"_s << u"1a2"_s << u"12"_s << 1 << 0;
    QTest::newRow("quantity backspace") << u"Text4"_s << u"12\b"_s << u"1"_s << 0 << 0;
    QTest::newRow("quantity slash and blank") << u"Text4"_s << u"/ "_s << QString() << 2 << 0;
    QTest::newRow("price digits and point") << u"Text5"_s << u"2.50"_s << u"2.50"_s << 0 << 0;
    QTest::newRow("price minus") << u"Text5"_s << u"-3"_s << u"3"_s << 1 << 0;
    QTest::newRow("amount minus") << u"Text6"_s << u"-3.5"_s << u"-3.5"_s << 0 << 0;
    QTest::newRow("amount letter") << u"Text6"_s << u"x"_s << QString() << 1 << 0;
    QTest::newRow("discount digits and point") << u"Text12"_s << u"8.5"_s << u"8.5"_s << 0 << 0;
    QTest::newRow("discount letter beeps") << u"Text12"_s << u"a"_s << QString() << 0 << 1;
    QTest::newRow("discount minus beeps") << u"Text12"_s << u"-9"_s << u"9"_s << 0 << 1;
    QTest::newRow("discount backspace") << u"Text12"_s << u"8.\b"_s << u"8"_s << 0 << 0;
}

void tst_lineentry::keyFilter()
{
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, messages);
    QFETCH(int, beeps);
    Fixture f;
    dayin1 &w = *f.w;
    w.Frame2->show();
    f.show();
    auto *field = w.findChild<TextBox *>(box);
    QVERIFY(field);
    field->clear();
    field->setFocus();
    QTest::keyClicks(field, keys);
    QCOMPARE(field->text(), text);
    QCOMPARE(f.boxes.prompts(), QStringList(messages, kNotANumber));
    for (const MsgBoxCall &c : f.boxes.calls) {
        QCOMPARE(c.buttons, int(vbCritical));
        QCOMPARE(c.title, u"提示"_s);
    }
    QCOMPARE(f.beeps, beeps);
}

void tst_lineentry::pasteMeetsTheKeyFilter_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("messages");
    QTest::addColumn<int>("beeps");
    QTest::newRow("quantity number") << u"Text4"_s << u"-12.5"_s << u"-12.5"_s << 0 << 0;
    QTest::newRow("quantity with a letter") << u"Text4"_s << u"12a"_s << QString() << 1 << 0;
    QTest::newRow("price with a minus") << u"Text5"_s << u"-1"_s << QString() << 1 << 0;
    QTest::newRow("amount in full-width digits") << u"Text6"_s << u"１２"_s << QString() << 1 << 0;
    QTest::newRow("discount with a letter") << u"Text12"_s << u"8x"_s << QString() << 0 << 1;
}

void tst_lineentry::pasteMeetsTheKeyFilter()
{
    QFETCH(QString, box);
    QFETCH(QString, pasted);
    QFETCH(QString, text);
    QFETCH(int, messages);
    QFETCH(int, beeps);
    Fixture f;
    dayin1 &w = *f.w;
    w.Frame2->show();
    f.show();
    auto *field = w.findChild<TextBox *>(box);
    QVERIFY(field);
    field->clear();
    field->setFocus();
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), text);
    QCOMPARE(f.boxes.prompts(), QStringList(messages, kNotANumber));
    QCOMPARE(f.beeps, beeps);
}

void tst_lineentry::enterMovesOn_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("code to quantity") << u"Text1"_s << u"Text4"_s;
    QTest::newRow("name: tab") << u"Text18"_s << u"DataCombo3"_s;
    QTest::newRow("unit: tab") << u"DataCombo3"_s << u"Text4"_s;
    QTest::newRow("quantity: tab") << u"Text4"_s << u"Text5"_s;
    QTest::newRow("price: tab") << u"Text5"_s << u"Text6"_s;
    QTest::newRow("amount: tab") << u"Text6"_s << u"DataCombo5"_s;
    QTest::newRow("remark: tab") << u"DataCombo5"_s << u"Command1"_s;
    QTest::newRow("customer to name") << u"DataCombo1"_s << u"Text18"_s;
    QTest::newRow("shipper to name") << u"DataCombo4"_s << u"Text18"_s;
    QTest::newRow("add button: tab") << u"Command1"_s << u"Text16"_s;
    QTest::newRow("payment button: tab") << u"Command8"_s << u"DataCombo6"_s; // next in the tab order
    QTest::newRow("cash stays") << u"Text16"_s << u"Text16"_s;
    QTest::newRow("discount refuses Enter") << u"Text12"_s << u"Text12"_s;
}

void tst_lineentry::enterMovesOn()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    Fixture f;
    dayin1 &w = *f.w;
    w.Frame2->show();
    w.Command8->setEnabled(true);
    f.show();
    auto *field = w.findChild<QWidget *>(from);
    auto *target = w.findChild<QWidget *>(to);
    QVERIFY(field && target);
    int clicks = 0;
    if (auto *button = qobject_cast<QPushButton *>(field))
        connect(button, &QPushButton::clicked, this, [&clicks] { ++clicks; });
    const auto textOf = [](QWidget *x) {
        if (auto *box = qobject_cast<TextBox *>(x))
            return box->text();
        if (auto *combo = qobject_cast<DataCombo *>(x))
            return combo->Text();
        return QString();
    };
    field->setFocus();
    const QString before = textOf(field);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), target);
    QCOMPARE(textOf(field), before);
    QCOMPARE(clicks, 0);
    QCOMPARE(f.beeps, from == u"Text12" ? 1 : 0);
    QVERIFY(f.boxes.calls.isEmpty());
}

namespace {

// The keys of the operator: each character a key of its own; "⌫" is Backspace; "ime:" commits
// what follows at once, as an input method does.
void operate(TextBox *box, const QString &steps)
{
    if (steps.startsWith(u"ime:"_s)) {
        QInputMethodEvent commit;
        commit.setCommitString(steps.mid(4));
        QApplication::sendEvent(box, &commit);
        return;
    }
    for (const QChar ch : steps) {
        QKeyEvent press = ch == u'⌫'
                              ? QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier)
                              : QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(box, &press);
    }
}

} // namespace

void tst_lineentry::nameCompletion_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("selected"); // the untyped rest, selected
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QStringList>("filled"); // unit, price, wholesale price, cost
    const QStringList pencil = shownOf(kPencil);
    const QStringList ink{u"瓶"_s, u"6"_s, u"5"_s, u"3"_s};
    // What the completion filled is gone again but the unit, which the sale keeps.
    const QStringList unitLeft{u"支"_s, u""_s, u""_s, u""_s};
    QTest::newRow("unique at the first key, typed whole")
        << QStringList{u"晨光铅笔"_s} << u"晨光铅笔"_s << QString() << u"10030001"_s << u"300"_s << pencil;
    QTest::newRow("unique at the first key")
        << QStringList{u"晨"_s} << u"晨光铅笔"_s << u"光铅笔"_s << u"10030001"_s << u"300"_s << pencil;
    QTest::newRow("unique at the last key")
        << QStringList{u"英雄钢笔"_s} << u"英雄钢笔"_s << QString() << u"10040001"_s << u"100"_s
        << QStringList{u"支"_s, u"12"_s, u"10"_s, u"5"_s};
    QTest::newRow("two products sharing a start")
        << QStringList{u"英雄墨"_s} << u"英雄墨水"_s << u"水"_s << u"10040003"_s << u"60"_s << ink;
    QTest::newRow("sharing a start, typed whole")
        << QStringList{u"英雄墨水"_s} << u"英雄墨水"_s << QString() << u"10040003"_s << u"60"_s << ink;
    QTest::newRow("a key that leaves the name")
        << QStringList{u"晨x"_s} << u"晨x"_s << QString() << QString() << u"0"_s << unitLeft;
    QTest::newRow("input method, two characters at once")
        << QStringList{u"ime:晨光"_s, u"ime:铅笔"_s} << u"晨光铅笔"_s << QString() << u"10030001"_s
        << u"300"_s << pencil;
    QTest::newRow("input method, then a key")
        << QStringList{u"ime:英雄"_s, u"墨"_s} << u"英雄墨水"_s << u"水"_s << u"10040003"_s << u"60"_s << ink;
    // Backspace takes the completion away and brings nothing back; nothing is filled.
    QTest::newRow("backspace after the completion")
        << QStringList{u"晨"_s, u"⌫"_s} << u"晨"_s << QString() << QString() << QString() << unitLeft;
    QTest::newRow("backspace to empty")
        << QStringList{u"晨"_s, u"⌫⌫"_s} << QString() << QString() << QString() << u"0"_s << unitLeft;

    // A name typed whole is the product that bears it, however many other names hold it too,
    // key by key as at once; the box keeps what was typed, its blanks too.
    const auto whole = [](const char *tag, const QStringList &steps, const QString &name, const Product &p) {
        QTest::newRow(tag) << steps << name << QString() << p.code << p.stock << shownOf(p);
    };
    whole("钢笔 beside 钢笔芯 and 英雄钢笔, keys", {u"钢笔"_s}, u"钢笔"_s, kPen);
    whole("钢笔 beside 钢笔芯 and 英雄钢笔, at once", {u"ime:钢笔"_s}, u"钢笔"_s, kPen);
    whole("笔 beside all of them, keys", {u"笔"_s}, u"笔"_s, kStroke);
    whole("笔 beside all of them, at once", {u"ime:笔"_s}, u"笔"_s, kStroke);
    whole("backspace to a whole name", {u"钢笔芯"_s, u"⌫"_s}, u"钢笔"_s, kPen);
    whole("毛笔 beside 毛笔 大号, keys", {u"毛笔"_s}, u"毛笔"_s, kBrush);
    // Past 毛笔 and "毛笔 " (毛笔 too), the blank stays for the rest of the name.
    whole("毛笔 大号, a blank inside, keys", {u"毛笔 大号"_s}, u"毛笔 大号"_s, kBigBrush);
    whole("毛笔 大号, a blank inside, at once", {u"ime:毛笔 大号"_s}, u"毛笔 大号"_s, kBigBrush);
    whole("blanks around a name, keys", {u" 钢笔 "_s}, u" 钢笔 "_s, kPen);
    whole("blanks around a name, at once", {u"ime: 钢笔 "_s}, u" 钢笔 "_s, kPen);
    // Told apart by ASCII case, and "_" is no "-".
    whole("A4纸 beside a4纸, keys", {u"A4纸"_s}, u"A4纸"_s, kPaper);
    whole("a4纸 beside A4纸, at once", {u"ime:a4纸"_s}, u"a4纸"_s, kLowerPaper);
    whole("T恤_红 beside T恤-红, keys", {u"T恤_红"_s}, u"T恤_红"_s, kShirt);
    whole("T恤-红 beside T恤_红, at once", {u"ime:T恤-红"_s}, u"T恤-红"_s, kDashShirt);
}

void tst_lineentry::nameCompletion()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, name);
    QFETCH(QString, selected);
    QFETCH(QString, code);
    QFETCH(QString, stock);
    QFETCH(QStringList, filled);
    Fixture f;
    addNamesInsideNames();
    dayin1 &w = *f.w;
    for (const QString &step : steps)
        operate(w.Text18, step);
    QCOMPARE(w.Text18->text(), name);
    QCOMPARE(w.Text18->selectedText(), selected);
    if (!selected.isEmpty())
        QCOMPARE(w.Text18->selectionStart() + selected.size(), name.size());
    QCOMPARE(w.Text1->text(), code);
    QCOMPARE(w.Label35->text(), stock);
    QCOMPARE((QStringList{w.DataCombo3->Text(), w.Text5->text(), w.Text22->text(), w.Text23->text()}),
             filled);
    QVERIFY(f.boxes.calls.isEmpty());
}

void tst_lineentry::nameTypedKeyByKeySellsTheCataloguedProduct_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("steps");    // into the name box as operate() takes them; "pick:" a pick in
                                           // the product list, "code:" the code typed key by key
    QTest::addColumn<bool>("unitEmptied"); // the unit box emptied after the name
    QTest::addColumn<QString>("staged");   // code|name|unit of the line, booked as staged
    QTest::addColumn<QString>("profit");   // of the sale, in the ledger
    QTest::addColumn<QString>("product");  // its unit|stock after the booking: the unit stays
    for (const QString &window : {u"dayin1"_s, u"tuihuo"_s, u"baojiadan"_s}) {
        // Two of each at 20. A quotation stages the name as it stands and books nothing; a return
        // brings the two back.
        const auto row = [&window](const char *tag, const QString &steps, const Product &p,
                                   bool unitEmptied = false) {
            const bool sale = window == u"dayin1", quotation = window == u"baojiadan";
            // What the name box holds: the name as typed, or the product's as completed or picked.
            const QString typed = steps.startsWith(u"ime:"_s) ? steps.mid(4) : steps;
            const QString name = Trim(typed) == p.name ? typed : p.name;
            const double stock = Val(p.stock) + (quotation ? 0 : sale ? -2 : 2);
            QTest::addRow("%s: %s", qPrintable(window), tag)
                << window << steps << unitEmptied
                << p.code + u'|' + (quotation ? name : Trim(name)) + u'|' + (unitEmptied ? QString() : p.unit)
                << (sale ? moneyText((20 - Val(p.cost)) * 2) : QString())
                << p.unit + u'|' + (quotation ? QString::number(stock) : Str(stock));
        };
        if (window == u"dayin1")
            row("unique at the first key", u"晨"_s, kPencil);
        row("钢笔 beside 钢笔芯 and 英雄钢笔, keys", u"钢笔"_s, kPen);
        row("钢笔 beside 钢笔芯 and 英雄钢笔, at once", u"ime:钢笔"_s, kPen);
        row("笔 beside all of them, keys", u"笔"_s, kStroke);
        row("笔 beside all of them, at once", u"ime:笔"_s, kStroke);
        row("a blank after the name, keys", u"钢笔 "_s, kPen);
        row("blanks around the name, at once", u"ime: 钢笔 "_s, kPen);
        row("毛笔 大号, a blank inside, keys", u"毛笔 大号"_s, kBigBrush);
        row("A4纸 beside a4纸, at once", u"ime:A4纸"_s, kPaper);
        row("T恤_红 beside T恤-红, keys", u"T恤_红"_s, kShirt);
        // As before: a pick in the list, and the code typed.
        row("钢笔 picked", u"pick:钢笔"_s, kPen);
        row("钢笔 by its code", u"code:30010002"_s, kPen);
        // A line without a unit books none and leaves the product's as it is.
        row("钢笔 with its unit box emptied, keys", u"钢笔"_s, kPen, true);
        row("钢笔 with its unit box emptied, at once", u"ime:钢笔"_s, kPen, true);
    }
}

// The line of a name typed into the sale, the return or the quotation is the catalogue's product of
// that name: its code and unit are staged, the sale books its cost into the profit, and no booking
// empties the product's unit.
void tst_lineentry::nameTypedKeyByKeySellsTheCataloguedProduct()
{
    QFETCH(QString, window);
    QFETCH(QString, steps);
    QFETCH(bool, unitEmptied);
    QFETCH(QString, staged);
    QFETCH(QString, profit);
    QFETCH(QString, product);
    Fixture f;
    addNamesInsideNames();
    const QString products = test::joinedRows(u"select count(*) as v from pinming"_s);
    f.w->Adodc3->Refresh(); // the product list of the window loaded before them
    Form *w = f.w;
    if (window == u"tuihuo") {
        // 王老板 bought five of every product.
        exec(u"insert into songhuodan (bianhao, kehu, bianma, pinming, danwei, shuliang, danjia, jine) "
             "select '旧单', '王老板', bianma, pinming, danwei, '5', xiaoshoujia, '0' from pinming"_s);
        w = &Forms::get<tuihuo>();
    } else if (window == u"baojiadan") {
        w = &Forms::get<baojiadan>();
    }
    const auto box = [w](const char *name) { return w->findChild<TextBox *>(QString::fromLatin1(name)); };
    w->findChild<DataCombo *>(u"DataCombo1"_s)->setText(u"王老板"_s);
    if (steps.startsWith(u"pick:"_s))
        QVERIFY(w->findChild<DataList *>(u"DataList1"_s)->clickItem(steps.mid(5)));
    else if (steps.startsWith(u"code:"_s))
        test::typeKeys(box("Text1"), steps.mid(5));
    else
        operate(box("Text18"), steps);
    if (unitEmptied)
        w->findChild<DataCombo *>(u"DataCombo3"_s)->setText(QString());
    box("Text4")->setText(u"2"_s);
    box("Text5")->setText(u"20"_s);
    w->findChild<QPushButton *>(u"Command1"_s)->click();
    QCOMPARE(f.boxes.prompts(), QStringList{});
    QCOMPARE(test::joinedRows(u"select bianma || '|' || pinming || '|' || danwei as v from songhuodantmp"_s),
             staged);
    QCOMPARE(test::joinedRows(u"select count(*) as v from pinming"_s), products); // no new product

    if (window == u"dayin1") {
        f.w->Text16->setText(f.w->Text2->text());
        f.w->Command8->click();
        QCOMPARE(test::joinedRows(u"select y2 as v from xianjin"_s), profit);
    } else if (window == u"tuihuo") {
        f.boxes.answers = {vbNo}; // no print
        w->findChild<QPushButton *>(u"Command9"_s)->click();
    }
    if (window != u"baojiadan")
        QCOMPARE(test::joinedRows(u"select bianma || '|' || pinming || '|' || danwei as v from songhuodan "
                                  "where bianhao <> '旧单'"_s),
                 staged);
    QCOMPARE(test::joinedRows(u"select danwei || '|' || shuliang as v from pinming where bianma = ?"_s,
                              {staged.section(u'|', 0, 0)}),
             product);
}

void tst_lineentry::enterIntoAFilledNameSelectsItAsTabDoes_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::newRow("customer: Enter") << u"DataCombo1"_s << int(Qt::Key_Return);
    QTest::newRow("shipper: Enter") << u"DataCombo4"_s << int(Qt::Key_Enter);
    QTest::newRow("code: Tab") << u"Text1"_s << int(Qt::Key_Tab);
}

// The name box still holds the last product: the key that moves the focus into it selects it
// whole, so the name typed next replaces it instead of joining it into a product never sold.
void tst_lineentry::enterIntoAFilledNameSelectsItAsTabDoes()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    Fixture f;
    addPens();
    dayin1 &w = *f.w;
    f.show();
    w.DataCombo1->setText(u"王老板"_s);
    w.Text18->setText(u"英雄钢笔"_s);
    auto *field = w.findChild<QWidget *>(from);
    QVERIFY(field);
    field->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(QApplication::focusWidget(), w.Text18);
    QCOMPARE(w.Text18->selectedText(), u"英雄钢笔"_s);
    // The keys of the new name, each with its character (keyClicks takes ASCII only).
    for (const QChar ch : u"晨光铅笔"_s)
        QTest::sendKeyEvent(QTest::Click, w.Text18, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    QCOMPARE(w.Text18->text(), u"晨光铅笔"_s);
    w.Text4->setText(u"2"_s);
    w.Command1->click();
    QVERIFY(f.boxes.calls.isEmpty());
    Connection db;
    db.Open();
    QCOMPARE(db.Query(u"select group_concat(pinming) as v from songhuodantmp"_s).Text(u"v"_s), u"晨光铅笔"_s);
    QCOMPARE(db.Query(u"select count(*) as n from pinming"_s).Text(u"n"_s), u"8"_s); // no new product
}

void tst_lineentry::aNameBoxEmptiedAfterALineCompletesNothing_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("inputMethod");
    QTest::addColumn<QStringList>("names"); // typed one line after the other
    QTest::addColumn<QString>("rest");      // the keys of the line after its name, up to the add
    QTest::addColumn<QString>("catalogue"); // code:name of every product afterwards
    // A new shop's first sale: the first line makes the one product of the catalogue.
    const QStringList newPens{u"钢笔"_s, u"铅笔"_s};
    const QString saleRoad = u"↵支↵3↵12↵↵↵␣"_s;
    const QString bothPens = u"10010001:钢笔|10010002:铅笔"_s;
    QTest::newRow("sale, keys") << u"dayin1"_s << false << newPens << saleRoad << bothPens;
    QTest::newRow("sale, input method") << u"dayin1"_s << true << newPens << saleRoad << bothPens;
    // Only what was sold goes back: the one product of the catalogue, in two lines.
    const QStringList samePen{u"钢笔"_s, u"钢笔"_s};
    const QString returnRoad = u"↵↵1↵12↵↵↵␣"_s;
    const QString onePen = u"10010001:钢笔"_s;
    QTest::newRow("return, keys") << u"tuihuo"_s << false << samePen << returnRoad << onePen;
    QTest::newRow("return, input method") << u"tuihuo"_s << true << samePen << returnRoad << onePen;
    // A quotation makes no product; its price and amount take no Enter.
    const QStringList newOnes{u"铅笔"_s, u"橡皮"_s};
    const QString quoteRoad = u"↵支⇥3↵12⇥⇥⇥␣"_s;
    QTest::newRow("quotation, keys") << u"baojiadan"_s << false << newOnes << quoteRoad << onePen;
    QTest::newRow("quotation, input method") << u"baojiadan"_s << true << newOnes << quoteRoad << onePen;
}

// The add empties the name box; the search of the empty text finds every product, and with one
// in the catalogue that one would fill the box again, so the next name typed went after it.
void tst_lineentry::aNameBoxEmptiedAfterALineCompletesNothing()
{
    QFETCH(QString, window);
    QFETCH(bool, inputMethod);
    QFETCH(QStringList, names);
    QFETCH(QString, rest);
    QFETCH(QString, catalogue);
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    Module1::CurrentUserName = u"收银员"_s;
    if (window != u"dayin1") {
        addProduct({u"10010001"_s, u"钢笔"_s, u"支"_s, u"12"_s, u"10"_s, u"5"_s, u"100"_s, u"10"_s});
        exec(u"insert into songhuodan (bianhao, kehu, bianma, pinming, danwei, shuliang, danjia, jine) "
             "values ('000001', '王老板', '10010001', '钢笔', '支', '5', '12', '60.00')"_s);
    }
    Form *w = &Forms::get<dayin1>();
    if (window == u"tuihuo")
        w = &Forms::get<tuihuo>();
    else if (window == u"baojiadan")
        w = &Forms::get<baojiadan>();
    w->Show();
    QApplication::setActiveWindow(w);
    w->findChild<DataCombo *>(u"DataCombo1"_s)->setText(u"王老板"_s);
    auto *name = w->findChild<TextBox *>(u"Text18"_s);
    name->setFocus();
    for (const QString &typed : names) {
        QCOMPARE(QApplication::focusWidget(), name);
        if (inputMethod)
            test::commitText(name, typed);
        else
            test::typeKeys(name, typed);
        QCOMPARE(name->text(), typed);
        QVERIFY(test::typeRoad(rest));
    }
    QCOMPARE(boxes.prompts(), QStringList{});
    QCOMPARE(test::joinedRows(u"select pinming as v from songhuodantmp order by id"_s), names.join(u'|'));
    QCOMPARE(test::joinedRows(u"select bianma || ':' || pinming as v from pinming order by id"_s), catalogue);
}

// Another writer holds the database past the wait: the search says the database failed, never
// that there is no such product.
void tst_lineentry::lookupUnderAHeldLockSaysSo()
{
    Fixture f;
    addPens();
    dayin1 &w = *f.w;
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"other"_s);
        other.setDatabaseName(f.folder.file(u"shd.mdb"_s));
        QVERIFY(other.open());
        QSqlQuery hold(other);
        QVERIFY(hold.exec(u"begin exclusive"_s));
        operate(w.Text18, u"晨"_s);
        QVERIFY(hold.exec(u"rollback"_s));
        other.close();
    }
    QSqlDatabase::removeDatabase(u"other"_s);
    QCOMPARE(f.boxes.calls.size(), 1);
    QVERIFY2(f.boxes.calls.first().prompt.startsWith(u"查找商品时数据库出错，不是没有这个商品："_s),
             qPrintable(f.boxes.calls.first().prompt));
    QVERIFY(f.boxes.calls.first().prompt.contains(u"locked"_s));
    QVERIFY(w.Label35->text() != u"0"_s); // not "none in stock" either
    // Once the database is free the same key finds the product.
    operate(w.Text18, u"⌫晨"_s);
    QCOMPARE(w.Text18->text(), u"晨光铅笔"_s);
    QCOMPARE(f.boxes.calls.size(), 1);
}

QTEST_MAIN(tst_lineentry)
#include "tst_lineentry.moc"
