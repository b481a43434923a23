#pragma once

#include <QFont>
#include <QString>

namespace jxc {

/// How wide and how high a text prints, in twips (1440 to the inch), for a size in points.
class TextMetrics
{
public:
    virtual ~TextMetrics() = default;
    /// The advance of a single line of text.
    virtual double width(const QString &text, double points, bool bold) const = 0;
    /// The height of a line's cell (top of the cell to the top of the next line).
    virtual double height(double points, bool bold) const = 0;
};

/// The printing face, "Noto Serif CJK SC" (standing in for 宋体), measured device-independently:
/// the font's pixel size is set to 20 x points, so one pixel is one twip. Results are rounded to
/// whole twips. Needs a QGuiApplication.
class FontTextMetrics : public TextMetrics
{
public:
    double width(const QString &text, double points, bool bold) const override;
    double height(double points, bool bold) const override;
};

/// A fixed metric for tests, shaped like 宋体: a character below U+0080 is half an em wide,
/// every other character one em; a line is one em high. One em is 20 x points twips.
class FixedTextMetrics : public TextMetrics
{
public:
    double width(const QString &text, double points, bool bold) const override;
    double height(double points, bool bold) const override;
};

/// The family that prints and measures every text.
QString printingFamily();

/// The printing face at a size, as drawn and measured: pixel size 20 x points (so in a twip
/// coordinate system it has its size in points), bold when asked, no hinting.
QFont printingFont(double points, bool bold);

/// The metric in force: the printing face, or the one a test installed.
const TextMetrics &textMetrics();

/// Installs a metric for every later measurement (the caller keeps it alive); nullptr restores
/// the printing face. Returns the one installed before (nullptr for the printing face).
const TextMetrics *installTextMetrics(const TextMetrics *metrics);

/// Width and line height in twips by the metric in force.
double measureTextWidth(const QString &text, double points, bool bold = false);
double measureTextHeight(double points, bool bold = false);

/// What a cell `width` twips wide shows of a text at a size: the text when it fits, else its
/// longest start, in whole characters, that is no wider (by the metric in force).
QString clipToWidth(const QString &text, double width, double points, bool bold = false);

} // namespace jxc
