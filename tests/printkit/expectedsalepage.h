#pragma once

#include <QString>
#include <QStringList>

namespace jxc::test {

/// What a first print and a reprint of the same two lines print differently on the page.
struct SalePageTexts
{
    QString title;  ///< the document title (1200 twips wide on the fixed metric)
    QString number; ///< the document number
    QString date;
    QString issuer; ///< the issuer's line: its label and the name
    int footer2X;   ///< where footer line 2 follows the issuer's line
};

/// The recorded page of format "1" of a document to 张三 with the two lines 铅笔 (10 支 at 1.25,
/// "急") and 橡皮 (5 块 at 1.45), under the letterhead 广 州 进 销 存 / 地址：天河路1号 /
/// 电话：020-1234, the footers "  货物当面点清  " and " 谢谢惠顾 " and the cell text 1.250.
/// "单 位" (500 wide at 10 points) keeps 50 clear of the column line after it at 9.5.
inline QStringList twoLineSalePage(const SalePageTexts &t)
{
    using namespace Qt::Literals::StringLiterals;
    return {
        u"text 4772 100 16 bold 广 州 进 销 存"_s,
        u"text 4450 500 10 bold 地址：天河路1号"_s,
        u"text 4450 700 10 bold 电话：020-1234"_s,
        u"text 5350 900 15 bold "_s + t.title,
        u"text 9200 1000 10 bold 编号: "_s + t.number,
        u"text 700 1200 11 bold 客户名称: 张三"_s,
        u"text 9200 1200 10 bold 日期: "_s + t.date,
        u"line 700 1450 11200 1450"_s,
        u"text 900 1550 10 bold 商品编号"_s,
        u"text 3000 1550 10 bold 品 名 及 规 格"_s,
        u"text 5455 1550 9.5 bold 单 位"_s,
        u"text 6200 1550 10 bold 数 量"_s,
        u"text 7150 1550 10 bold 单 价"_s,
        u"text 8200 1550 10 bold 金 额"_s,
        u"text 9600 1550 10 bold 备 注"_s,
        u"text 800 1850 10 bold 10010001"_s,
        u"text 2100 1850 10 bold 铅笔"_s,
        u"text 5500 1850 10 bold 支"_s,
        u"text 6100 1850 10 bold 10"_s,
        u"text 7000 1850 10 bold 1.250"_s,
        u"text 8000 1850 10 bold 12.50"_s,
        u"text 9100 1850 10 bold 急"_s,
        u"text 800 2150 10 bold 10010002"_s,
        u"text 2100 2150 10 bold 橡皮"_s,
        u"text 5500 2150 10 bold 块"_s,
        u"text 6100 2150 10 bold 5"_s,
        u"text 7000 2150 10 bold 1.450"_s,
        u"text 8000 2150 10 bold 7.25"_s,
        u"text 9100 2150 10 bold "_s,
        u"line 700 1500 11200 1500"_s,
        u"line 700 1800 11200 1800"_s,
        u"line 700 2100 11200 2100"_s,
        u"line 700 2400 11200 2400"_s,
        u"line 700 2700 11200 2700"_s,
        u"line 700 3000 11200 3000"_s,
        u"line 700 3300 11200 3300"_s,
        u"line 1950 1500 1950 3300"_s,
        u"line 5400 1500 5400 3300"_s,
        u"line 6000 1500 6000 3300"_s,
        u"line 6900 1500 6900 3300"_s,
        u"line 7900 1500 7900 3300"_s,
        u"line 9000 1500 9000 3300"_s,
        u"text 800 3375 10 bold 合计金额（大写）：壹拾玖元柒角伍分"_s,
        u"text 8700 3375 10 bold ￥：19.75元"_s,
        u"line 700 1500 700 3600"_s,
        u"line 11200 1500 11200 3600"_s,
        u"line 700 3600 11200 3600"_s,
        u"text 700 3650 9 bold 说明: 货物当面点清"_s,
        u"text 700 4200 10 bold "_s + t.issuer,
        u"text %1 4200 10 bold 谢谢惠顾"_s.arg(t.footer2X),
        u"text 700 4500 8 bold 1.250"_s,
    };
}

} // namespace jxc::test
