/*
 * Works the picture form tuxiang through its own controls and checks what it shows, says and
 * leaves on disk. A Fixture prepares the folder, the database rows, two JPEG files and the open
 * form. Tests then pick list entries and click buttons, with chosen files and message box answers
 * queued before the click that uses them. Results are read from the text boxes, the images, the
 * recorded message boxes and the files under the program folder.
 */
#include "app/dayin1.h"
#include "inventory/tuxiang.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// Opens the database without a path, so the program folder must exist already, as it does inside
// Fixture's constructor.
void exec(const QString &sql, const QVariantList &params = {})
{
    Connection db;
    db.Open();
    db.Execute(sql, params);
}

// A small JPEG of one colour; its bytes.
QByteArray makePicture(const QString &path, Qt::GlobalColor colour)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    if (!image.save(path, "JPG"))
        return {};
    // The encoded file is read back because the tests compare stored pictures byte for byte. A
    // failed save or read gives an empty array.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The marker keeps a missing file distinct from an empty one, and from the empty array that
// makePicture() returns on failure.
QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Hidden files count too, so a leftover working file would show up. The iterator promises no
// order, hence the sort. A missing folder gives an empty list.
QStringList filesUnder(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

bool showsPicture(const Label *image)
{
    return !image->pixmap().isNull();
}

// Members are built from top to bottom, so the folder, the sandbox and the recorder are in place
// before the constructor body touches the database or the form. They go in reverse order, the
// folder last. The form belongs to Forms, and w just points to it.
struct Fixture
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    tuxiang *w = nullptr;
    QByteArray red, blue;

    Fixture()
    {
        // The levels join into the product code: first level 20 and second level 03 make 2003,
        // which begins 20030001 and 20030002 but not 10010001. The rows go in before the form is
        // fetched, so that its lists find them.
        exec(u"insert into spfl (shouhao, shangpinfenlei) values ('20', '20、日用')"_s);
        exec(u"insert into spfl2 (yijihao, erjifenlei) values ('20', '03、毛巾类')"_s);
        exec(u"insert into pinming (bianma, pinming) values ('20030001', '毛巾'), ('20030002', '大毛巾'), "
             "('10010001', '锤子')"_s);
        red = makePicture(folder.file(u"red.jpg"_s), Qt::red);
        blue = makePicture(folder.file(u"blue.jpg"_s), Qt::blue);
        w = &Forms::get<tuxiang>();
        w->ShowModal();
    }
    // The product name itself is the file name, so 毛巾 is looked for as img/毛巾.jpg.
    QString picture(const QString &name) const { return folder.file(u"img/"_s + name + u".jpg"_s); }
    void choose(const QString &name, const QString &file)
    {
        // A failing QVERIFY leaves this helper but not the test that called it.
        QVERIFY(w->DataList1->clickItem(name));
        ui.chosenFiles << folder.file(file);
        w->Command1->click();
        // Picking a product without a picture raises a message box. Clearing the record lets the
        // test count from its own next click.
        boxes.calls.clear();
    }
};

} // namespace

class tst_tuxiang : public QObject
{
    Q_OBJECT

private slots:
    void listsNarrowDownToAProduct();
    void productWithoutPicture();
    void browseShowsTheChosenFile();
    void storeNeedsBothChoices();
    void storesAndShows();
    void replacesOnlyAfterYes_data();
    void replacesOnlyAfterYes();
    void failedCopySaysWhyAndKeepsTheOld();
    void makesAMissingPictureFolder();
    void deletesAfterYes_data();
    void deletesAfterYes();
    void nothingToDelete();
    void refusedNamesTouchNoFile_data();
    void refusedNamesTouchNoFile();
    void cancelEmptiesBothBoxesAndPictures();
};

