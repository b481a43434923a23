/*
 * Lays out the personnel window and turns each of its buttons into one database action. Three
 * section builders create the widgets and fill the member pointers, after which the constructor
 * sets the tab order and the connections. A click that changes data opens its own connection,
 * passes the typed texts to a function that does the work, refreshes the data controls whose lists
 * it affects, and catches any DataError for userDataError. The adding and deleting handlers empty
 * their boxes only when all of that went through, so a failed attempt can be corrected and
 * repeated.
 */
#include "maintenance/renyuanguanli.h"

#include "app/dayin1.h"
#include "common/liststatements.h"
#include "maintenance/staffrecords.h"
#include "maintenance/tebiechuli.h"
#include "maintenance/useraccounts.h"
#include "maintenance/userwindows.h"
#include "maintenance/yejiguanli.h"
#include "maintenance/yejitongji.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/datagrid.h"
#include "platform/msgbox.h"
#include "platform/namedcontrols.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace jxc {

namespace {

constexpr GridColumnSpec kNameColumn[] = {{u"name", u"姓名", 2000}};
constexpr GridColumnSpec kStaffColumn[] = {{u"yuangong1", u"姓 名", 2000}};

// A frame of one name box and its button.
QGroupBox *nameFrame(QWidget *parent, const QString &caption, const char *frameName, QWidget *box,
                     QPushButton *&button, const QString &buttonCaption, const char *buttonName)
{
    auto *frame = named(new QGroupBox(caption, parent), frameName);
    // The caller makes the box under another parent, because its kind differs (a TextBox for
    // Text10, a DataCombo for DataCombo1). From here the frame is its parent and owns it.
    box->setParent(frame);
    button = namedButton(frame, buttonName, buttonCaption);
    auto *row = new QHBoxLayout(frame);
    row->addWidget(new Label(QStringLiteral("姓名："), frame));
    row->addWidget(box, 1);
    row->addWidget(button);
    return frame;
}

// A frame of name and password boxes with its button; the password box is masked.
QGroupBox *credentialsFrame(QWidget *parent, const QString &caption, const char *frameName, TextBox *&name,
                            const char *nameBox, TextBox *&password, const char *passwordBox,
                            QPushButton *&button, const QString &buttonCaption, const char *buttonName)
{
    auto *frame = named(new QGroupBox(caption, parent), frameName);
    // The name box, password box and button are references to the caller's pointers, so the
    // window's members are set by these assignments.
    name = namedBox(frame, nameBox);
    password = namedBox(frame, passwordBox);
    password->setPasswordChar(true);
    button = namedButton(frame, buttonName, buttonCaption);
    auto *grid = new QGridLayout(frame);
    grid->addWidget(new Label(QStringLiteral("姓名："), frame), 0, 0);
    grid->addWidget(name, 0, 1);
    grid->addWidget(new Label(QStringLiteral("密码："), frame), 1, 0);
    grid->addWidget(password, 1, 1);
    // Spans both rows, so the one button stands centred beside the name and the password.
    grid->addWidget(button, 0, 2, 2, 1, Qt::AlignVCenter);
    grid->setColumnStretch(1, 1);
    return frame;
}

} // namespace

renyuanguanli::renyuanguanli()
{
    named(this, "renyuanguanli");
    setWindowTitle(QStringLiteral("人员管理"));

    // The user section, its lists and the staff section side by side.
    auto *sections = new QHBoxLayout(this);
    // The builders must run before the tab order and the connections below, which use the pointers
    // they fill.
    sections->addWidget(userSection(), 3);
    sections->addWidget(userLists(), 2);
    sections->addWidget(staffSection(), 2);

    // Each call starts from the widget the previous one ended on, which makes a single chain; a
    // widget put in between needs the call there split in two. The chain follows the frames and
    // not the numbers: from Command3 it goes to Text12 and Text11 of Frame3, and only then to
    // Text5 in Frame4.
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Command2);
    setTabOrder(Command2, Text3);
    setTabOrder(Text3, Text4);
    setTabOrder(Text4, Command3);
    setTabOrder(Command3, Text12);
    setTabOrder(Text12, Text11);
    setTabOrder(Text11, Command8);
    setTabOrder(Command8, Text5);
    setTabOrder(Text5, Text6);
    setTabOrder(Text6, Text7);
    setTabOrder(Text7, Text8);
    setTabOrder(Text8, Check1);
    setTabOrder(Check1, Command4);
    setTabOrder(Command4, Command1);
    setTabOrder(Command1, Text10);
    setTabOrder(Text10, Command6);
    setTabOrder(Command6, DataCombo1);
    setTabOrder(DataCombo1, Command5);
    setTabOrder(Command5, Text9);
    setTabOrder(Text9, Command7);
    setTabOrder(Command7, DataGrid2);
    setTabOrder(DataGrid2, Command9);
    setTabOrder(Command9, Command10);
    setTabOrder(Command10, Command11);

    connect(Command1, &QPushButton::clicked, this, &renyuanguanli::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &renyuanguanli::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &renyuanguanli::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &renyuanguanli::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &renyuanguanli::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &renyuanguanli::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &renyuanguanli::Command7_Click);
    connect(Command8, &QPushButton::clicked, this, &renyuanguanli::Command8_Click);
    connect(Command9, &QPushButton::clicked, this, &renyuanguanli::Command9_Click);
    connect(Command10, &QPushButton::clicked, this, &renyuanguanli::Command10_Click);
    connect(Command11, &QPushButton::clicked, this, &renyuanguanli::Command11_Click);

    resize(1040, 560);
}

