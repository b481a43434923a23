#include "platform/textmetrics.h"

#include <QFontMetricsF>
#include <QList>

#include <cmath>
#include <utility>

namespace jxc {

namespace {

const TextMetrics *&installed()
{
    static const TextMetrics *metrics = nullptr;
    return metrics;
}

double emTwips(double points)
{
    return std::isfinite(points) && points > 0 ? points * 20.0 : 0.0;
}

} // namespace

QString printingFamily()
{
    return QStringLiteral("Noto Serif CJK SC");
}

QFont printingFont(double points, bool bold)
{
    QFont font(printingFamily());
    // A pixel size in twips keeps measuring and drawing free of any device's resolution.
    font.setPixelSize(qMax(1, qRound(emTwips(points))));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

double FontTextMetrics::width(const QString &text, double points, bool bold) const
{
    if (emTwips(points) <= 0 || text.isEmpty())
        return 0;
    // Whole twips: the face's fixed-point advances are a hair off (899.95 for three ideographs).
    return std::round(QFontMetricsF(printingFont(points, bold)).horizontalAdvance(text));
}

double FontTextMetrics::height(double points, bool bold) const
{
    if (emTwips(points) <= 0)
        return 0;
    return std::round(QFontMetricsF(printingFont(points, bold)).height());
}

double FixedTextMetrics::width(const QString &text, double points, bool) const
{
    double ems = 0;
    for (char32_t c : text.toUcs4())
        ems += c < 0x80 ? 0.5 : 1.0;
    return ems * emTwips(points);
}

double FixedTextMetrics::height(double points, bool) const
{
    return emTwips(points);
}

const TextMetrics &textMetrics()
{
    static const FontTextMetrics face;
    return installed() ? *installed() : face;
}

const TextMetrics *installTextMetrics(const TextMetrics *metrics)
{
    return std::exchange(installed(), metrics);
}

double measureTextWidth(const QString &text, double points, bool bold)
{
    return textMetrics().width(text, points, bold);
}

double measureTextHeight(double points, bool bold)
{
    return textMetrics().height(points, bold);
}

QString clipToWidth(const QString &text, double width, double points, bool bold)
{
    if (measureTextWidth(text, points, bold) <= width)
        return text;
    // Where each character ends, so a surrogate pair is never cut in two.
    QList<qsizetype> ends;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!(text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()))
            ends.append(i + 1);
    // The most characters that fit (widths grow with the characters taken); all of them do not.
    qsizetype lo = 0;
    qsizetype hi = ends.size() - 1;
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (measureTextWidth(text.left(ends.at(mid - 1)), points, bold) <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo == 0 ? QString() : text.left(ends.at(lo - 1));
}

} // namespace jxc
