#pragma once

namespace jxc {

class dayin1;
class DocumentLineEntry;
struct LineEntryControls;

/// The main window's line entry over its line-entry panel and the window's own controls that the
/// entry works on (discount, wholesale price, cost, stock, low-stock note), with the window's
/// other Enter fields (customer and shipper to the name box, add and payment buttons to the next
/// control, the cash box keeping the focus). The entry is a child of the window.
DocumentLineEntry *attachLineEntry(dayin1 &w, const LineEntryControls &panel);

} // namespace jxc