void tst_tuxiang::listsNarrowDownToAProduct()
{
    Fixture f;
    QCOMPARE(f.w->windowTitle(), u"图像管理"_s);
    // All products are listed at first, in order of name rather than of entry or code.
    QCOMPARE(test::columnOf(f.w->Adodc1, u"pinming"_s), (QStringList{u"大毛巾"_s, u"毛巾"_s, u"锤子"_s}));
    QCOMPARE(test::columnOf(f.w->Adodc8, u"erjifenlei"_s),
             (QStringList{u"01、柜台新增商品"_s, u"03、毛巾类"_s}));

    // A second-level entry before any first-level one lists nothing.
    QVERIFY(f.w->DataList2->clickItem(u"03、毛巾类"_s));
    QCOMPARE(test::columnOf(f.w->Adodc1, u"pinming"_s), QStringList());

    QVERIFY(f.w->DataList7->clickItem(u"20、日用"_s));
    QCOMPARE(f.w->Text9->text(), u"20"_s);
    // The first-level choice drops 01、柜台新增商品, an entry that Fixture doesn't insert.
    QCOMPARE(test::columnOf(f.w->Adodc8, u"erjifenlei"_s), QStringList{u"03、毛巾类"_s});
    QVERIFY(f.w->DataList2->clickItem(u"03、毛巾类"_s));
    // The narrowed list runs by code, 20030001 before 20030002, so 毛巾 now precedes 大毛巾, the
    // reverse of the full list.
    QCOMPARE(test::columnOf(f.w->Adodc1, u"pinming"_s), (QStringList{u"毛巾"_s, u"大毛巾"_s}));
    QVERIFY(f.boxes.calls.isEmpty());
}

void tst_tuxiang::productWithoutPicture()
{
    Fixture f;
    QVERIFY(f.w->DataList1->clickItem(u"毛巾"_s));
    QCOMPARE(f.w->Text2->text(), u"毛巾"_s);
    QCOMPARE(f.boxes.prompts(), QStringList{u"毛巾  暂无图像"_s});
    QCOMPARE(f.boxes.calls.first().title, u"jxcdesk"_s);
    QVERIFY(!showsPicture(f.w->Image2));
}

void tst_tuxiang::browseShowsTheChosenFile()
{
    Fixture f;
    f.ui.chosenFiles << f.folder.file(u"red.jpg"_s);
    f.w->Command1->click();
    QCOMPARE(f.ui.fileFilters, QStringList{u"图像 (*.jpg)"_s});
    QCOMPARE(f.w->Text1->text(), f.folder.file(u"red.jpg"_s));
    QVERIFY(showsPicture(f.w->Image1));

    // Cancelled: everything stays.
    f.w->Command1->click();
    // No second file was queued, which makes the dialog end as cancelled.
    QCOMPARE(f.w->Text1->text(), f.folder.file(u"red.jpg"_s));
    QVERIFY(showsPicture(f.w->Image1));

    // A file that is no picture: its path stays, the preview is empty, nothing is said.
    QFile junk(f.folder.file(u"junk.jpg"_s));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    // Closing writes the buffered bytes out before the form tries to read the file.
    junk.close();
    f.ui.chosenFiles << junk.fileName();
    f.w->Command1->click();
    QCOMPARE(f.w->Text1->text(), junk.fileName());
    QVERIFY(!showsPicture(f.w->Image1));
    QVERIFY(f.boxes.calls.isEmpty());
}

void tst_tuxiang::storeNeedsBothChoices()
{
    Fixture f;
    const QString message = u"必须选择‘商品图像’ 和 ‘商品名称及规格’"_s;
    // The first click has neither choice and the second has a file but no product. Both get the
    // same message and nothing is written.
    f.w->Command2->click();
    f.ui.chosenFiles << f.folder.file(u"red.jpg"_s);
    f.w->Command1->click();
    f.w->Command2->click();
    QCOMPARE(f.boxes.prompts(), (QStringList{message, message}));
    QCOMPARE(filesUnder(f.folder.file(u"img"_s)), QStringList());
}

void tst_tuxiang::storesAndShows()
{
    Fixture f;
    f.choose(u"毛巾"_s, u"red.jpg"_s);
    f.w->Command2->click();
    QCOMPARE(f.boxes.prompts(), QStringList{u"毛巾   的图像已成功录入！"_s});
    // The stored file equals the chosen one byte for byte: it is copied, not encoded again.
    QCOMPARE(read(f.picture(u"毛巾"_s)), f.red);
    QCOMPARE(f.w->Text1->text(), QString());
    QCOMPARE(f.w->Text2->text(), QString());
    QVERIFY(!showsPicture(f.w->Image1));
    QVERIFY(!showsPicture(f.w->Image2));

    // The next pick of the product shows what was stored, and so does the sales counter's.
    f.boxes.calls.clear();
    QVERIFY(f.w->DataList1->clickItem(u"毛巾"_s));
    QVERIFY(f.boxes.calls.isEmpty());
    QVERIFY(showsPicture(f.w->Image2));
    // The other form gets just the product name and has to find the picture under that name.
    dayin1 &main = Forms::get<dayin1>();
    main.Text18->setText(u"毛巾"_s);
    QVERIFY(main.DataList1->clickItem(u"毛巾"_s));
    QVERIFY(showsPicture(main.Image5));
    // Both boxes empty again: storing at once asks for both choices.
    f.w->Command3->click();
    f.w->Command2->click();
    // A single prompt also shows that picking the product on the second form raised no message.
    QCOMPARE(f.boxes.prompts(), QStringList{u"必须选择‘商品图像’ 和 ‘商品名称及规格’"_s});
}

