/*
 * Opens the query window as a user would, exports with Command5 and checks the recorded workbook,
 * above all which picture stands in which cell. A test builds a Fixture, writes lines to
 * songhuodan and JPEGs named after the products under img, opens the window by a query code, fills
 * the combo boxes and clicks. What came of it is read back from the sandbox's workbooks, the
 * recorded message boxes, the window's own labels and songhuodantmp.
 */
#include "app/dayin1.h"
#include "common/module1.h"
#include "platform/ado.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "queries/chaxun2.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

void exec(const QString &sql, const QVariantList &params = {})
{
    Connection db;
    db.Open();
    db.Execute(sql, params);
}

int count(const QString &sql)
{
    Connection db;
    db.Open();
    return db.Query(sql).Fields(0).toInt();
}

// Members are built in the order they stand here and the constructor's body runs last, so the
// folder, the sandbox and the recorder are in place before the main form is fetched.
struct Fixture
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    dayin1 *main = nullptr;

    Fixture() { main = &Forms::get<dayin1>(); }

    // Quantity 1, price 2 and amount 2 are fixed, so a total is 2.00 times the matched lines. The
    // bound values follow the statement's columns, remark before date, not the order of the
    // arguments.
    void line(const QString &number, const QString &product, const QString &date = u"2023-05-01"_s,
              const QString &remark = QString())
    {
        exec(u"insert into songhuodan (bianhao, kehu, bianma, pinming, danwei, shuliang, danjia, jine, "
             u"beizhu, "
             "shijian, fahuoren) values (?, '张三', '10010001', ?, '个', '1', '2', '2', ?, ?, '李师傅')"_s,
             {number, product, remark, date});
    }

    void picture(const QString &product)
    {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(folder.file(u"img/"_s + product + u".jpg"_s), "JPEG"));
    }

    chaxun2 &open(int code)
    {
        main->queryItem_Click(code);
        chaxun2 *w = Forms::ifLoaded<chaxun2>();
        // QVERIFY returns without a value and cannot be used in a function that returns a
        // reference, so a missing window ends the whole run.
        if (!w)
            qFatal("the query window did not open");
        return *w;
    }

    // Where the pictures of the one workbook stand, as cell names, and their files' names.
    QStringList pictures() const
    {
        QStringList out;
        const QList<Workbook> books = ui.workbooks.books();
        // Any count but one comes back as text, such as "0 workbooks", so that a failed comparison
        // prints the reason.
        if (books.size() != 1)
            return {u"%1 workbooks"_s.arg(books.size())};
        for (const WorkbookPicture &p : books.first().pictures)
            out << cellAddress(p.row, p.column) + u' ' + QFileInfo(p.file).completeBaseName();
        return out;
    }

    // value(0) yields an empty Workbook when none was exported; the tests go on with value() and
    // then meet empty cells, not a failed assertion.
    QList<QStringList> rows() const { return ui.workbooks.books().value(0).rows; }
};

} // namespace

class tst_querypictures : public QObject
{
    Q_OBJECT

private slots:
    void eachRowGetsItsPictureInColumnI();
    void aMissingPictureLeavesItsCellEmpty();
    void blanksAroundTheNameAreNoPartOfTheFile();
    void aResultPast300RowsGetsEveryPicture();
    void aRefusedQueryStartsNothing();
    void aCommaStaysInItsCell();
    void noMatchExportsTheLetterheadAndTheTotal();
    void documentQueryPutsTheRemarkInIAndThePicturesInJ();
    void theCriteriaOfTheClickAreExported();
};

