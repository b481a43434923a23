#include "maintenance/shezhi.h"

#include "common/module1.h"
#include "common/salestables.h"
#include "platform/ado.h"

namespace jxc {

shezhi::shezhi() : NeighbourWindow(QStringLiteral("shezhi"), QStringLiteral("打印表格设置"), false) {}

void shezhi::Form_Load()
{
    Connection db;
    db.Open();
    const PrintSettings print = readPrintSettings(db);
    Module1::PaperFormat = print.paperFormat;
    Module1::DocumentTitle = variantText(print.documentTitle);
}

} // namespace jxc
