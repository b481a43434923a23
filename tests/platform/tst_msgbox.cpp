/*
 * Opens a real message box under titles of different length and checks the caption it shows and
 * the width it takes. MsgBox blocks until it is answered, so a timer set beforehand reads the box
 * from inside that wait and clicks OK, and the comparisons follow once the call returns.
 */
#include "platform/application.h"
#include "platform/msgbox.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

// A real box, as a person sees it.
class tst_msgbox : public QObject
{
    Q_OBJECT

private slots:
    void aShortBoxShowsItsTitleWhole_data();
    void aShortBoxShowsItsTitleWhole();
};

void tst_msgbox::aShortBoxShowsItsTitleWhole_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");
    QTest::newRow("without title") << QString() << u"jxcdesk"_s;
    QTest::newRow("two characters") << u"提示"_s << u"提示"_s;
    QTest::newRow("a window's caption") << u"修改超级用户密码"_s << u"修改超级用户密码"_s;
}

void tst_msgbox::aShortBoxShowsItsTitleWhole()
{
    QFETCH(QString, title);
    QFETCH(QString, shown);
    QString seenTitle;
    int width = 0;
    int titleWidth = 0;
    // The zero timer waits for an event loop, which here is the box's own; set after MsgBox it
    // would come too late to answer.
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seenTitle = box->windowTitle();
        width = box->width();
        titleWidth = box->fontMetrics().horizontalAdvance(seenTitle);
        if (auto *ok = box->findChild<QAbstractButton *>(u"vbOK"_s))
            ok->click();
    });
    QCOMPARE(MsgBox(u"好"_s, vbOKOnly, title), int(vbOK));
    QCOMPARE(seenTitle, shown);
    // A title bar's icon and three buttons stand beside the title.
    QVERIFY2(width >= titleWidth + 120,
             qPrintable(u"%1 px for a title of %2 px"_s.arg(width).arg(titleWidth)));
}

int main(int argc, char **argv)
{
    // Must exist before a widget is made.
    Application app(argc, argv);
    tst_msgbox test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_msgbox.moc"
