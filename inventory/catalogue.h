#pragma once

#include "platform/ado.h"

#include <QString>

// The two category levels (spfl, spfl2) and the search keywords (guanjian) that the catalogue
// windows keep. A first-level code is two digits from "10" to "99"; a second-level code two
// digits from "01" to "99" within its parent; the two make the CategoryPrefix of product codes.
namespace jxc {

/// The first-level code proposed for the next category: the largest spfl.shouhao, compared as
/// text, read as a number plus one, two digits at least ("06" after "5", "100" after "99");
/// "10" for an empty table and in place of "01". Throws DataError when spfl cannot be read.
QString proposedLevelOneCode(Connection &db);

struct LevelOneAdd
{
    enum Result {
        Added,
        BelowTen,   // the proposal, trimmed, is a number below 10
        PastRange,  // above 99: its products' codes would start like another category's
        EmptyField, // the proposal or the name is empty (untrimmed)
        CodeUsed,   // a category has that code
    } result = Added;
    QString nextProposal; // Added: the code as a number plus one ("11" after "10")
};

/// Adds a first-level category under the proposed code (trimmed) with the name (trimmed):
/// shangpinfenlei is the code, "、" and the name. The first failing check wins, in the order of
/// the results; nothing is written then. Throws DataError when a statement fails.
LevelOneAdd addLevelOneCategory(Connection &db, const QString &proposal, const QString &name);

struct LevelTwoAdd
{
    enum Result {
        Added,
        EmptyField, // no parent chosen, or no name (untrimmed)
        PastRange,  // the parent's codes are used up to 99
    } result = Added;
    QString code; // Added: the new second-level code
};

/// Adds a second-level category under a parent's code (trimmed): the code one above the
/// largest of the parent's (the first two characters of erjifenlei, compared as text), "00";
/// "01" for the first. erjifenlei is the code, "、" and the trimmed name. Throws DataError when a
/// statement fails.
LevelTwoAdd addLevelTwoCategory(Connection &db, const QString &parent, const QString &name);

/// Adds a keyword when no row holds exactly that text (untrimmed; an empty text too); false,
/// adding nothing, when one does. Throws DataError when a statement fails.
bool addKeyword(Connection &db, const QString &keyword);
/// Deletes every row that holds exactly that text. Throws DataError when the delete fails.
void deleteKeyword(Connection &db, const QString &keyword);

} // namespace jxc
