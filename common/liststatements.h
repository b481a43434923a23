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
/// The level-2 categories (spfl2), every column, in table order.
RecordSource levelTwoCategories();
/// Search keywords (guanjian.guanjian), by keyword.
RecordSource keywords();

} // namespace jxc::lists
