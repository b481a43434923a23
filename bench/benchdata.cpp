/*
 * Derives a benchmark shop's sizes, dates, codes and names from plain numbers, and prepares and
 * stamps the folder that holds it. The codes and names depend only on their arguments, with no
 * random or stored state, so code that writes a row and code that later looks it up agree as long
 * as both pass the same index and, for productCode, the same product count. useFolder changes
 * state of the whole process, the ODBCINI variable and the program folder. markShop leaves a
 * version number in the folder, which isCurrentShop compares with ShopVersion.
 */
#include "bench/benchdata.h"

#include "app/programfolder.h"
#include "platform/datasource.h"
#include "platform/settings.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace jxc::bench {

bool asksForUsage(const QString &argument)
{
    // The whole argument must match, case included: "-H" or "--help=x" does not count.
    return argument == u"--help" || argument == u"-h";
}

int usage(const char *text, const QString &why)
{
    // An empty reason is what marks usage as asked for, so a caller reporting an error has to pass
    // some text.
    if (why.isEmpty()) {
        std::fputs(text, stdout);
        return 0;
    }
    std::fprintf(stderr, "%s\n%s", qPrintable(why), text);
    return 2;
}

QDate historyFirstDay()
{
    return QDate(2016, 12, 15);
}

QString benchCommitDate()
{
    // Derived from historyFirstDay so that the two cannot drift apart: 2016-12-15 gives
    // "2016-12-14".
    return historyFirstDay().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
}

Sizes Sizes::scaled(double scale)
{
    // Starts from the default member values, which are the full size at scale 1; each line below
    // reads its default before overwriting it.
    Sizes s;
    // The floor of 1 keeps a tiny scale from emptying a table: 5000 customers at 0.00001 round to
    // 0 and become 1.
    auto part = [scale](qint64 n) { return std::max<qint64>(1, qint64(std::llround(n * scale))); };
    // Past twice the busy shop it is the history that grows: the same shop, more years of it.
    auto shop = [&](qint64 n) { return scale > 2 ? n : part(n); };
    // At least 200 products, one for each second-level category, since productCode spreads the
    // products over all of them.
    s.products = int(std::max<qint64>(LevelOneCount * LevelTwoPerOne, shop(s.products)));
    s.customers = int(shop(s.customers));
    s.documents = part(s.documents);
    // documents is already scaled here and has to be: there are never fewer lines than documents,
    // nor more ledger rows or used numbers than documents.
    s.lines = std::max(s.documents, part(s.lines));
    s.ledgerRows = std::min(s.documents, part(s.ledgerRows));
    s.usedNumbers = std::min(s.documents, part(s.usedNumbers));
    s.purchaseLines = int(part(s.purchaseLines));
    return s;
}

bool useFolder(const QString &folder, QString *error)
{
    const QDir dir(folder);
    // Set before the data source is registered, so that the ODBC layer works with this folder's
    // odbc.ini. It holds for the whole process, and a later call with another folder replaces it.
    qputenv("ODBCINI", dir.filePath(QStringLiteral("odbc.ini")).toLocal8Bit());
    setProgramFolder(folder);
    if (!prepareProgramFolder(folder, error))
        return false;
    if (!datasource::registerDataSource(QStringLiteral("shd"), dir.filePath(QStringLiteral("shd.mdb")),
                                        error))
        return false;
    // The database is registered: this is not a first run.
    QFile::remove(dir.filePath(QStringLiteral("sn.txt")));
    return true;
}

namespace {

// The one place that knows the mark's path, so markShop and isCurrentShop use the same file.
QString markFile(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("bench-shop-version"));
}

} // namespace

bool markShop(const QString &folder, QString *error)
{
    QFile f(markFile(folder));
    // The write is tried only once the open has succeeded; errorString then describes whichever of
    // the two failed.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(QByteArray::number(ShopVersion) + '\n') < 0) {
        *error = QStringLiteral("cannot write %1: %2").arg(f.fileName(), f.errorString());
        return false;
    }
    return true;
}

bool isCurrentShop(const QString &folder, QString *error)
{
    QFile f(markFile(folder));
    // A missing, unreadable or non-numeric mark reads as version 0, which differs from
    // ShopVersion, so an unmarked folder is refused too. The trim drops the newline markShop
    // writes.
    const int version = f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toInt() : 0;
    if (version == ShopVersion)
        return true;
    *error = QStringLiteral("%1 holds a shop of generator version %2, not %3: remove the folder and "
                            "generate it again")
                 .arg(folder)
                 .arg(version)
                 .arg(ShopVersion);
    return false;
}

QString levelOneCode(int l1)
{
    return QString::number(10 + l1);
}

QString levelOneName(int l1)
{
    static const QStringList names = {
        QStringLiteral("五金工具"), QStringLiteral("电工电料"), QStringLiteral("水暖管件"),
        QStringLiteral("油漆涂料"), QStringLiteral("紧固件"),   QStringLiteral("劳保用品"),
        QStringLiteral("灯具照明"), QStringLiteral("卫浴洁具"), QStringLiteral("门窗配件"),
        QStringLiteral("胶粘剂"),   QStringLiteral("文具纸品"), QStringLiteral("清洁用品"),
        QStringLiteral("厨房用品"), QStringLiteral("园艺工具"), QStringLiteral("汽车用品"),
        QStringLiteral("包装材料"), QStringLiteral("电线电缆"), QStringLiteral("开关插座"),
        QStringLiteral("量具仪表"), QStringLiteral("焊接材料")};
    // There are as many names as LevelOneCount, so each first-level category gets its own; a
    // larger index wraps round.
    return names.at(l1 % names.size());
}

