#pragma once

#include "platform/ado.h"

#include <QString>

// Moving a product to another category under a new code, and deleting products from the
// catalogue. Only pinming changes: document lines, staged lines, categories, keywords and
// pictures keep what they hold.
namespace jxc {

struct CodeChange
{
    enum Result {
        Moved,
        NoSuchCategory, // the first- and second-level pair is not a category of spfl2
        SerialsUsedUp,  // serial 9999 is taken under the target's prefix
    } result = Moved;
    QString newCode; // Moved: eight digits, the next free one under the target
};

/// Gives every product of a code (trimmed) the next free code of the catalogue under the
/// category of a first-level entry and a second-level entry (their first two characters,
/// trimmed); a move into its own category takes the next free code too. Throws DataError when a
/// statement fails.
CodeChange changeProductCode(Connection &db, const QString &code, const QString &levelOneEntry,
                             const QString &levelTwoEntry);

/// Deletes the products whose code begins with a first-level code; none for an empty code (it
/// would match the products without a code). Returns the rows deleted.
int deleteProductsInLevelOne(Connection &db, const QString &levelOne);
/// Deletes the products whose code begins with a first-level and a second-level code; none when
/// either is empty.
int deleteProductsInCategory(Connection &db, const QString &levelOne, const QString &levelTwo);
/// Deletes every product of exactly that name, whatever its code.
int deleteProductsNamed(Connection &db, const QString &name);

} // namespace jxc
