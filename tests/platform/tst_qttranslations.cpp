/*
 * Opens real Qt widgets and compares the words they show with fixed Chinese strings: a line edit's
 * menu, file dialogs, standard buttons, file types and dates. The cases set no language
 * themselves, so main has to build the Application before any of them runs. Most build a widget
 * directly and read its labels or model; the open dialog goes through GetOpenFileName, which
 * blocks, so a timer inspects and closes it from within.
 */
#include "platform/application.h"
#include "platform/filedialog.h"

#include <QAbstractProxyModel>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace jxc;

// Qt's own dialogs and menus speak Chinese from the application object's start on.
class TestQtTranslations : public QObject
{
    Q_OBJECT

private slots:
    void lineEditMenuReadsChinese_data();
    void lineEditMenuReadsChinese();
    void fileDialogReadsChinese();
    void fileDialogNamesTypesInChinese();
    void theOpenDialogWritesFoldersAndDatesInChinese();
    void dialogButtonsReadChinese();
};

namespace {

// Mnemonics stay in the text: "&Undo\tCtrl+Z" gives "&Undo". The callers compare whole entries, so
// a mnemonic that differs counts as a mismatch.
QStringList actionTexts(QMenu *menu)
{
    QStringList texts;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            texts << a->text().section(u'\t', 0, 0); // without the shortcut
    return texts;
}

} // namespace

void TestQtTranslations::lineEditMenuReadsChinese_data()
{
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("chinese");
    QTest::newRow("undo") << QStringLiteral("&Undo") << QStringLiteral("撤消(&U)");
    QTest::newRow("copy") << QStringLiteral("&Copy") << QStringLiteral("复制(&C)");
    QTest::newRow("paste") << QStringLiteral("&Paste") << QStringLiteral("粘贴(&P)");
    QTest::newRow("select all") << QStringLiteral("Select All") << QStringLiteral("全选");
}

void TestQtTranslations::lineEditMenuReadsChinese()
{
    QFETCH(QString, english);
    QFETCH(QString, chinese);
    QLineEdit box;
    box.setText(QStringLiteral("01010001"));
    // The caller owns this menu. Declared after box, it is destroyed before box.
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    const QStringList texts = actionTexts(menu.get());
    // Both directions are checked, and a failure prints the whole menu joined with '|'.
    QVERIFY2(!texts.contains(english), qPrintable(texts.join(u'|')));
    QVERIFY2(texts.contains(chinese), qPrintable(texts.join(u'|')));
}

void TestQtTranslations::fileDialogReadsChinese()
{
    QFileDialog dialog(nullptr, QString(), QDir::tempPath(), QStringLiteral("图像 (*.jpg)"));
    // A native dialog would have none of the Qt child widgets looked up below.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // These are the object names Qt gives its own dialog's parts. A name that is not found stops
    // the case at the QVERIFY, before the pointer is used.
    auto *lookIn = dialog.findChild<QLabel *>(QStringLiteral("lookInLabel"));
    QVERIFY(lookIn);
    QCOMPARE(lookIn->text(), QStringLiteral("查找范围："));
    auto *fileName = dialog.findChild<QLabel *>(QStringLiteral("fileNameLabel"));
    QVERIFY(fileName);
    QCOMPARE(fileName->text(), QStringLiteral("文件名称(&N)："));
    auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QVERIFY(buttons);
    const QString open = buttons->button(QDialogButtonBox::Open)->text();
    const QString cancel = buttons->button(QDialogButtonBox::Cancel)->text();
    QCOMPARE(open, QStringLiteral("打开(&O)"));
    QCOMPARE(cancel, QStringLiteral("取消"));
    dialog.close();
}

