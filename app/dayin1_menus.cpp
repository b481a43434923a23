// What the main window opens: the rights-guarded windows, the menus and the query menus, the
// customer buttons, and the customer's last purchase.
#include "app/dayin1.h"

#include "app/bangzhu.h"
#include "app/bianjian.h"
#include "app/dianhuaben.h"
#include "common/dateperiod.h"
#include "common/documentlineentry.h"
#include "common/documentnumber.h"
#include "common/module1.h"
#include "inventory/kucunguanli.h"
#include "inventory/xiaoshoujia.h"
#include "inventory/xiugaixinxi.h"
#include "maintenance/beifen.h"
#include "maintenance/huifu.h"
#include "maintenance/shezhi.h"
#include "maintenance/shuoming.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/msgbox.h"
#include "platform/process.h"
#include "platform/settings.h"
#include "platform/waitcursor.h"
#include "printing/budayin.h"
#include "printing/dayin7.h"
#include "printing/dayin8.h"
#include "printing/yingyong.h"
#include "purchasing/jinhuo.h"
#include "queries/chaxun2.h"
#include "queries/kehuA.h"
#include "queries/kehuxinxi.h"
#include "queries/kehuzhangdan.h"
#include "queries/qiankuan.h"
#include "queries/shoukuanchaxun.h"
#include "returns/baojiadan.h"
#include "returns/tuihuo.h"

#include <QAction>
#include <QProcess>
#include <QPushButton>
#include <QTextEdit>

