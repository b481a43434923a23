#pragma once

#include "platform/ado.h"

// The lists that the document windows offer in their combo boxes and list boxes, as the record
// sources of their data controls. Each is one column of distinct values unless it says otherwise.
namespace jxc::lists {

/// Customer names (kehu.kehu), by name.
RecordSource customers();
/// Shippers (fahuoren.fahuoren), by name.
RecordSource shippers();
/// Staff members to credit a sale to (yuangong.yuangong1), in table order, repeats kept.
RecordSource staff();
/// Units (danwei.danwei), by unit.
RecordSource units();
/// The units that products of the catalogue carry (pinming.danwei), by unit.
RecordSource catalogueUnits();
/// Remarks of the lines sold (songhuodan.beizhu), by remark.
RecordSource remarks();
/// Document numbers used (bianhao.bianhao), by number.
RecordSource numbers();
/// Product names of the catalogue (pinming.pinming), by name.
RecordSource productNames();
/// Every product row of the catalogue, all columns, by name.
RecordSource catalogue();
/// The level-1 categories (spfl), every column, in table order.
RecordSource levelOneCategories();
/// The names of the level-1 categories (spfl.shangpinfenlei), in table order.
RecordSource levelOneCategoryNames();
/// The level-2 categories (spfl2), every column, in table order.
RecordSource levelTwoCategories();
/// The level-2 categories, every column, the latest level-1 code first.
RecordSource levelTwoCategoriesByParent();
/// The level-2 categories under one level-1 code, every column, in table order.
RecordSource levelTwoCategoriesOf(const QString &parent);
/// The level-2 categories under one level-1 code, every column, by their own code.
RecordSource levelTwoCategoriesOfByCode(const QString &parent);
/// The distinct level-2 category texts (spfl2.erjifenlei).
RecordSource levelTwoCategoryNames();
/// Search keywords (guanjian.guanjian), by keyword.
RecordSource keywords();

} // namespace jxc::lists
