#pragma once

#include "common/neighbourwindow.h"
#include "common/stagedlines.h"

namespace jxc {

/// The statement print page of the sales query as far as the query window uses it so far: it
/// opens modal over the query window with the query's own staged lines.
class chaxun3 : public NeighbourWindow
{
    Q_OBJECT

public:
    chaxun3();

    /// The query window's copy of its result, handed over before the load.
    StagedLines lines;
};

} // namespace jxc