void tst_tuxiang::replacesOnlyAfterYes_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("yes") << int(vbYes) << true;
    QTest::newRow("no") << int(vbNo) << false;
}

void tst_tuxiang::replacesOnlyAfterYes()
{
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    Fixture f;
    // The old picture is put in place directly, without the form, so that the question about
    // replacing it is the first box recorded.
    QVERIFY(QFile::copy(f.folder.file(u"red.jpg"_s), f.picture(u"毛巾"_s)));
    f.choose(u"毛巾"_s, u"blue.jpg"_s);
    f.boxes.answers << answer;
    f.w->Command2->click();
    QCOMPARE(f.boxes.calls.first().prompt, u"毛巾  已经有图像，是否用新图像替换原图像？"_s);
    QCOMPARE(f.boxes.calls.first().buttons, int(vbYesNo));
    QCOMPARE(f.boxes.calls.first().title, u"提示"_s);
    QCOMPARE(read(f.picture(u"毛巾"_s)), replaced ? f.blue : f.red);
    // After yes a second box reports the result; after no the question is the last word.
    QCOMPARE(f.boxes.calls.size(), replaced ? 2 : 1);
    // Whatever the answer, no second file such as a backup or a partial copy stays behind.
    QCOMPARE(filesUnder(f.folder.file(u"img"_s)), QStringList{u"毛巾.jpg"_s});
}

void tst_tuxiang::failedCopySaysWhyAndKeepsTheOld()
{
    Fixture f;
    QVERIFY(QFile::copy(f.folder.file(u"red.jpg"_s), f.picture(u"毛巾"_s)));
    f.choose(u"毛巾"_s, u"blue.jpg"_s);
    QVERIFY(QFile::remove(f.folder.file(u"blue.jpg"_s))); // gone since it was chosen
    f.w->Command2->click();
    // No answer is queued, and the recorder's default lets the replacement go on. The first box is
    // the question and the second the failure.
    QCOMPARE(f.boxes.calls.size(), 2);
    // Just the beginning and the end are compared, as the reason for the failure stands between
    // them.
    QVERIFY(f.boxes.calls.at(1).prompt.startsWith(u"图像录入失败："_s));
    QVERIFY(f.boxes.calls.at(1).prompt.endsWith(u"原有图像保持不变。"_s));
    QCOMPARE(read(f.picture(u"毛巾"_s)), f.red);
    QCOMPARE(filesUnder(f.folder.file(u"img"_s)), QStringList{u"毛巾.jpg"_s});
}

void tst_tuxiang::makesAMissingPictureFolder()
{
    Fixture f;
    // With the folder gone, storing has to create it before it can copy.
    QVERIFY(QDir(f.folder.file(u"img"_s)).removeRecursively());
    f.choose(u"锤子"_s, u"red.jpg"_s);
    f.w->Command2->click();
    QCOMPARE(f.boxes.prompts(), QStringList{u"锤子   的图像已成功录入！"_s});
    QCOMPARE(read(f.picture(u"锤子"_s)), f.red);
}

void tst_tuxiang::deletesAfterYes_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("yes") << int(vbYes);
    QTest::newRow("no") << int(vbNo);
}