void TestQtTranslations::fileDialogNamesTypesInChinese()
{
    // The type comes from the system's MIME data in the default locale; sizes and dates follow
    // the system's own locale, as Qt writes them.
    QTemporaryDir folder;
    QFile picture(QDir(folder.path()).filePath(QStringLiteral("pic.jpg")));
    QVERIFY(picture.open(QIODevice::WriteOnly));
    // The first bytes of a JPEG stream, so content and suffix agree on the type. The length is
    // given because these are raw bytes, not text.
    picture.write("\xff\xd8\xff\xe0", 4);
    picture.close();
    QFileDialog dialog(nullptr, QString(), folder.path(), QStringLiteral("图像 (*.jpg)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto *files = dialog.findChild<QFileSystemModel *>();
    QVERIFY(files);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QModelIndex index;
    // The model reads the folder in the background, so the row and then its type are polled for.
    // Column 2 of a QFileSystemModel is the type.
    QTRY_VERIFY((index = files->index(picture.fileName())).isValid());
    QTRY_COMPARE(files->data(index.siblingAtColumn(2)).toString(), QStringLiteral("JPEG 图像"));
    dialog.close();
    QCOMPARE(QLocale().name(), QStringLiteral("zh_CN"));
}

void TestQtTranslations::theOpenDialogWritesFoldersAndDatesInChinese()
{
    // The picture window's dialog, as a shop sees it: a folder's type, and a date in the
    // program's Chinese whatever the system's locale (here C).
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("图片")));
    QFile picture(QDir(folder.path()).filePath(QStringLiteral("pic.jpg")));
    QVERIFY(picture.open(QIODevice::WriteOnly));
    picture.write("\xff\xd8\xff\xe0", 4);
    picture.close();
    // A day in December: an English date would show "Dec", which the last check rules out.
    const QDateTime when(QDate(2026, 12, 17), QTime(9, 30));
    // The time is set on a second opening, after the write is closed, so that writing cannot move
    // it again.
    QVERIFY(picture.open(QIODevice::ReadOnly));
    QVERIFY(picture.setFileTime(when, QFileDevice::FileModificationTime));
    picture.close();
    QString folderType;
    QString date;
    bool seen = false;
    // GetOpenFileName does not return while its dialog is up. The timer is queued first and fires
    // inside the dialog's own event loop.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // Rejects the dialog on every way out, a failed check included; otherwise the call below
        // would keep waiting.
        const auto close = qScopeGuard([dialog] { dialog->reject(); });
        auto *files = dialog->findChild<QFileSystemModel *>();
        QVERIFY(files && dialog->proxyModel());
        dialog->setDirectory(folder.path());
        QModelIndex sub;
        QModelIndex pic;
        QTRY_VERIFY((sub = files->index(QDir(folder.path()).filePath(QStringLiteral("图片")))).isValid() &&
                    (pic = files->index(picture.fileName())).isValid());
        // Read through the proxy, since its text is what the view shows. Column 3 is the date,
        // which may arrive later than the row itself.
        QTRY_VERIFY(!dialog->proxyModel()->mapFromSource(pic.siblingAtColumn(3)).data().toString().isEmpty());
        folderType = dialog->proxyModel()->mapFromSource(sub.siblingAtColumn(2)).data().toString();
        date = dialog->proxyModel()->mapFromSource(pic.siblingAtColumn(3)).data().toString();
        seen = true;
    });
    QCOMPARE(GetOpenFileName(nullptr, QStringLiteral("图像 (*.jpg)")), QString());
    // A QVERIFY that fails in the lambda leaves only the lambda, so this flag shows that it ran to
    // its end.
    QVERIFY(seen);
    QCOMPARE(folderType, QStringLiteral("文件夹"));
    QCOMPARE(date, QLocale(QLocale::Chinese, QLocale::China).toString(when, QLocale::ShortFormat));
    QVERIFY2(!date.contains(QStringLiteral("Dec")), qPrintable(date));
}

void TestQtTranslations::dialogButtonsReadChinese()
{
    // The standard buttons of every Qt dialog the program shows.
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    QVERIFY2(!box.button(QDialogButtonBox::Ok)->text().contains(QStringLiteral("OK")),
             qPrintable(box.button(QDialogButtonBox::Ok)->text()));
}

// Written out because QTEST_MAIN would create Qt's own application object instead of Application.
int main(int argc, char **argv)
{
    Application app(argc, argv);
    TestQtTranslations test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qttranslations.moc"
