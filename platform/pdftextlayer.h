#pragma once

#include "platform/printer.h"

#include <QByteArray>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QString>

class QFont;

namespace jxc {

/// A printed text shaped in a font: its glyph runs, laid out from (0, 0) with the baseline at
/// `ascent`, and for each run the characters each of its glyphs stands for.
struct ShapedText
{
    QList<QGlyphRun> runs;
    QList<QStringList> characters; ///< per run, per glyph
    double ascent = 0;
};

/// Shapes one line of text as the painter would draw it (script runs, fallback faces and the
/// face's substitutions included).
ShapedText shapeText(const QString &text, const QFont &font);

/// The text layer of a PDF that Qt's writer made from a job drawn glyph run by glyph run
/// (renderPrintJob). The writer gives each face's glyphs codes in the order they are first
/// drawn, and writes a ToUnicode map that turns each code back into the lowest code point the
/// face's character map gives its glyph: ⼴ (a radical) for 广, a tab for a blank, and nothing
/// at all for a glyph the shaper substituted (the digits of "rq000001" and "A4" are other
/// glyphs than a lone digit's), so such characters drop out of the text. The job knows what
/// it printed: its texts shaped again give each face's glyphs in the writer's order and the
/// characters each was printed for, and the maps are written anew from them.
class PdfTextLayer
{
public:
    explicit PdfTextLayer(const QList<PrintOp> &job);

    /// Writes every ToUnicode map of the file anew that belongs to a face of the job, and moves
    /// the cross-reference table with the new lengths. A file that is not laid out as Qt writes
    /// it, or a map that matches no face of the job, is left as it is.
    void mend(QByteArray &pdf) const;

private:
    struct Face
    {
        QRawFont font;
        QList<quint32> glyphs{0}; // by code: the writer's order, .notdef first
        QHash<quint32, QString> printed;
    };
    QList<Face> m_faces;
};

} // namespace jxc