QString levelTwoCode(int l2)
{
    // The index counts from 0 and the code from 1: 0 gives "01", 9 gives "10".
    return QStringLiteral("%1").arg(l2 + 1, 2, 10, QLatin1Char('0'));
}

QString productCode(int p, int products)
{
    const int categories = LevelOneCount * LevelTwoPerOne;
    // Splits the products into 200 nearly equal consecutive runs. p must lie in 0 to products - 1.
    // The 64-bit product keeps large counts from overflowing int.
    const int category = int(qint64(p) * categories / products);
    // The division rounds up to the lowest p that falls in this category, so serials start at 1.
    // With 50000 products, p = 12345 is in category 49, whose first is 12250: codes "14" and "10"
    // and serial 96 make "14100096".
    const int firstInCategory = int((qint64(category) * products + categories - 1) / categories);
    return levelOneCode(category / LevelTwoPerOne) + levelTwoCode(category % LevelTwoPerOne) +
           QStringLiteral("%1").arg(p - firstInCategory + 1, 4, 10, QLatin1Char('0'));
}

QString productName(int p)
{
    static const QStringList brands = {
        QStringLiteral("永固"),     QStringLiteral("长城"),   QStringLiteral("飞鹰"),
        QStringLiteral("金牛"),     QStringLiteral("东成"),   QStringLiteral("公牛"),
        QStringLiteral("正泰"),     QStringLiteral("德力西"), QStringLiteral("世达"),
        QStringLiteral("史丹利"),   QStringLiteral("捷科"),   QStringLiteral("宝工"),
        QStringLiteral("钢盾"),     QStringLiteral("得力"),   QStringLiteral("老A"),
        QStringLiteral("卡夫威尔"), QStringLiteral("威克士"), QStringLiteral("大艺"),
        QStringLiteral("锐奇"),     QStringLiteral("博世")};
    static const QStringList items = {
        QStringLiteral("扳手"),   QStringLiteral("螺丝刀"), QStringLiteral("钳子"),   QStringLiteral("锤子"),
        QStringLiteral("卷尺"),   QStringLiteral("电钻"),   QStringLiteral("角磨机"), QStringLiteral("插座"),
        QStringLiteral("开关"),   QStringLiteral("灯泡"),   QStringLiteral("电线"),   QStringLiteral("水管"),
        QStringLiteral("龙头"),   QStringLiteral("阀门"),   QStringLiteral("弯头"),   QStringLiteral("油漆"),
        QStringLiteral("刷子"),   QStringLiteral("胶带"),   QStringLiteral("螺栓"),   QStringLiteral("螺母"),
        QStringLiteral("垫片"),   QStringLiteral("铆钉"),   QStringLiteral("手套"),   QStringLiteral("口罩"),
        QStringLiteral("安全帽"), QStringLiteral("合页"),   QStringLiteral("门锁"),   QStringLiteral("拉手"),
        QStringLiteral("玻璃胶"), QStringLiteral("锯条"),   QStringLiteral("钻头"),   QStringLiteral("砂纸"),
        QStringLiteral("焊条"),   QStringLiteral("水平仪"), QStringLiteral("万用表")};
    static const QStringList specs = {QStringLiteral("6寸"),    QStringLiteral("8寸"), QStringLiteral("10寸"),
                                      QStringLiteral("12寸"),   QStringLiteral("M6"),  QStringLiteral("M8"),
                                      QStringLiteral("M10"),    QStringLiteral("3米"), QStringLiteral("5米"),
                                      QStringLiteral("2.5平方")};
    // The brand changes fastest, then the item, then the spec, like digits of a number. p = 12345
    // takes brand 5, item 22 and spec 7. The combinations repeat after 20 * 35 * 10 = 7000
    // products, so the p + 1 suffix is what keeps names unique.
    return brands.at(p % brands.size()) + items.at((p / brands.size()) % items.size()) +
           specs.at((p / (brands.size() * items.size())) % specs.size()) + QStringLiteral("-") +
           QString::number(p + 1);
}

QString customerName(int c)
{
    // Four digits is a minimum width: index 0 gives 0001, while index 9999 gives 10000, one digit
    // longer.
    return QStringLiteral("客户%1").arg(c + 1, 4, 10, QLatin1Char('0'));
}

QString shipperName(int i)
{
    static const QStringList names = {QStringLiteral("张伟"), QStringLiteral("王芳"), QStringLiteral("李强"),
                                      QStringLiteral("刘洋"), QStringLiteral("陈静"), QStringLiteral("杨磊"),
                                      QStringLiteral("赵敏"), QStringLiteral("黄勇")};
    return names.at(i % names.size());
}

QString staffName(int i)
{
    // Eight staff in rotation, numbered 1 to 8: index 8 is the first one again.
    return QStringLiteral("店员") + QString::number(i % 8 + 1);
}

const QStringList &units()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList list = {QStringLiteral("个"), QStringLiteral("把"), QStringLiteral("只"),
                                     QStringLiteral("套"), QStringLiteral("盒"), QStringLiteral("米"),
                                     QStringLiteral("卷"), QStringLiteral("桶")};
    return list;
}

} // namespace jxc::bench
