#!/usr/bin/env bash
# Runs scripts/check-idioms.sh over sample files in a folder of their own: each older form is
# reported once, on the line marked "// <- old form", and nothing else is; then over this tree,
# which passes. The samples are read outside git, then as a git tree with one file not added.
# Usage: scripts/check-idioms-selftest.sh
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts" "$work/app" "$work/platform" "$work/queries"
cp scripts/check-idioms.sh "$work/scripts/"

# --- The older forms, one to a file.
cat >"$work/queries/buttons.cpp" <<'EOF'
void f(QWidget *w)
{
    auto *b = named(new QPushButton(QStringLiteral("确定"), w), "Command1"); // <- old form
    b->setAutoDefault(false); // <- old form
}
EOF
cat >"$work/queries/labels.cpp" <<'EOF'
Label *f(QWidget *w)
{
    auto *l = named(new Label(QStringLiteral("名称"), w), "Label1"); // <- old form
    auto *t = named(new TextBox(w), "Text1"); // <- old form
    return l;
}
EOF
cat >"$work/queries/datacontrol.cpp" <<'EOF'
void f(QWidget *w)
{
    Adodc1 = named(new Adodc(w), "Adodc1"); // <- old form
    Adodc1->setRecordSource(QStringLiteral("select * from spfl"));
}
EOF
cat >"$work/queries/datacombo.cpp" <<'EOF'
void f(QWidget *w)
{
    DataCombo1 = named(new DataCombo(w), // <- old form
                       "DataCombo1");
    DataCombo1->setRowSource(Adodc1);
    DataCombo1->setListField(QStringLiteral("kehu"));
}
EOF
cat >"$work/queries/datalist.cpp" <<'EOF'
void f(QWidget *w)
{
    DataList1 = named(new jxc::DataList(w), "DataList1"); // <- old form
    DataList1->setRowSource(Adodc1);
    DataList1->setListField(QStringLiteral("pinming"));
}
EOF
cat >"$work/queries/heading.cpp" <<'EOF'
void f(QWidget *w)
{
    auto *heading = named(new QLabel(QStringLiteral("销售客户详细信息"), w), "heading"); // <- old form
    setCaptionFont(heading, 16);
    heading->setAlignment(Qt::AlignCenter);
}
EOF
cat >"$work/queries/heading2.cpp" <<'EOF'
void f(QWidget *w)
{
    Label7 = namedLabel(w, "Label7", QStringLiteral("删 除 商 品")); // <- old form
    Label7->setAlignment(Qt::AlignCenter);
    setCaptionFont(Label7, 18, CaptionWeight::Bold);
}
EOF
cat >"$work/queries/menus.cpp" <<'EOF'
void f(QMenuBar *bar)
{
    named(bar->addMenu(QStringLiteral("查询")), "mnuQuery"); // <- old form
}
EOF
cat >"$work/queries/critical.cpp" <<'EOF'
void f()
{
    MsgBox(QStringLiteral("请输入数量"), vbCritical, QStringLiteral("提示")); // <- old form
}
EOF
cat >"$work/queries/critical2.cpp" <<'EOF'
void f(const QString &name)
{
    MsgBox(QStringLiteral("没有%1").arg(name), vbCritical + vbOKOnly, u"提示"_s); // <- old form
}
EOF
cat >"$work/queries/critical3.cpp" <<'EOF'
void f(QWidget *w)
{
    QMessageBox::critical(w, QStringLiteral("提示"), QStringLiteral("出错")); // <- old form
}
EOF
cat >"$work/queries/critical4.cpp" <<'EOF'
namespace {
const QString kTitle = QStringLiteral("提示");
}
void f(QWidget *w)
{
    MsgBox(QStringLiteral("没有数据"), vbCritical, QStringLiteral("提示"), this); // <- old form
    MsgBox(QStringLiteral("出错"), vbCritical, kTitle); // <- old form
    MsgBox (QStringLiteral("不能保存"), // <- old form
            jxc::vbOKOnly | jxc::vbCritical,
            QString("提示"), w);
    MsgBox(QStringLiteral("出错"), int(vbCritical), tr("提示")); // <- old form
    QMessageBox box(QMessageBox::Critical, kTitle, QStringLiteral("出错")); // <- old form
}
EOF
cat >"$work/queries/money4.cpp" <<'EOF'
#define MONEY "####0.00"
void f(double sum)
{
    Text1->setText(Format(sum, MONEY)); // <- old form
    Text2->setText(QString::number(sum, 'f', 2)); // <- old form
    Text3->setText(QStringLiteral("%1").arg(sum, 0, 'f', 2)); // <- old form
    Text4->setText(QString::asprintf("%.2f", sum)); // <- old form
}
EOF
cat >"$work/queries/font4.cpp" <<'EOF'
void f(QLabel *label)
{
    QFont f = label->font(); // <- old form
    f.setWeight(QFont::Bold);
    f.setPointSizeF(14.5);
    label->setFont(f);
    Label2->setFont(QFont(windowFontFamily(), 12, QFont::Bold)); // <- old form
}
EOF
cat >"$work/queries/named2.cpp" <<'EOF'
void f(QWidget *w)
{
    auto *b = new QPushButton(QStringLiteral("确定"), w); // <- old form
    b->setObjectName(QStringLiteral("Command1"));
    Label3 = new Label(QStringLiteral("客户"), w); // <- old form
    named(Label3, "Label3");
    Text5 = new TextBox(w); // <- old form
    named(Text5, "Text5");
}
EOF
cat >"$work/queries/money.cpp" <<'EOF'
void f(double sum)
{
    Text1->setText(Format(sum, u"####0.00")); // <- old form
}
EOF
cat >"$work/queries/money2.cpp" <<'EOF'
void f(double sum)
{
    Text1->setText(Format(Val(Text2->text()) + sum, QStringLiteral("####0.00"))); // <- old form
}
EOF
cat >"$work/queries/money3.cpp" <<'EOF'
namespace {
const QString kOneStaffFormat = QStringLiteral("####0.00");
const QString kTotalFormat = QStringLiteral("###0.00");
}
void f(double sum)
{
    Text1->setText(Format(sum, kOneStaffFormat)); // <- old form
    Text2->setText(Format(sum, kTotalFormat));
}
EOF
cat >"$work/queries/font.cpp" <<'EOF'
void f(QLabel *label)
{
    QFont font = label->font(); // <- old form
    font.setPointSize(12);
    font.setBold(true);
    label->setFont(font);
}
EOF
cat >"$work/queries/font2.cpp" <<'EOF'
void f(QLabel *label)
{
    QFont f(label->font()); // <- old form
    f.setBold(true);
    f.setPointSize(16);
    label->setFont(f);
}
EOF
cat >"$work/queries/font3.cpp" <<'EOF'
void f()
{
    auto f = ui->Label1->font(); // <- old form
    f.setPointSize(9);
    ui->Label1->setFont(f);
}
EOF
cat >"$work/queries/levelone.cpp" <<'EOF'
void f(const QString &entry)
{
    if (const auto code = levelOneCode(db, entry)) { // <- old form
        // The same code again changes no text.
        if (Text4->text() == *code)
            Text4_Change();
    }
}
EOF
cat >"$work/queries/plainnumber.cpp" <<'EOF'
QString plainNumber(double value) // <- old form
{
    return QString::number(value);
}
EOF
cat >"$work/queries/copydialogs.cpp" <<'EOF'
void w::Command1_Click()
{
    const CopyDialogs dialogs = copyDialogsFor(this); // <- old form
    copyFileTo(a, b, dialogs);
}
EOF
cat >"$work/app/newwindow.cpp" <<'EOF'
void f(QWidget *w)
{
    auto *b = named(new QPushButton(QStringLiteral("关闭"), w), "Command9"); // <- old form
}
EOF

