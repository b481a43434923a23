#pragma once

namespace jxc {

class dayin1;
class DocumentLineEntry;

/// The main window's line entry over its controls, with the window's other Enter fields
/// (customer and shipper to the name box, add and payment buttons to the next control, the
/// cash box keeping the focus). The entry is a child of the window.
DocumentLineEntry *attachLineEntry(dayin1 &w);

} // namespace jxc