void tst_querypictures::eachRowGetsItsPictureInColumnI()
{
    Fixture f;
    f.line(u"000001"_s, u"螺丝"_s);
    f.line(u"000002"_s, u"垫片"_s);
    f.line(u"000003"_s, u"螺丝"_s); // the same product again: its picture again
    f.picture(u"螺丝"_s);
    f.picture(u"垫片"_s);
    chaxun2 &w = f.open(11);
    w.DataCombo1->setText(u"2023-05-01"_s);
    w.Command1->click();
    w.Command5->click();
    QVERIFY(f.boxes.calls.isEmpty());
    QCOMPARE(f.pictures(), (QStringList{u"I6 螺丝"_s, u"I7 垫片"_s, u"I8 螺丝"_s}));
    QCOMPARE(f.rows().value(5).value(0), u"000001"_s);
    QCOMPARE(f.rows().value(7).value(0), u"000003"_s);
    QCOMPARE(f.rows().value(9), QStringList{u"合计金额：6.00元"_s});
    // The click is a query too: the grid, the total and the staged copy are its own.
    QCOMPARE(w.Label4->text(), u"6.00 元"_s);
    // Three and not six, though two clicks ran the query: the ids are those of the last run.
    QCOMPARE(w.stagedLines().ids().size(), 3);
}

// The five lines fill sheet rows 6 to 10. Row 7 has no file, row 8 a file that is no image and row
// 10 a name that leads out of img; they stay without a picture, raise no message and do not shift
// the picture of row 9.
void tst_querypictures::aMissingPictureLeavesItsCellEmpty()
{
    Fixture f;
    f.line(u"000001"_s, u"螺丝"_s);
    f.line(u"000002"_s, u"没有图"_s);
    f.line(u"000003"_s, u"坏图"_s);
    f.line(u"000004"_s, u"垫片"_s);
    f.line(u"000005"_s, u"../螺丝"_s);
    f.picture(u"螺丝"_s);
    f.picture(u"垫片"_s);
    QFile bad(f.folder.file(u"img/坏图.jpg"_s));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("no picture");
    bad.close();
    chaxun2 &w = f.open(11);
    w.DataCombo1->setText(u"2023-05-01"_s);
    w.Command5->click();
    QCOMPARE(f.pictures(), (QStringList{u"I6 螺丝"_s, u"I9 垫片"_s}));
    QVERIFY(f.boxes.calls.isEmpty());
}

void tst_querypictures::blanksAroundTheNameAreNoPartOfTheFile()
{
    Fixture f;
    f.line(u"000001"_s, u" 螺丝 "_s);
    f.picture(u"螺丝"_s);
    chaxun2 &w = f.open(11);
    w.DataCombo1->setText(u"2023-05-01"_s);
    w.Command5->click();
    QCOMPARE(f.pictures(), QStringList{u"I6 螺丝"_s});
    QCOMPARE(f.rows().value(5).value(2), u" 螺丝 "_s);
}

// 301 lines fill sheet rows 6 to 306, so the 300th picture stands in I305 and the last in I306.
void tst_querypictures::aResultPast300RowsGetsEveryPicture()
{
    Fixture f;
    for (int i = 1; i <= 301; ++i)
        f.line(u"%1"_s.arg(i, 6, 10, QLatin1Char('0')), u"螺丝"_s);
    f.picture(u"螺丝"_s);
    chaxun2 &w = f.open(11);
    w.DataCombo1->setText(u"2023-05-01"_s);
    w.Command5->click();
    const QStringList placed = f.pictures();
    QCOMPARE(placed.size(), 301);
    QCOMPARE(placed.at(299), u"I305 螺丝"_s);
    QCOMPARE(placed.last(), u"I306 螺丝"_s);
}

void tst_querypictures::aRefusedQueryStartsNothing()
{
    Fixture f;
    f.line(u"000001"_s, u"螺丝"_s);
    f.picture(u"螺丝"_s);
    // Code 21 wants a product and a date; DataCombo2 is left alone here, so the click is refused.
    chaxun2 &w = f.open(21);
    w.DataCombo1->setText(u"螺丝"_s);
    w.Command5->click();
    QCOMPARE(f.boxes.prompts(), QStringList{u"请选择商品名称及日期！"_s});
    QVERIFY(f.ui.workbooks.books().isEmpty());
    QCOMPARE(count(u"select count(*) from songhuodantmp"_s), 0);
    QVERIFY(!w.Command4->isHidden());
}

