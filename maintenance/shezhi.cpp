#include "maintenance/shezhi.h"

#include "common/salestables.h"
#include "platform/ado.h"

namespace jxc {

shezhi::shezhi() : NeighbourWindow("shezhi", QStringLiteral("打印表格设置"), false) {}

void shezhi::Form_Load()
{
    Connection db;
    db.Open();
    takePrintSettings(db);
}

} // namespace jxc