QWidget *renyuanguanli::userSection()
{
    auto *section = new QWidget(this);
    Label1 = namedLabel(section, "Label1", QStringLiteral("（操作员权限只能操作“销售管理”里的功能）"));
    Frame1 = credentialsFrame(section, QStringLiteral("增加电脑操作员"), "Frame1", Text1, "Text1", Text2,
                              "Text2", Command2, QStringLiteral("确认增加"), "Command2");
    Frame2 = credentialsFrame(section, QStringLiteral("删除电脑操作员"), "Frame2", Text3, "Text3", Text4,
                              "Text4", Command3, QStringLiteral("确认删除"), "Command3");
    // The numbers run backwards here: Text12 is the name and Text11 the password. Command8_Click
    // passes them in that same order.
    Frame3 = credentialsFrame(section, QStringLiteral("删除管理员"), "Frame3", Text12, "Text12", Text11,
                              "Text11", Command8, QStringLiteral("确认删除"), "Command8");

    // Built by hand because it takes two pairs of name and password, the present one (Text5,
    // Text6) and the new one (Text7, Text8), which credentialsFrame cannot hold. Only the two
    // password boxes are masked.
    Frame4 = named(new QGroupBox(QStringLiteral("修改操作员密码"), section), "Frame4");
    Text5 = namedBox(Frame4, "Text5");
    Text6 = namedBox(Frame4, "Text6");
    Text7 = namedBox(Frame4, "Text7");
    Text8 = namedBox(Frame4, "Text8");
    Text6->setPasswordChar(true);
    Text8->setPasswordChar(true);
    Check1 = named(new QCheckBox(QStringLiteral("定为普通管理员"), Frame4), "Check1");
    Label2 = namedLabel(Frame4, "Label2", QStringLiteral("定为管理员（设定后此管理员权限能查看商品进货价）"));
    Label2->setWordWrap(true);
    Command4 = namedButton(Frame4, "Command4", QStringLiteral("确认修改"));
    auto *change = new QGridLayout(Frame4);
    change->addWidget(new Label(QStringLiteral("原姓名"), Frame4), 0, 0);
    change->addWidget(Text5, 0, 1);
    change->addWidget(new Label(QStringLiteral("密码："), Frame4), 0, 2);
    change->addWidget(Text6, 0, 3);
    change->addWidget(new Label(QStringLiteral("新姓名"), Frame4), 1, 0);
    change->addWidget(Text7, 1, 1);
    change->addWidget(new Label(QStringLiteral("密码："), Frame4), 1, 2);
    change->addWidget(Text8, 1, 3);
    change->addWidget(Check1, 2, 0, 1, 2);
    change->addWidget(Command4, 2, 3, Qt::AlignRight);
    change->addWidget(Label2, 3, 0, 1, 4);
    change->setColumnStretch(1, 1);
    change->setColumnStretch(3, 1);

    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Label1);
    layout->addWidget(Frame1);
    // Frame4 is placed above Frame3 on the screen, although the tab order visits Frame3 first.
    layout->addWidget(Frame2);
    layout->addWidget(Frame4);
    layout->addWidget(Frame3);
    layout->addStretch(1);
    return section;
}