# --- Not older forms: comments and strings naming one, the look-alikes that differ, and the
# shared form's own file.
cat >"$work/queries/named.cpp" <<'EOF'
// Once written as named(new QPushButton(caption, parent), name) and named(new Adodc(this), "A").
/* MsgBox(text, vbCritical, QStringLiteral("提示")) and Format(x, u"####0.00") were the forms;
   QFont f = label->font(); f.setPointSize(12); label->setFont(f); too. */
void f(QWidget *w, bool failed, double sum)
{
    const QString help = QStringLiteral("named(new DataCombo(w), \"x\") and QMessageBox::critical(");
    const QString raw = QStringLiteral(R"(Format(sum, u"####0.00") named(new DataList(w), "y"))");
    const char quote = '"';
    const QString what = QStringLiteral("named(new TextBox(w), \"Text1\")"); // a "string" "named(new Label("
    MsgBox(QStringLiteral("数据库出错"), failed ? vbCritical : vbInformation, QStringLiteral("提示"));
    MsgBox(QStringLiteral("出错"), vbCritical, QStringLiteral("错误"));
    MsgBox(QStringLiteral("Format(x, u\"####0.00\")"), vbCritical);
    Text1->setText(Format(sum, u"###0.00"));
    Text2->setText(moneyText(sum));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label22 = namedLabel(w, "Label22", QString());
    Label22->setAlignment(Qt::AlignCenter);
    setCaptionFont(Label22, 12, CaptionWeight::AsIs);
    Adodc1 = namedDataControl(w, "Adodc1", lists::customers());
    DataCombo1 = namedCombo(w, "DataCombo1", Adodc1, QStringLiteral("kehu"));
    criticalNotice(QStringLiteral("请输入数量"));
    criticalNotice(QStringLiteral("请输入数量"), w);
    MsgBox(QStringLiteral("出错"), vbCritical, QStringLiteral("复制文件出错"), w);
    auto *hidden = new Label(QStringLiteral("商品首号"), w); // a label without a name
    hidden->hide();
    Text3->setText(QString::number(sum, 'f', 4));
    Label5->setFont(Label1->font());
}
EOF
cat >"$work/platform/forms.cpp" <<'EOF'
// A window's own call of copyDialogsFor(this) once ran its copy outside any hold.
void Form::runLongAction(const std::function<void(const CopyDialogs &dialogs)> &action)
{
    action(copyDialogsFor(this));
}
EOF
cat >"$work/platform/namedcontrols.cpp" <<'EOF'
QPushButton *namedButton(QWidget *parent, const char *name, const QString &caption)
{
    return named(new QPushButton(caption, parent), name);
}
EOF

expected=$(cd "$work" && grep -rn '// <- old form$' app platform queries | cut -d: -f1,2 | sort)
check() {
  local what=$1 got
  got=$(cd "$work" && { scripts/check-idioms.sh || true; } | cut -d: -f1,2 | sort)
  if [[ "$got" != "$expected" ]]; then
    echo "check-idioms self-test, $what: reported lines differ from the marked ones" >&2
    diff <(echo "$expected") <(echo "$got") >&2 || true
    exit 1
  fi
}

# A folder outside git: every file found is read.
GIT_CEILING_DIRECTORIES=$(dirname "$work") check "outside git"

# In git: a file not yet added is read too, one deleted but not yet committed is gone.
(cd "$work" && git -c init.defaultBranch=main init -q && git add app platform queries &&
  git reset -q -- app/newwindow.cpp && echo 'void g();' >queries/gone.cpp &&
  git add queries/gone.cpp && rm queries/gone.cpp)
check "in git"

if (cd "$work" && scripts/check-idioms.sh >/dev/null); then
  echo "check-idioms self-test: an older form did not fail the check" >&2
  exit 1
fi

# This tree is written in the shared forms.
scripts/check-idioms.sh
echo "check-idioms self-test passed"
