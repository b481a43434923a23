#include "queries/kehuxinxi.h"

#include "app/dayin1.h"
#include "platform/ado.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include <QGridLayout>
#include <QLabel>

namespace jxc {

kehuxinxi::kehuxinxi() : NeighbourWindow("kehuxinxi", QStringLiteral("客户详细信息"), false)
{
    const char *captions[] = {"简称：", "全称：",   "电话：", "联系人：",
                              "地址：", "开户行：", "账号：", "说明："};
    TextBox **boxes[] = {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6, &Text7, &Text8};
    const char *names[] = {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8"};
    auto *grid = new QGridLayout;
    for (int i = 0; i < 8; ++i) {
        *boxes[i] = named(new TextBox(this), names[i]);
        grid->addWidget(new QLabel(QString::fromUtf8(captions[i]), this), i, 0);
        grid->addWidget(*boxes[i], i, 1);
    }
    body()->addLayout(grid);
}

void kehuxinxi::Form_Load()
{
    dayin1 *main = Forms::ifLoaded<dayin1>();
    if (!main)
        return;
    Connection db;
    db.Open();
    Recordset rs = db.Query(QStringLiteral("select * from kehu where kehu = ? order by id limit 1"),
                            {main->DataCombo1->Text()});
    if (rs.Eof())
        return;
    const char *fields[] = {"kehu",  "quanming", "dianhua",  "lianxiren",
                            "dizhi", "yinhang",  "zhanghao", "shuoming"};
    TextBox *boxes[] = {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8};
    for (int i = 0; i < 8; ++i)
        boxes[i]->setText(rs.Text(QString::fromLatin1(fields[i])));
}

} // namespace jxc