namespace jxc {

namespace {

bool refusedWithoutRights()
{
    // True means refused, and the user has then been told, so callers simply return.
    if (ManagerCheck())
        return false;
    MsgBox(QStringLiteral("权限不够  无法打开"));
    return true;
}

// A window of T already on screen comes to the front; true when it was.
template <class T> bool broughtForward()
{
    // ifLoaded gives null for a window that is not loaded. A loaded but hidden window also counts
    // as not open, and the caller then goes on to prepare and show it.
    T *open = Forms::ifLoaded<T>();
    if (!open || !open->isVisible())
        return false;
    open->Show();
    return true;
}

// A list is a function that builds its statement when the list is needed, together with the column
// the combo shows. The column must match the name the statement selects.
struct ListStatement
{
    QString (*sql)();
    const char *field;
};

template <const char *Text> QString plain()
{
    // A string literal cannot be a template argument, so the statements below are named arrays.
    // Each one yields its own function without parameters, which fits the sql pointer.
    return QString::fromLatin1(Text);
}

// The dates, months and years offered, highest first: a seek of the date index per value.
template <int N, const char *Alias> QString salesPeriods()
{
    // N is 0 for the lists of days, 7 for months and 4 for years; the alias names the resulting
    // column.
    return distinctPeriodsDescending(QStringLiteral("songhuodan"), N, QString::fromLatin1(Alias));
}

constexpr char kCustomersSql[] = "select distinct kehu from songhuodan order by  kehu";
constexpr char kProductsSql[] = "select distinct pinming from songhuodan order by  pinming";
constexpr char kShippersSql[] = "select distinct fahuoren from songhuodan order by  fahuoren";
constexpr char kPayeesSql[] = "select distinct shoukuanren from xianjin order by  shoukuanren";
constexpr char kNumbersSql[] = "select distinct bianhao  from songhuodan order by  bianhao DESC";
constexpr char kShijian[] = "shijian";
constexpr char kYe[] = "ye";
constexpr char kNian[] = "nian";

QString receiptDays()
{
    // Receipt dates come from xianjin and not from the sales table, so the days offered are those
    // of that ledger.
    return distinctPeriodsDescending(QStringLiteral("xianjin"), 0, QStringLiteral("shijian"));
}

// Entries may run the same query under different aliases: kYears and kYearsAll both list the years
// of sales, one as nian and the other as ye, and the field follows the alias.
const ListStatement kCustomers{plain<kCustomersSql>, "kehu"};
const ListStatement kProducts{plain<kProductsSql>, "pinming"};
const ListStatement kShippers{plain<kShippersSql>, "fahuoren"};
const ListStatement kPayees{plain<kPayeesSql>, "shoukuanren"};
const ListStatement kNumbers{plain<kNumbersSql>, "bianhao"};
const ListStatement kDays{salesPeriods<0, kShijian>, "shijian"};
const ListStatement kDaysAll{salesPeriods<0, kShijian>, "shijian"};
const ListStatement kMonths{salesPeriods<7, kYe>, "ye"};
const ListStatement kYears{salesPeriods<4, kNian>, "nian"};
const ListStatement kYearsAll{salesPeriods<4, kYe>, "ye"};
const ListStatement kYearsCustomers{salesPeriods<4, kNian>, "nian"};
const ListStatement kReceiptDays{receiptDays, "shijian"};

// One menu item. A null list hides its combo, and a null prompt leaves the caption alone, as for
// code 35, which asks for nothing but a document number. The modal flag is read for the receipts
// window alone; chaxun2 is shown modal in any case.
struct QueryItem
{
    int code;
    bool receipts; // shoukuanchaxun, else chaxun2
    const char16_t *prompt1;
    const char16_t *prompt2;
    const char16_t *title;
    const ListStatement *list1;
    const ListStatement *list2;
    bool modal;
};

// The query family: what each item of the menu "查询" prepares before it shows its window.
const QueryItem kQueries[] = {
    {11, false, u"输入日期：", nullptr, u"按日查询", &kDaysAll, nullptr, true},
    {12, false, u"请输入 年-月：", nullptr, u"按月查询", &kMonths, nullptr, true},
    {13, false, u"请输入 年：", nullptr, u"按年查询", &kYearsAll, nullptr, true},
    {21, false, u"选择商品名称：", u"选择日期：", u"商品按日期查询", &kProducts, &kDays, true},
    {22, false, u"选择商品名称：", u"选择日期：", u"商品按月份查询", &kProducts, &kMonths, true},
    {23, false, u"选择商品名称：", u"选择日期：", u"商品按年份查询", &kProducts, &kYears, true},
    {31, false, u"选择客户名称：", u"选择日期：", u"客户按日查询", &kCustomers, &kDays, true},
    {32, false, u"选择客户名称：", u"选择日期：", u"客户按月份查询", &kCustomers, &kMonths, true},
    {33, false, u"选择客户名称：", u"选择日期：", u"客户按年份查询", &kCustomers, &kYearsCustomers, true},
    {34, false, u"选择客户名称：", u"选择单据编号：", u"客户按单据编号查询", &kCustomers, &kNumbers, true},
    {35, false, nullptr, u"选择单据单号：", u"按单据单号查询", nullptr, &kNumbers, true},
    {41, false, u"选择发货人名：", u"选择日期：", u"发货人按日查询", &kShippers, &kDays, true},
    {42, false, u"选择发货人姓名：", u"选择日期：", u"发货人按月份查询", &kShippers, &kMonths, true},
    {43, false, u"选择发货人姓名：", u"选择日期：", u"发货人按年份查询", &kShippers, &kYears, true},
    {51, true, u"选择收款人名：", u"选择日期：", u"收款人按日查询", &kPayees, &kReceiptDays, true},
    {52, true, u"选择收款人姓名：", u"选择月份期：", u"收款人按月份查询", &kPayees, &kMonths, true},
    {53, true, u"选择收款人姓名：", u"选择月份期：", u"收款人按年份查询", &kPayees, &kYears, false},
};

// Fills one criterion list of a query window, or hides it when the query has none.
void prepareList(Label *prompt, const char16_t *promptText, DataCombo *combo, Adodc *control,
                 const ListStatement *list)
{
    // Without a list there is nothing to query, so the data control is left untouched.
    if (!list) {
        combo->hide();
        return;
    }
    if (promptText)
        prompt->setText(QString::fromUtf16(promptText));
    // The source is set and read before the list field is named, since that column belongs to the
    // new statement.
    control->setRecordSource(list->sql());
    control->Refresh();
    combo->setListField(QString::fromLatin1(list->field));
}

// The two query windows are handled by one template because they use the same control names; a
// window passed here must have all of them.
template <class W> void prepareQueryWindow(W &w, const QueryItem &item)
{
    w.Label5->setText(QString::fromUtf16(item.title));
    prepareList(w.Label2, item.prompt1, w.DataCombo1, w.Adodc2, item.list1);
    prepareList(w.Label6, item.prompt2, w.DataCombo2, w.Adodc3, item.list2);
}

} // namespace

void dayin1::wireMenus()
{
    // The second parameter serves only to deduce the window type, so the null pointers passed
    // below are never followed. The window is fetched inside the handler, at the click and not
    // while the menus are wired.
    const auto beside = [this]<class T>(QAction *action, T *) {
        connect(action, &QAction::triggered, this, [] { Forms::get<T>().Show(); });
    };
    beside(bf, static_cast<beifen *>(nullptr));
    beside(hf, static_cast<huifu *>(nullptr));
    beside(biaoge, static_cast<shezhi *>(nullptr));
    beside(shuo, static_cast<shuoming *>(nullptr));
    beside(qiankuanbiao, static_cast<qiankuan *>(nullptr));
    beside(kehuzhangdan0, static_cast<kehuzhangdan *>(nullptr));
    beside(buda, static_cast<budayin *>(nullptr));
    beside(xiaoshou, static_cast<yingyong *>(nullptr));
    beside(xinjian, static_cast<dayin7 *>(nullptr));
    beside(bangong, static_cast<dayin8 *>(nullptr));
    beside(bang, static_cast<bangzhu *>(nullptr));
    beside(bianjia, static_cast<bianjian *>(nullptr));
    connect(dianhuab, &QAction::triggered, this, [] { Forms::get<dianhuaben>().ShowModal(); });
    connect(baojia, &QAction::triggered, this, [] { Forms::get<baojiadan>().ShowModal(); });
    connect(tui, &QAction::triggered, this, [] { Forms::get<tuihuo>().ShowModal(); });
    connect(jisuanqi, &QAction::triggered, this, &dayin1::jisuanqi_Click);

    // Each code here must have its row in kQueries; queryItem_Click ignores a code it does not
    // find.
    const std::pair<QAction *, int> queries[] = {
        {anri, 11},     {anyue, 12},     {annian, 13},   {spanri, 21},   {spanyue, 22},  {spannian, 23},
        {khanri, 31},   {khanyue, 32},   {khannian, 33}, {danjuhao, 34}, {bianhao, 35},  {fhranri, 41},
        {fhranyue, 42}, {fhrannian, 43}, {skranri, 51},  {skranye, 52},  {skrannian, 53}};
    // The handler keeps its own copy of the code, as the loop variable is gone by the time the
    // menu is used.
    for (const auto &[action, code] : queries)
        connect(action, &QAction::triggered, this, [this, code = code] { queryItem_Click(code); });

    Label24->Click = [this] { Label24_Click(); };
    Picture1->Click = [this] { Picture1_Click(); };
    Label26->Click = [this] { Label26_Click(); };
    Picture3->Click = [this] { Picture3_Click(); };
    Label36->DblClick = [this] { Label36_DblClick(); };
    Label31->DblClick = [this] { Label31_DblClick(); };
    Label9->Click = [this] { Label9_Click(); };
    connect(Command7, &QPushButton::clicked, this, &dayin1::Command7_Click);
    connect(Command9, &QPushButton::clicked, this, &dayin1::Command9_Click);
}

void dayin1::documentDiscarded()
{
    // The first test matters after a payment: the ids are already forgotten, so emptying the
    // staging table does not reset the window and thereby disable the print buttons of the sale
    // just paid. A document that still has some of its lines is left alone as well.
    if (!m_staged.isEmpty() && stagedIdsLeft().isEmpty())
        resetDocument();
}

void dayin1::databaseReplaced()
{
    // Every document this window names was in the replaced file: the lines staged there and the
    // sale just paid, whose number the restored file may give to the next sale. They are
    // forgotten before anything is read, so that a read that fails leaves none of them to pay
    // or to print.
    m_staged.clear();
    Module1::PrintDocNumber.clear();
    Module1::PrintCustomer.clear();
    Module1::PrintIssuer.clear();
    Command11->setEnabled(false);
    Command2->setEnabled(false);
    // Label9_Click is a toggle, so it is called only while the last purchase is showing; otherwise
    // it would open it.
    if (LastSaleOpen != 0)
        Label9_Click();
    // The ids are gone by now, so this deletes nothing in the new file; it empties the boxes and
    // reads the grid again.
    resetDocument();
    // Adodc1 is missing from the list because resetDocument has just refreshed it. The others run
    // their present statements again on the new file.
    for (Adodc *a : {Adodc2, Adodc3, Adodc4, Adodc5, Adodc6, Adodc7, Adodc8, Adodc9, Adodc10, Adodc11})
        a->Refresh();
    Connection db;
    db.Open();
    // The next number is worked out from the count of numbers used in the restored file, in place
    // of the one shown for the old file.
    Text9->setText(DocumentNumber(Module1::DocumentNumberPrefix, countUsedNumbers(db)));
}

void dayin1::clearStagingForOpener()
{
    Connection db;
    db.Open();
    // This is not limited to the ids of this window, so an open sale loses its lines too;
    // documentDiscarded is what then resets the document. Callers must therefore first make sure
    // that the window they open is not already in use.
    discardStaging(db, StagingTables::LinesAndAnalysis);
}

void dayin1::Label24_Click()
{
    if (refusedWithoutRights())
        return;
    // An open purchasing window keeps its slip: it only comes to the front.
    if (!broughtForward<jinhuo>()) {
        // Staging is emptied before the window is fetched, so it starts without lines left by
        // others.
        clearStagingForOpener();
        Forms::get<jinhuo>().Show();
    }
    // The focus is set on both paths, for a new window and for one brought forward.
    Forms::get<jinhuo>().Text8->setFocus();
}

void dayin1::Picture1_Click()
{
    // The rights are tested first, so without them an open window is not even brought forward. If
    // one is on screen, its slip and the staged lines stay.
    if (refusedWithoutRights() || broughtForward<jinhuo>())
        return;
    // ShowModal holds this handler until the window closes, so the clearing has to come before it.
    clearStagingForOpener();
    Forms::get<jinhuo>().ShowModal();
}

void dayin1::Label26_Click()
{
    // The same guard as for purchasing: nothing staged is discarded when the user lacks the rights
    // or the stock window is already on screen.
    if (refusedWithoutRights() || broughtForward<kucunguanli>())
        return;
    clearStagingForOpener();
    Forms::get<kucunguanli>().Show();
}

void dayin1::Picture3_Click()
{
    if (refusedWithoutRights() || broughtForward<kucunguanli>())
        return;
    // Differs from Label26_Click in that the stock window is shown modal here.
    clearStagingForOpener();
    Forms::get<kucunguanli>().ShowModal();
}

void dayin1::Label36_DblClick()
{
    if (refusedWithoutRights())
        return;
    // No staging is cleared here, so an open sale keeps its lines while the price window is used.
    Forms::get<xiaoshoujia>().Show();
}

void dayin1::Command7_Click()
{
    Forms::get<kehuA>().Show();
}

void dayin1::Command9_Click()
{
    if (DataCombo1->Text().isEmpty()) {
        MsgBox(QStringLiteral("  请选择客户名称。"));
        return;
    }
    Forms::get<kehuxinxi>().ShowModal();
}

void dayin1::Label31_DblClick()
{
    Forms::get<xiugaixinxi>().Show();
}

void dayin1::jisuanqi_Click()
{
    // Splitting honours double quotes, so a program path containing spaces stays whole when
    // quoted: "C:\My Tools\calc.exe" -s gives the program and one argument.
    const QStringList command = QProcess::splitCommand(settings::calculatorCommand());
    // The empty test must come first, because first() needs at least one element. An empty setting
    // and a failed start end in the same notice, which shows the command as configured.
    if (command.isEmpty() || !startProgram(command.first(), command.mid(1)))
        MsgBox(QStringLiteral("无法启动计算器：") + settings::calculatorCommand() +
                   QStringLiteral("\n请在 jxcdesk.ini 的 [tools] calculator 中设置计算器程序。"),
               vbExclamation, QStringLiteral("提示"));
}

void dayin1::queryItem_Click(int code)
{
    const QueryItem *item = nullptr;
    for (const QueryItem &q : kQueries)
        if (q.code == code)
            item = &q;
    // An unknown code leaves before QueryType is changed.
    if (!item)
        return;
    // Set before either window is fetched, so the code is already in place while the window loads.
    Module1::QueryType = code;
    if (!item->receipts) {
        // The pointer is declared outside the block so that the wait cursor ends with the block.
        // ShowModal returns only when the window closes, and the cursor would otherwise stay for
        // all that time.
        chaxun2 *w = nullptr;
        {
            // Its lists of months and years read the whole ledger's dates.
            const WaitCursor wait;
            w = &Forms::get<chaxun2>();
            prepareQueryWindow(*w, *item);
            w->Label3->setText(QStringLiteral("合计金额："));
        }
        w->ShowModal();
        return;
    }
    // A window open beside the main window cannot become modal: it is closed and opened anew.
    if (item->modal) {
        // Code 53 is the one item shown beside the main window. Choosing 51 while it is open
        // unloads that window, and the get below supplies one that can be shown modal.
        if (shoukuanchaxun *open = Forms::ifLoaded<shoukuanchaxun>(); open && !open->isShownModal())
            open->Unload();
    }
    shoukuanchaxun &w = Forms::get<shoukuanchaxun>();
    // The window keeps its own code because it can stay open beside this one: running query 11
    // meanwhile changes QueryType to 11, while kind remains 53.
    w.kind = code;
    prepareQueryWindow(w, *item);
    if (item->modal)
        w.ShowModal();
    else
        w.Show();
}

void dayin1::Label9_Click()
{
    // LastSaleOpen holds the open state between clicks, and databaseReplaced reads it to decide
    // whether a click is needed to close the box. The product code and the customer select whose
    // last purchase is shown.
    toggleRecentDeal(Label9, Text20, LastSaleOpen, QStringLiteral("销售单价"), Text1->text(),
                     DataCombo1->Text());
}

} // namespace jxc
