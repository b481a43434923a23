#pragma once

#include "platform/ado.h"

#include <QString>
#include <QStringList>

#include <optional>

// Finding a product for a document line: the catalogue queries, the statements that the
// product and category lists are pointed at, and the picture file of a product.
namespace jxc {

class Connection;

/// A catalogue row (pinming) as the line entry fills it in; a Null value reads as "".
struct ProductRow
{
    QString bianma;      // product code
    QString pinming;     // product name ("品名及规格")
    QString danwei;      // unit
    QString xiaoshoujia; // retail price
    QString by5;         // wholesale price
    QString jinhuojia;   // cost (moving average)
    QString shuliang;    // stock
};

/// The first product, in table order, whose code equals the text (untrimmed).
std::optional<ProductRow> productByCode(Connection &db, const QString &code);

/// The first product, in table order, whose name equals the text exactly.
std::optional<ProductRow> productByName(Connection &db, const QString &name);

/// The product that a name typed whole stands for, whatever other names hold it too: the first, in
/// table order, whose name equals the text trimmed of blanks at both ends (case and every
/// character as they stand); none for a text of blanks.
std::optional<ProductRow> productTypedWhole(Connection &db, const QString &typed);

/// The code, trimmed, of the first product in table order whose name equals the text exactly:
/// the product that a document line of that name is booked under.
std::optional<QString> productCodeByName(Connection &db, const QString &name);

/// The products whose name contains a text (% and _ in it match themselves): count is 0, 1,
/// or 2 for two or more; `only` is the product when exactly one contains it.
struct NameMatches
{
    int count = 0;
    ProductRow only;
};
NameMatches productsContaining(Connection &db, const QString &part);
/// The same, told from the names that hold the part as productNamesContaining lists them:
/// `names` its first rows in order, `complete` when they are all of them. Two names are two
/// products; one name is read again by that name alone; an incomplete list of fewer than two
/// (not a list of the part at all) falls back to productsContaining.
NameMatches productsAmongNames(Connection &db, const QString &part, const QStringList &names, bool complete);

/// The level-1 code (spfl.shouhao) of the first level-1 entry shown as `entry`.
std::optional<QString> levelOneCode(Connection &db, const QString &entry);

/// The stock of the named product when it is at or below its lower alert level, both read as
/// numbers (" 50" is above "10"); a product without a level (empty or Null) never is.
std::optional<QString> lowStock(Connection &db, const QString &name);

/// Product list: the distinct names that contain a text, by name.
RecordSource productNamesContaining(const QString &part);
/// Product list: the distinct names whose code's first two characters equal a level-1 code.
RecordSource productNamesInLevelOne(const QString &levelOne);
/// Product list: code, name, cost, unit, stock and value of the products whose code begins with
/// a text (every product for an empty text), by name.
RecordSource productsWithCodeStart(const QString &codeStart);
/// Product list: the distinct pairs of code prefix (bm) and name whose first four code
/// characters, trimmed, equal a CategoryPrefix.
RecordSource productsInCategory(const QString &categoryPrefix);
/// Level-2 list: the entries under a level-1 code.
RecordSource levelTwoEntries(const QString &levelOne);

/// What the refresh tile points the lists at: every product name (in no order), the keywords,
/// every level-2 and every level-1 entry.
struct RefreshSources
{
    RecordSource products, keywords, levelTwo, levelOne;
};
RefreshSources refreshSources();

/// The code start that a level-1 code box filters by: two characters as they stand, one
/// character followed by "0" ("1" gives "10"), anything else empty.
QString LevelOneCodeStart(const QString &levelOne);

/// The CategoryPrefix: the trimmed level-1 code followed by the trimmed first two characters
/// of a level-2 entry (its code).
QString CategoryPrefix(const QString &levelOne, const QString &levelTwoEntry);

/// The picture file of a product: "img/" + name + ".jpg" in the program folder. Empty (no
/// picture) for a name that holds "/", "\\" or a NUL, or is "." or "..".
QString PictureStore(const QString &productName);

/// The folder of the product pictures: img/ in the program folder.
QString PictureFolder();

} // namespace jxc
