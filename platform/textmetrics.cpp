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

} // namespace jxc
