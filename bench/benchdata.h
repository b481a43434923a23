#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

// What the generator writes and the benchmark reads back: the sizes of a busy shop's ten
// years and the names of its products, customers, shippers and staff.
namespace jxc::bench {

/// The shops' version: raised whenever the generator writes another shop, so that a shop of an
/// earlier generator is made again rather than measured.
constexpr int ShopVersion = 2;
/// What each product holds at the start: a shop's thousand, so that the stock and value after a
/// purchase stay inside what the program books.
constexpr int ProductStock = 1000;

constexpr int LevelOneCount = 20;  // first-level codes "10".."29"
constexpr int LevelTwoPerOne = 10; // second-level codes "01".."10" under each

struct Sizes
{
    int products = 50000;
    int customers = 5000;
    qint64 documents = 300000;
    qint64 lines = 1000000;
    qint64 ledgerRows = 300000;
    qint64 usedNumbers = 300000;
    int purchaseLines = 200000;
    /// The full size times a scale (at least one of each); above 2 only the history (documents,
    /// lines, ledger, numbers, purchases) grows, the catalogue and customers stay as at 1.
    static Sizes scaled(double scale);
};

/// Points the program at a folder (settings, data source in FOLDER/odbc.ini), laying it out
/// first when it is new. False with *error when a step fails.
bool useFolder(const QString &folder, QString *error);

/// Marks a folder's shop as made by this generator (FOLDER/bench-shop-version).
bool markShop(const QString &folder, QString *error);
/// Whether the folder's shop is of this generator's version; false with *error saying why not.
bool isCurrentShop(const QString &folder, QString *error);

/// Whether a program's argument asks for its usage (--help, -h).
bool asksForUsage(const QString &argument);
/// Says a program's usage and gives its exit code: on stdout and 0 when it was asked for, else
/// on stderr after `why` (what in its arguments it could not take) and 2. A program that says
/// its usage has made nothing.
int usage(const char *text, const QString &why = {});

/// The first day of the shop's ten years: the generator dates its documents from it on.
QDate historyFirstDay();
/// The date of the benchmark's own documents (its sales, returns and purchases): the day before
/// the history. No measured period holds it (not the analysis window's last ten days, not the
/// day, month or year of the middle of the history), so the documents each run adds do not
/// pile into what a later run measures.
QString benchCommitDate();

QString levelOneCode(int l1);
QString levelOneName(int l1);
QString levelTwoCode(int l2);
/// Eight digits: level-one code, level-two code, a four-digit serial within the category.
QString productCode(int p, int products);
QString productName(int p);
QString customerName(int c);
QString shipperName(int i);
QString staffName(int i);
const QStringList &units();

} // namespace jxc::bench
