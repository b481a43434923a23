/*
 * Builds the sixteen page layouts, four paper formats by four document variants, and hands out
 * pointers to them. Each format's sale layout is written out as positions; a variant copies it and
 * changes the few places where its document differs, and withCells then derives the right edges of
 * headings and fields from the column lines. Positions below the rows are stored for a row count
 * of 0, and the header's functions move them down by rowPitch per row.
 */
#include "printkit/paperlayout.h"

namespace jxc {

namespace {

// Leaves printsField true and both right edges 0; withCells fills the edges once the x values are
// final.
PaperColumn column(PaperColumn::Field field, const QString &heading, int headingX, int fieldX,
                   double size = 10)
{
    return {field, heading, headingX, fieldX, size};
}

// "0" and "1" share every x; "1" is the lower page with the smaller pitch.
PaperLayout wide(const QString &format)
{
    const bool tall = format == u"0";
    PaperLayout l;
    l.format = format;
    // Seven values are given, so paperWidth keeps its default of 210 mm, 11905 twips, which both
    // wide formats share.
    l.letterhead = tall ? LetterheadPlace{10500, 700, 400, 800, 1000, 1200, 16}
                        : LetterheadPlace{10500, 700, 100, 500, 700, 900, 16};
    l.number = {9200, tall ? 1400 : 1000, 10};
    l.customer = {700, tall ? 1600 : 1200, 11};
    l.date = {9200, tall ? 1600 : 1200, 10};
    l.ruleLeft = 700;
    l.ruleRight = 11200;
    l.ruleY = tall ? 1900 : 1450;
    // The lower page's rule stands so close under the 11-point customer that its line would
    // reach it: the customer is fitted above it, as the heads are above theirs.
    l.customerBottom = tall ? 0 : l.ruleY;
    l.headingY = tall ? 2100 : 1550;
    l.columns = {
        column(PaperColumn::Code, QStringLiteral("商品编号"), 900, 800),
        column(PaperColumn::Name, QStringLiteral("品 名 及 规 格"), 3000, 2100),
        column(PaperColumn::Unit, QStringLiteral("单 位"), 5455, 5500),
        column(PaperColumn::Quantity, QStringLiteral("数 量"), 6200, 6100),
        column(PaperColumn::Price, QStringLiteral("单 价"), 7150, 7000),
        column(PaperColumn::Amount, QStringLiteral("金 额"), 8200, 8000),
        column(PaperColumn::Remark, QStringLiteral("备 注"), 9600, 9100),
    };
    l.rowTop = tall ? 2500 : 1850;
    l.rowPitch = tall ? 400 : 300;
    l.gridLeft = 700;
    l.gridRight = 11200;
    l.gridTop = tall ? 2000 : 1500;
    l.rowLineTop = tall ? 2390 : 1800;
    // Inner lines only, without the grid's two edges: withCells takes gridRight for the column
    // that has no line to its right.
    l.innerLines = {1950, 5400, 6000, 6900, 7900, 9000};
    l.boxBottomRight = 11200;
    l.capitalsLabel = QStringLiteral("合计金额（大写）：");
    l.capitalsX = 800;
    l.figureX = 8700;
    l.totalsSize = 10;
    l.totalsTop = tall ? 2540 : 1875;
    l.footX = 700;
    l.footer1Top = tall ? 2990 : 2150;
    l.issuerTop = tall ? 3690 : 2700;
    l.footer2X = 2500;
    l.cellTop = tall ? 3990 : 3000;
    return l;
}

PaperLayout narrow()
{
    PaperLayout l;
    l.format = QStringLiteral("2");
    // The centring width of 8000 is more than the sheet's 7937 twips, so the paper width is held
    // as a value of its own to bound the lines.
    l.letterhead = {8000, 150, 100, 500, 700, 900, 16, paperWidthTwips(140)};
    l.number = {5600, 1000, 10};
    l.customer = {200, 1200, 11};
    l.date = {5600, 1200, 10};
    l.ruleLeft = 150;
    l.ruleRight = 7400;
    l.ruleY = 1450;
    l.headingY = 1550;
    l.columns = {
        column(PaperColumn::Code, QStringLiteral("商品编号"), 300, 300),
        column(PaperColumn::Name, QStringLiteral("品 名 及 规 格"), 2000, 1380),
        column(PaperColumn::Unit, QStringLiteral("单 位"), 3955, 4000),
        column(PaperColumn::Quantity, QStringLiteral("数 量"), 4600, 4600),
        column(PaperColumn::Price, QStringLiteral("单 价"), 5450, 5500),
        column(PaperColumn::Amount, QStringLiteral("金 额"), 6600, 6500),
    };
    l.rowTop = 1850;
    l.rowPitch = 300;
    l.gridLeft = 200;
    l.gridRight = 7400;
    l.gridTop = 1500;
    l.rowLineTop = 1800;
    l.innerLines = {1250, 3900, 4500, 5300, 6400};
    l.boxBottomRight = 7400;
    l.capitalsLabel = QStringLiteral("合计金额（大写）：");
    l.capitalsX = 300;
    l.figureX = 5700;
    l.totalsSize = 10;
    l.totalsTop = 1875;
    l.footX = 200;
    l.footer1Top = 2150;
    l.issuerTop = 2700;
    l.footer2X = 2000;
    l.cellTop = 3000;
    return l;
}

PaperLayout smallest()
{
    PaperLayout l;
    l.format = QStringLiteral("3");
    l.letterhead = {6000, 1, 100, 500, 700, 900, 15, paperWidthTwips(105)}; // the margin is 1 twip, not 0
    l.number = {4000, 1000, 10};
    l.customer = {200, 1200, 10};
    l.date = {4000, 1200, 10};
    l.ruleLeft = 150;
    l.ruleRight = 5900;
    l.ruleY = 1450;
    l.headingY = 1550;
    l.columns = {
        column(PaperColumn::Name, QStringLiteral("品 名 及 规 格"), 500, 300, 9),
        column(PaperColumn::Unit, QStringLiteral("单 位"), 2455, 2550),
        column(PaperColumn::Quantity, QStringLiteral("数 量"), 3200, 3200),
        column(PaperColumn::Price, QStringLiteral("单 价"), 4050, 3950),
        column(PaperColumn::Amount, QStringLiteral("金 额"), 5100, 4950),
    };
    l.rowTop = 1850;
    l.rowPitch = 300;
    l.gridLeft = 200;
    l.gridRight = 5900;
    l.gridTop = 1500;
    l.rowLineTop = 1800;
    l.innerLines = {2450, 3050, 3850, 4850};
    l.boxBottomRight = 6000; // 100 twips past the right edge
    l.capitalsLabel = QStringLiteral("合计金额：");
    l.capitalsX = 300;
    l.figureX = 4500;
    l.totalsSize = 9;
    l.totalsTop = 1875;
    l.footX = 200;
    l.footer1Top = 2150;
    l.issuerTop = 2700;
    l.footer2X = 2000;
    l.cellTop = 3000;
    return l;
}

// Finds a column to change in place. The field must be one the format prints: a missing one runs
// into Q_UNREACHABLE, which is undefined behaviour, so formats "2" and "3" cannot be asked for
// Remark, nor "3" for Code. The reference holds only while l.columns is not resized.
PaperColumn &columnOf(PaperLayout &l, PaperColumn::Field field)
{
    for (PaperColumn &c : l.columns)
        if (c.field == field)
            return c;
    Q_UNREACHABLE();
}

PaperLayout returnLayout(PaperLayout l)
{
    if (l.format == u"2" || l.format == u"3")
        l.footer2X = 1500;
    return l;
}

PaperLayout reprintLayout(PaperLayout l)
{
    // FooterLine2 after the issuer text: "发货单位及经手人：" and the shipper are too long for
    // a fixed place on that line.
    l.footer2Place = Footer2Place::AfterIssuer;
    l.footer2Gap = 200;
    if (l.format == u"2") {
        PaperColumn &price = columnOf(l, PaperColumn::Price);
        // Heading and field change sides but stay between the column lines at 5300 and 6400, so
        // both cells still end at 6400.
        price.headingX = 5550;
        price.fieldX = 5400;
    }
    if (l.format == u"3")
        l.boxBottomRight = 5900;
    return l;
}

PaperLayout specialLayout(PaperLayout l)
{
    const bool tall = l.format == u"0";
    const bool wideFormat = tall || l.format == u"1";
    columnOf(l, PaperColumn::Price).printsField = false;
    columnOf(l, PaperColumn::Amount).printsField = false;
    if (l.format == u"3") {
        l.customer = {700, 1200, 11};
        columnOf(l, PaperColumn::Name).fieldSize = 10;
        columnOf(l, PaperColumn::Unit).fieldX = 2600;
        l.capitalsLabel = QStringLiteral("合计金额（大写）：");
    }
    l.footer2Place = Footer2Place::OwnLine;
    l.footer2X = wideFormat ? 1250 : 750; // 550 right of the foot's left edge
    l.footer2LineTop = tall ? 3290 : 2400;
    // "2" as the others: the receiver in the right part of the grid, within its edge at 7400.
    l.receiverX = tall ? 7500 : l.format == u"1" ? 8300 : l.format == u"2" ? 4500 : 3500;
    return l;
}

// Each heading's and field's cell ends at the first column line right of it, the last at the
// grid's edge.
PaperLayout withCells(PaperLayout l)
{
    // Takes the nearest line strictly right of x, in whatever order the lines are listed. In "1"
    // the name field at 2100 passes over 1950 and ends at 5400; the remark at 9100 finds none and
    // ends at 11200.
    const auto cellRight = [&l](int x) {
        int right = l.gridRight;
        for (int line : std::as_const(l.innerLines))
            if (line > x && line < right)
                right = line;
        return right;
    };
    for (PaperColumn &c : l.columns) {
        c.headingRight = cellRight(c.headingX);
        c.cellRight = cellRight(c.fieldX);
    }
    return l;
}

} // namespace

const PaperLayout *paperLayout(QStringView format, DocumentVariant variant)
{
    struct Layouts
    {
        QList<PaperLayout> sale, salesReturn, reprint, special;
    };
    // Built once, on the first call, and by one thread even if several call at the same time. The
    // lists do not change afterwards, so a returned pointer stays good until static objects are
    // destroyed at exit.
    static const Layouts all = [] {
        Layouts out;
        const QList<PaperLayout> sale = {wide(QStringLiteral("0")), wide(QStringLiteral("1")), narrow(),
                                         smallest()};
        // Each variant function takes its own copy of l, so no change of one reaches another.
        // withCells comes last because it reads the x values the variants may move.
        for (const PaperLayout &l : sale) {
            out.sale << withCells(l);
            out.salesReturn << withCells(returnLayout(l));
            out.reprint << withCells(reprintLayout(l));
            out.special << withCells(specialLayout(l));
        }
        return out;
    }();
    const QList<PaperLayout> &layouts = variant == DocumentVariant::Return    ? all.salesReturn
                                        : variant == DocumentVariant::Reprint ? all.reprint
                                        : variant == DocumentVariant::Special ? all.special
                                                                              : all.sale;
    for (const PaperLayout &l : layouts)
        if (l.format == format)
            return &l;
    return nullptr;
}

} // namespace jxc