QWidget *renyuanguanli::userLists()
{
    auto *lists = new QWidget(this);
    Frame5 = named(new QGroupBox(QStringLiteral("电脑操作员信息"), lists), "Frame5");
    // The data control belongs to the window and not to the frame that shows its rows. It gets its
    // statement here, and Form_Load does the first refresh.
    Adodc1 = namedDataControl(this, "Adodc1", operatorList());
    DataGrid1 = named(new DataGrid(Frame5), "DataGrid1");
    DataGrid1->setColumns(kNameColumn);
    DataGrid1->setDataSource(Adodc1);
    Command1 = namedButton(Frame5, "Command1", QStringLiteral("查看"));
    auto *operators = new QVBoxLayout(Frame5);
    operators->addWidget(DataGrid1, 1);
    operators->addWidget(Command1, 0, Qt::AlignRight);

    Frame6 = named(new QGroupBox(QStringLiteral("管理员信息"), lists), "Frame6");
    Adodc3 = namedDataControl(this, "Adodc3", administratorList());
    DataGrid3 = named(new DataGrid(Frame6), "DataGrid3");
    DataGrid3->setColumns(kNameColumn);
    DataGrid3->setDataSource(Adodc3);
    auto *administrators = new QVBoxLayout(Frame6);
    administrators->addWidget(DataGrid3, 1);

    auto *layout = new QVBoxLayout(lists);
    layout->setContentsMargins(0, 0, 0, 0);
    // Spare height is shared 3 to 2, so of 500 extra pixels the operators' frame would get about
    // 300 and the administrators' about 200.
    layout->addWidget(Frame5, 3);
    layout->addWidget(Frame6, 2);
    return lists;
}

QWidget *renyuanguanli::staffSection()
{
    auto *section = new QWidget(this);
    // The box has to exist before nameFrame is called, which takes it as a plain pointer; only the
    // button is handed back through a reference.
    Text10 = namedBox(section, "Text10");
    Frame7 = nameFrame(section, QStringLiteral("新增员工"), "Frame7", Text10, Command6,
                       QStringLiteral("确认增加"), "Command6");
    // Created ahead of the combo and the grid, since both are bound to it. One refresh of Adodc2
    // therefore serves the two of them.
    Adodc2 = namedDataControl(this, "Adodc2", staffRecords());
    DataCombo1 = namedCombo(section, "DataCombo1", Adodc2, QStringLiteral("yuangong1"));
    Frame8 = nameFrame(section, QStringLiteral("删除员工"), "Frame8", DataCombo1, Command5,
                       QStringLiteral("确认删除"), "Command5");
    Text9 = namedBox(section, "Text9");
    Frame9 = nameFrame(section, QStringLiteral("删除发货人"), "Frame9", Text9, Command7,
                       QStringLiteral("确认删除"), "Command7");

    Frame10 = named(new QGroupBox(QStringLiteral("员工名单"), section), "Frame10");
    Label3 = namedLabel(Frame10, "Label3", QStringLiteral("（以下员工将参加业绩考核）"));
    DataGrid2 = named(new DataGrid(Frame10), "DataGrid2");
    DataGrid2->setColumns(kStaffColumn);
    // This is the one grid of the window that can be edited. The table is named for it because a
    // rename is typed straight into the list, with no button or click handler in this class.
    DataGrid2->setUpdateTable(QStringLiteral("yuangong"));
    DataGrid2->setAllowUpdate(true);
    DataGrid2->setDataSource(Adodc2);
    auto *list = new QVBoxLayout(Frame10);
    list->addWidget(Label3);
    list->addWidget(DataGrid2, 1);

    Command9 = namedButton(section, "Command9", QStringLiteral("业绩查询"));
    Command10 = namedButton(section, "Command10", QStringLiteral("业绩管理"));
    Command11 = namedButton(section, "Command11", QStringLiteral("特别处理"));
    auto *openers = new QHBoxLayout;
    for (QPushButton *b : {Command9, Command10, Command11})
        openers->addWidget(b);

    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Frame7);
    layout->addWidget(Frame8);
    layout->addWidget(Frame9);
    layout->addWidget(Frame10, 1);
    layout->addLayout(openers);
    return section;
}

// Sets the staff statement anew before running it, and so renews the delete box and the editable
// list together. It catches nothing: a DataError goes to the calling handler, which reports it and
// keeps the typed text.
void renyuanguanli::refreshStaff()
{
    Adodc2->setRecordSource(staffRecords());
    Adodc2->Refresh();
}

void renyuanguanli::Form_Load()
{
    // The three refreshes share one try, so the first failure skips the rest: if Adodc3 throws,
    // Adodc2 is not refreshed, and one message is shown instead of up to three. The error stops
    // here and does not leave Form_Load.
    try {
        Adodc1->Refresh();
        Adodc3->Refresh();
        Adodc2->Refresh();
    } catch (const DataError &error) {
        userDataError(error);
    }
}

void renyuanguanli::Form_Unload(int &Cancel)
{
    // A nonzero Cancel refuses the unload, and hiding takes its place. The widgets live on with
    // whatever was typed or shown in them.
    Cancel = 1;
    hide();
}

void renyuanguanli::Command1_Click()
{
    // DataGrid1 alone decides for both grids, so they cannot get out of step: if it is hidden,
    // both are shown, otherwise both are hidden. The frames and this button stay, which leaves a
    // way to bring the lists back.
    const bool show = DataGrid1->isHidden();
    DataGrid1->setVisible(show);
    DataGrid3->setVisible(show);
}