void tst_querypictures::aCommaStaysInItsCell()
{
    Fixture f;
    f.line(u"000001"_s, u"螺丝,M6"_s);
    f.picture(u"螺丝,M6"_s);
    chaxun2 &w = f.open(11);
    w.DataCombo1->setText(u"2023-05-01"_s);
    w.Command5->click();
    const QStringList row = f.rows().value(5);
    // A comma taken as a separator would give nine cells and push the date from index 7 to 8.
    QCOMPARE(row.size(), 8);
    QCOMPARE(row.value(2), u"螺丝,M6"_s);
    QCOMPARE(row.value(7), u"2023-05-01"_s);
    QCOMPARE(f.pictures(), QStringList{u"I6 螺丝,M6"_s});
}

// With no match the message appears, yet a workbook is still exported. Index 4, where the heads
// would stand, is an empty row, and the total at index 5 carries no number.
void tst_querypictures::noMatchExportsTheLetterheadAndTheTotal()
{
    Fixture f;
    Module1::HeaderLine1 = u"某某商行"_s;
    f.line(u"000001"_s, u"螺丝"_s);
    f.picture(u"螺丝"_s);
    chaxun2 &w = f.open(21);
    w.DataCombo1->setText(u"螺丝"_s);
    w.DataCombo2->setText(u"2024-01-01"_s);
    w.Command5->click();
    QCOMPARE(f.boxes.prompts(), QStringList{u"没有查询结果！"_s});
    QCOMPARE(f.pictures(), QStringList());
    const QList<QStringList> rows = f.rows();
    QCOMPARE(rows.value(0), QStringList{u"某某商行"_s});
    QCOMPARE(rows.value(4), QStringList());
    QCOMPARE(rows.value(5), QStringList{u"合计金额：元"_s});
    QVERIFY(w.Command2->isHidden());
}

// Code 35 searches by the document number in DataCombo2. Its remark is a ninth column, index 8 or
// column I, which moves the pictures on to J.
void tst_querypictures::documentQueryPutsTheRemarkInIAndThePicturesInJ()
{
    Fixture f;
    f.line(u"000007"_s, u"螺丝"_s, u"2023-05-01"_s, u"赠品"_s);
    f.line(u"000007"_s, u"垫片"_s, u"2023-05-01"_s, QString());
    f.picture(u"螺丝"_s);
    f.picture(u"垫片"_s);
    chaxun2 &w = f.open(35);
    w.DataCombo2->setText(u"000007"_s);
    w.Command5->click();
    QCOMPARE(f.rows().value(4).value(8), u"备注"_s);
    QCOMPARE(f.rows().value(5).value(8), u"赠品"_s);
    QCOMPARE(f.pictures(), (QStringList{u"J6 螺丝"_s, u"J7 垫片"_s}));
}

// Command5 queries by what the boxes hold at that moment, not by what Command1 found. After the
// date changes, the sheet, the label and the staged copy show 000002 alone, one line of 2.00.
void tst_querypictures::theCriteriaOfTheClickAreExported()
{
    Fixture f;
    f.line(u"000001"_s, u"螺丝"_s, u"2023-05-01"_s);
    f.line(u"000002"_s, u"垫片"_s, u"2023-05-02"_s);
    f.picture(u"螺丝"_s);
    f.picture(u"垫片"_s);
    chaxun2 &w = f.open(11);
    w.DataCombo1->setText(u"2023-05-01"_s);
    w.Command1->click();
    w.DataCombo1->setText(u"2023-05-02"_s);
    w.Command5->click();
    QCOMPARE(f.pictures(), QStringList{u"I6 垫片"_s});
    QCOMPARE(f.rows().value(5).value(0), u"000002"_s);
    QCOMPARE(w.Label4->text(), u"2.00 元"_s);
    Connection db;
    db.Open();
    QCOMPARE(db.Query(u"select bianhao from songhuodantmp"_s).Fields(0).toString(), u"000002"_s);
    QCOMPARE(count(u"select count(*) from songhuodantmp"_s), 1);
}

QTEST_MAIN(tst_querypictures)
#include "tst_querypictures.moc"
