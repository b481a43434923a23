#include "platform/application.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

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
    void dialogButtonsReadChinese();
};

namespace {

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
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    const QStringList texts = actionTexts(menu.get());
    QVERIFY2(!texts.contains(english), qPrintable(texts.join(u'|')));
    QVERIFY2(texts.contains(chinese), qPrintable(texts.join(u'|')));
}

void TestQtTranslations::fileDialogReadsChinese()
{
    QFileDialog dialog(nullptr, QString(), QDir::tempPath(), QStringLiteral("图像 (*.jpg)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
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

void TestQtTranslations::dialogButtonsReadChinese()
{
    // The standard buttons of every Qt dialog the program shows.
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    QVERIFY2(!box.button(QDialogButtonBox::Ok)->text().contains(QStringLiteral("OK")),
             qPrintable(box.button(QDialogButtonBox::Ok)->text()));
}

int main(int argc, char **argv)
{
    Application app(argc, argv);
    TestQtTranslations test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qttranslations.moc"