void renyuanguanli::Command2_Click()
{
    try {
        Connection db;
        db.Open();
        // A false result means that the name or the password was empty. The handler then returns
        // before the refresh and the clearing, and what was typed stays for completion.
        if (!addOperator(db, Text1->text(), Text2->text())) {
            criticalNotice(QStringLiteral("用户姓名和密码不能为空！"));
            return;
        }
        Adodc1->Refresh();
    } catch (const DataError &error) {
        userDataError(error);
        return;
    }
    // Reached only when both the adding and the refresh went through.
    Text1->clear();
    Text2->clear();
}

void renyuanguanli::Command3_Click()
{
    try {
        Connection db;
        db.Open();
        deleteOperators(db, Text3->text(), Text4->text());
        // Success has no message of its own; the refreshed operator list shows the outcome.
        Adodc1->Refresh();
    } catch (const DataError &error) {
        userDataError(error);
        return;
    }
    Text3->clear();
    Text4->clear();
}

void renyuanguanli::Command4_Click()
{
    // Read once, so that the change itself and the later choice of lists to refresh rest on the
    // same answer.
    const bool promote = Check1->isChecked();
    UserChange result;
    try {
        Connection db;
        db.Open();
        result = changeOperator(db, Text5->text(), Text6->text(), Text7->text(), Text8->text(), promote);
    } catch (const DataError &error) {
        userDataError(error);
        return;
    }
    // A false return ends the handler with the boxes as typed and the lists untouched. NotFound
    // can still come past this point and is dealt with next.
    if (!sayUserChange(result, QStringLiteral("      密码不对,修改失败！   ")))
        return;
    if (result == UserChange::NotFound) {
        // No operator was changed, so there is nothing to refresh; all four boxes are emptied for
        // a new entry.
        for (TextBox *box : {Text5, Text6, Text7, Text8})
            box->clear();
        return;
    }
    // A second try, apart from the change: by now the result has been told, and an error here
    // concerns only the reading of the lists.
    try {
        Adodc1->Refresh();
        // The administrators' list is affected only by a promotion; a plain change of name or
        // password leaves it as it is.
        if (promote)
            Adodc3->Refresh();
    } catch (const DataError &error) {
        userDataError(error);
    }
}

void renyuanguanli::Command8_Click()
{
    try {
        Connection db;
        db.Open();
        deleteAdministrators(db, Text12->text(), Text11->text());
        // Only administrators were deleted, so the operators' list in Adodc1 needs no refresh.
        Adodc3->Refresh();
    } catch (const DataError &error) {
        userDataError(error);
        return;
    }
    Text12->clear();
    Text11->clear();
}

void renyuanguanli::Command6_Click()
{
    try {
        Connection db;
        db.Open();
        addStaffMember(db, Text10->text());
        // The new name has to appear in the delete box as well as in the list, and refreshStaff
        // covers both.
        refreshStaff();
    } catch (const DataError &error) {
        userDataError(error);
        return;
    }
    Text10->clear();
}

void renyuanguanli::Command5_Click()
{
    try {
        Connection db;
        db.Open();
        // Takes the text of the combo, not a row of the list, so the name is read before
        // refreshStaff renews the rows behind it.
        deleteStaffMembers(db, DataCombo1->Text());
        refreshStaff();
    } catch (const DataError &error) {
        userDataError(error);
        return;
    }
    // Emptied after the refresh, so the deleted name does not stay in the box ready for another
    // click.
    DataCombo1->setText(QString());
}

void renyuanguanli::Command7_Click()
{
    try {
        Connection db;
        db.Open();
        deleteShippers(db, Text9->text());
        // The main window's shipper box offers the rest at once.
        if (dayin1 *main = Forms::ifLoaded<dayin1>()) {
            // This window has no list of shippers, so the only one to renew is the main window's,
            // and only if that window is loaded. It happens inside the try, so a failed refresh is
            // reported here and Text9 keeps its text.
            main->Adodc6->setRecordSource(lists::shippers());
            main->Adodc6->Refresh();
        }
    } catch (const DataError &error) {
        userDataError(error);
        return;
    }
    Text9->clear();
}

void renyuanguanli::Command9_Click()
{
    // This opener and the two below only show another window modally. They refresh nothing
    // afterwards, so the lists here stand as they were before.
    Forms::get<yejitongji>().ShowModal();
}

void renyuanguanli::Command10_Click()
{
    Forms::get<yejiguanli>().ShowModal();
}

void renyuanguanli::Command11_Click()
{
    Forms::get<tebiechuli>().ShowModal();
}

} // namespace jxc
