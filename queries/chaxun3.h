#pragma once

#include "common/stagedlines.h"
#include "printkit/documentprint.h"
#include "printkit/printpageform.h"

#include <QList>
#include <QStringList>

namespace jxc {

/// The statement print page of the sales query "对 帐 单": opened modal by the query window with
/// the lines that window staged, it prints them as it loads (with the query's caption and its
/// first criterion) and stays open with its status line until closed.
class chaxun3 : public PrintPageForm
{
    Q_OBJECT

public:
    chaxun3();

    /// The query window's copy of its result, handed over before the load.
    StagedLines lines;

protected:
    void Form_Load() override;
};

/// One staged line as the statement prints it: bianhao, kehu, pinming, danwei, shuliang, danjia,
/// jine, shijian.
using QueryPrintRow = QStringList;

/// The sales query statement into the open job: letterhead and the title "对 帐 单" (centred by
/// its width on the ruler, kept in PrintTextWidth), the query line, the ruled rows, the total in
/// capitals and in figures, a negative one with its minus and "负" before its capitals. Each row's
/// unit price passes through PrintCellText before it prints.
void printQueryStatement(const QString &queryCaption, const QString &queryObject,
                         const QList<QueryPrintRow> &rows, const TitleRuler &ruler);

} // namespace jxc