void tst_tuxiang::deletesAfterYes()
{
    QFETCH(int, answer);
    Fixture f;
    QVERIFY(QFile::copy(f.folder.file(u"red.jpg"_s), f.picture(u"毛巾"_s)));
    // This pick loads the stored picture into Image2, so the test can see whether deleting clears
    // it.
    QVERIFY(f.w->DataList1->clickItem(u"毛巾"_s));
    QVERIFY(showsPicture(f.w->Image2));
    f.boxes.answers << answer;
    f.w->Command5->click();
    QCOMPARE(f.boxes.calls.first().prompt, u"你确实要删除  毛巾  的图像吗?  "_s);
    QCOMPARE(f.boxes.calls.first().buttons, int(vbYesNo));
    QCOMPARE(f.boxes.calls.first().title, u"提示"_s);
    // After no, the file, the name and the shown picture all stay, and no further message follows.
    if (answer == vbNo) {
        QCOMPARE(f.boxes.calls.size(), 1);
        QCOMPARE(read(f.picture(u"毛巾"_s)), f.red);
        QCOMPARE(f.w->Text2->text(), u"毛巾"_s);
        QVERIFY(showsPicture(f.w->Image2));
        return;
    }
    QCOMPARE(f.boxes.calls.at(1).prompt, u"毛巾   的图像已成功删除！"_s);
    QVERIFY(!QFile::exists(f.picture(u"毛巾"_s)));
    QCOMPARE(f.w->Text2->text(), QString());
    QVERIFY(!showsPicture(f.w->Image2));
}

void tst_tuxiang::nothingToDelete()
{
    Fixture f;
    // Setting the text directly skips the list pick and its message about a missing picture. The
    // one recorded prompt therefore comes from the delete button, which asks no question when
    // there is no file.
    f.w->Text2->setText(u"大毛巾"_s);
    f.w->Command5->click();
    QCOMPARE(f.boxes.prompts(), QStringList{u"没有要删除的  大毛巾  的商品图像！"_s});
    QCOMPARE(f.w->Text2->text(), u"大毛巾"_s);
}

void tst_tuxiang::refusedNamesTouchNoFile_data()
{
    QTest::addColumn<QString>("name");
    // Put between img/ and .jpg, this name would lead out of the picture folder, to shd.jpg in the
    // program folder itself.
    QTest::newRow("slash") << u"../shd"_s;
    QTest::newRow("dot dot") << u".."_s;
}

void tst_tuxiang::refusedNamesTouchNoFile()
{
    QFETCH(QString, name);
    Fixture f;
    // Covers the whole program folder and not just img, since such a name could point elsewhere.
    const QStringList before = filesUnder(f.folder.path());
    f.ui.chosenFiles << f.folder.file(u"red.jpg"_s);
    f.w->Command1->click();
    f.w->Text2->setText(name);
    f.w->Command2->click();
    QCOMPARE(f.boxes.prompts(),
             QStringList{u"商品名称“%1”中有“/”或“\\”等字符，不能保存它的图像。"_s.arg(name)});
    QCOMPARE(f.w->Text2->text(), name); // refused before anything was tried: the choices stay
    // Deleting answers as for a product without a picture: no question, and no mention of the
    // characters in the name.
    f.w->Command5->click();
    QCOMPARE(f.boxes.calls.size(), 2);
    QCOMPARE(f.boxes.calls.at(1).prompt, u"没有要删除的  "_s + name + u"  的商品图像！"_s);
    QCOMPARE(filesUnder(f.folder.path()), before);
}

void tst_tuxiang::cancelEmptiesBothBoxesAndPictures()
{
    Fixture f;
    QVERIFY(QFile::copy(f.folder.file(u"red.jpg"_s), f.picture(u"毛巾"_s)));
    // The product already has a picture, so both images are filled: Image1 with the chosen file
    // and Image2 with the stored one.
    f.choose(u"毛巾"_s, u"blue.jpg"_s);
    QVERIFY(showsPicture(f.w->Image1));
    QVERIFY(showsPicture(f.w->Image2));
    f.w->Command3->click();
    QCOMPARE(f.w->Text1->text(), QString());
    QCOMPARE(f.w->Text2->text(), QString());
    QVERIFY(!showsPicture(f.w->Image1));
    QVERIFY(!showsPicture(f.w->Image2));
    QCOMPARE(test::columnOf(f.w->Adodc1, u"pinming"_s).size(), 3); // the lists stay
    f.w->Command4->click();
    // Command4 unloads the form. Forms is asked about it, and f.w isn't used again.
    QVERIFY(!Forms::ifLoaded<tuxiang>());
}

// The form and its images are widgets, so this test needs the full application object and not the
// one without a GUI.
QTEST_MAIN(tst_tuxiang)
#include "tst_tuxiang.moc"
