/*
 * Corrects the character maps (ToUnicode) of a PDF written by Qt, so that its glyphs read back as
 * the text that was printed. The constructor shapes the texts of a print job and numbers the
 * glyphs of each face in order of first use, noting the characters each one stands for. mend()
 * then looks up the maps in the finished file, matches each to a collected face by name and codes,
 * and writes new entries. As the maps change length, it also recomputes the offsets in the
 * cross-reference table. The job must be the one the file was printed from, since the codes follow
 * from the order of its texts.
 */
#include "platform/pdftextlayer.h"

#include "platform/textmetrics.h"

#include <QRegularExpression>
#include <QTextLayout>
#include <QtEndian>

#include <cctype>

#include <algorithm>
#include <optional>

namespace jxc {

namespace {

// A face as the writer tells faces apart: the same file at any size.
QString faceKey(const QRawFont &font)
{
    return font.familyName() + u'|' + font.styleName() + u'|' + QString::number(font.weight()) + u'|' +
           QString::number(int(font.style()));
}

// A glyph number means something only within its face, so glyphs are compared together with the
// face key.
struct FaceGlyph
{
    QString face;
    quint32 glyph = 0;
    bool operator==(const FaceGlyph &) const = default;
};

// Lays the text out as a single unwrapped line, so that all its glyphs come from one QTextLine. An
// invalid line gives no runs and leaves `ascent` untouched.
QList<QGlyphRun> runsOf(const QString &text, const QFont &font, double *ascent = nullptr)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return {};
    if (ascent)
        *ascent = line.ascent();
    return line.glyphRuns(0, int(text.size()));
}

QList<FaceGlyph> flatten(const QList<QGlyphRun> &runs)
{
    QList<FaceGlyph> out;
    for (const QGlyphRun &run : runs) {
        const QString face = faceKey(run.rawFont());
        for (quint32 g : run.glyphIndexes())
            out.append({face, g});
    }
    return out;
}

// The characters each glyph stands for, when glyphs and characters do not pair off one by one
// (a ligature, a fallback face in between): glyph i stands for what the shortest start of the
// text that already gives glyph i adds to the start before it.
QStringList charactersByStarts(const QString &text, const QFont &font, const QList<FaceGlyph> &glyphs)
{
    QList<qsizetype> cut{0}; // after each character; a surrogate pair is one character
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!(text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()))
            cut.append(i + 1);
    QList<QList<FaceGlyph>> starts(cut.size());
    // Each start of the text is shaped anew, so the work grows quickly with the length; shapeText
    // comes here only when it cannot pair glyphs and characters directly.
    for (qsizetype j = 1; j < cut.size(); ++j)
        starts[j] = flatten(runsOf(text.left(cut.at(j)), font));
    QStringList out;
    qsizetype previous = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        // With "fix" and a ligature for "fi", the start "f" gives another first glyph and "fi"
        // gives the ligature, so glyph 0 stands for "fi" and glyph 1 for "x". The search resumes
        // at the previous cut, so a second glyph of the same character gets an empty text. A glyph
        // that matches nowhere takes the rest of the text, because the loop stops at the last cut.
        qsizetype j = std::max<qsizetype>(previous, 1);
        while (j < cut.size() - 1 && !(starts.at(j).size() > i && starts.at(j).at(i) == glyphs.at(i)))
            ++j;
        out << text.mid(cut.at(previous), cut.at(j) - cut.at(previous));
        previous = j;
    }
    return out;
}

// ---- the file as Qt's writer lays it out

struct XrefEntry
{
    int object = 0;
    qsizetype field = 0; // where its ten offset digits stand
    qsizetype offset = 0;
};

// The positions are those of the file as read; mend() shifts them once it knows its edits.
struct Xref
{
    qsizetype at = -1; // "xref"
    QList<XrefEntry> entries;
    qsizetype startxrefValue = -1; // where the number after "startxref" stands
    qsizetype startxrefLength = 0;

    // Gives nothing for a free object, as readXref records entries marked 'n' only.
    std::optional<qsizetype> offsetOf(int object) const
    {
        for (const XrefEntry &e : entries)
            if (e.object == object)
                return e.offset;
        return std::nullopt;
    }
};

// Reads the table from the end of the file: the last "startxref" gives the table's position, and
// subsections follow up to "trailer". Whatever departs from this layout gives nullopt, on which
// mend() leaves the file alone.
std::optional<Xref> readXref(const QByteArray &pdf)
{
    Xref x;
    const qsizetype start = pdf.lastIndexOf("startxref");
    if (start < 0)
        return std::nullopt;
    qsizetype p = start + 9;
    while (p < pdf.size() && (pdf.at(p) == '\n' || pdf.at(p) == '\r' || pdf.at(p) == ' '))
        ++p;
    x.startxrefValue = p;
    while (p < pdf.size() && std::isdigit(uchar(pdf.at(p))))
        ++p;
    x.startxrefLength = p - x.startxrefValue;
    bool ok = false;
    x.at = pdf.mid(x.startxrefValue, x.startxrefLength).toLongLong(&ok);
    if (!ok || x.at < 0 || !pdf.mid(x.at).startsWith("xref"))
        return std::nullopt;
    p = pdf.indexOf('\n', x.at) + 1;
    while (p > 0 && p < pdf.size() && !pdf.mid(p).startsWith("trailer")) {
        const qsizetype eol = pdf.indexOf('\n', p);
        if (eol < 0)
            return std::nullopt;
        // A subsection starts with its first object number and its count: "0 5" announces entries
        // for objects 0 to 4.
        const QList<QByteArray> head = pdf.mid(p, eol - p).trimmed().split(' ');
        if (head.size() != 2)
            return std::nullopt;
        const int first = head.at(0).toInt();
        const int count = head.at(1).toInt();
        p = eol + 1;
        // An entry is exactly 20 bytes: ten offset digits, a blank, five generation digits, a
        // blank, the letter at byte 17 and a two-byte line end.
        for (int i = 0; i < count; ++i, p += 20) {
            if (p + 20 > pdf.size())
                return std::nullopt;
            if (pdf.at(p + 17) == 'n')
                x.entries.append({first + i, p, pdf.mid(p, 10).toLongLong()});
        }
    }
    return x;
}

// A stream object of the file, found through the cross-reference table.
struct StreamObject
{
    qsizetype start = 0;     // "N 0 obj"
    qsizetype dataStart = 0; // after "stream" and its line end
    qsizetype dataEnd = 0;
    QByteArray data;
};

// The object must really start at its table offset, which guards against a table that does not fit
// the file. Nothing is returned for a stream whose data could not be read as it stands or would
// run past the end of the file.
std::optional<StreamObject> streamObject(const QByteArray &pdf, const Xref &xref, int object)
{
    const std::optional<qsizetype> at = xref.offsetOf(object);
    if (!at || !pdf.mid(*at).startsWith(QByteArray::number(object) + " 0 obj"))
        return std::nullopt;
    StreamObject s;
    s.start = *at;
    const qsizetype stream = pdf.indexOf("stream", s.start);
    if (stream < 0)
        return std::nullopt;
    const QByteArray dictionary = pdf.mid(s.start, stream - s.start);
    // The length must be a direct number closing the dictionary; a reference such as "/Length 7 0
    // R" does not match.
    static const QRegularExpression length(QStringLiteral("/Length (\\d+)\\s*>>"));
    const QRegularExpressionMatch m = length.match(QString::fromLatin1(dictionary));
    if (!m.hasMatch() || dictionary.contains("/Filter"))
        return std::nullopt;
    s.dataStart = stream + 6;
    if (pdf.mid(s.dataStart, 2) == "\r\n")
        s.dataStart += 2;
    else if (pdf.mid(s.dataStart, 1) == "\n")
        s.dataStart += 1;
    s.dataEnd = s.dataStart + m.captured(1).toLongLong();
    if (s.dataEnd > pdf.size())
        return std::nullopt;
    s.data = pdf.mid(s.dataStart, s.dataEnd - s.dataStart);
    return s;
}

// Reads UTF-16 big-endian code units, four hex digits each: "00660069" gives "fi". A character
// beyond U+FFFF arrives as its two surrogates.
QString fromHex(const QByteArray &hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    QString out;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        out += QChar(char16_t((uchar(bytes.at(i)) << 8) | uchar(bytes.at(i + 1))));
    return out;
}

// The reverse of fromHex: each code unit is padded to four digits, so "A" gives "0041".
QByteArray toHex(const QString &text)
{
    QByteArray out;
    for (QChar c : text)
        out += QByteArray::number(c.unicode(), 16).toUpper().rightJustified(4, '0');
    return out;
}

// The entries of a ToUnicode map: code -> text.
QHash<uint, QString> entriesOf(const QByteArray &cmap)
{
    // Ranges are read first and single entries after them, so a bfchar entry replaces a range's
    // text for the same code.
    QHash<uint, QString> out;
    static const QRegularExpression range(
        QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(?:\\[([^\\]]*)\\]|<([0-9A-Fa-f]+)>)"));
    static const QRegularExpression single(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"));
    static const QRegularExpression code(QStringLiteral("<([0-9A-Fa-f]+)>"));
    const QString text = QString::fromLatin1(cmap);
    for (qsizetype at = text.indexOf(u"beginbfrange"); at >= 0; at = text.indexOf(u"beginbfrange", at + 1)) {
        const QString block = text.mid(at, text.indexOf(u"endbfrange", at) - at);
        for (const QRegularExpressionMatch &m : range.globalMatch(block)) {
            const uint first = m.captured(1).toUInt(nullptr, 16);
            const uint last = m.captured(2).toUInt(nullptr, 16);
            // The bracketed form lists one text per code; texts beyond the range's last code are
            // ignored.
            if (!m.captured(3).isNull()) {
                uint c = first;
                for (const QRegularExpressionMatch &d : code.globalMatch(m.captured(3)))
                    if (c <= last)
                        out.insert(c++, fromHex(d.captured(1).toLatin1()));
            } else if (last >= first && last - first < 0x10000) {
                // The other form gives the text of the first code only, and its last code unit
                // counts up: <0001> <0003> <0041> maps 1, 2 and 3 to "A", "B" and "C".
                QString dst = fromHex(m.captured(4).toLatin1());
                for (uint c = first; c <= last && !dst.isEmpty(); ++c) {
                    out.insert(c, dst);
                    dst.back() = QChar(char16_t(dst.back().unicode() + 1));
                }
            }
        }
    }
    for (qsizetype at = text.indexOf(u"beginbfchar"); at >= 0; at = text.indexOf(u"beginbfchar", at + 1)) {
        const QString block = text.mid(at, text.indexOf(u"endbfchar", at) - at);
        for (const QRegularExpressionMatch &m : single.globalMatch(block))
            out.insert(m.captured(1).toUInt(nullptr, 16), fromHex(m.captured(2).toLatin1()));
    }
    return out;
}

// The PostScript name of a face (name 6 of its 'name' table), as the writer names the font.
QString postscriptName(const QRawFont &font)
{
    const QByteArray table = font.fontTable("name");
    if (table.size() < 6)
        return {};
    // A read past the end of the table gives 0, so a cut-off record has name number 0 and is
    // passed over.
    const auto u16 = [&table](qsizetype at) {
        return at + 2 <= table.size() ? qFromBigEndian<quint16>(table.constData() + at) : quint16(0);
    };
    const int count = u16(2);
    const int strings = u16(4);
    for (int i = 0; i < count; ++i) {
        // The records follow a six-byte header and take 12 bytes each; their text offsets count
        // from the start of the string storage.
        const qsizetype record = 6 + 12 * qsizetype(i);
        const int platform = u16(record);
        const int nameId = u16(record + 6);
        const int length = u16(record + 8);
        const qsizetype at = strings + u16(record + 10);
        if (nameId != 6 || at + length > table.size())
            continue;
        const QByteArray raw = table.mid(at, length);
        // Macintosh records (platform 1) hold one byte per character, Unicode and Windows records
        // (0 and 3) UTF-16 big-endian. The first usable record wins.
        if (platform == 1)
            return QString::fromLatin1(raw);
        if (platform == 3 || platform == 0) {
            QString out;
            for (qsizetype j = 0; j + 1 < raw.size(); j += 2)
                out += QChar(char16_t((uchar(raw.at(j)) << 8) | uchar(raw.at(j + 1))));
            return out;
        }
    }
    return {};
}

} // namespace

ShapedText shapeText(const QString &text, const QFont &font)
{
    ShapedText out;
    if (text.isEmpty())
        return out;
    out.runs = runsOf(text, font, &out.ascent);
    const QList<FaceGlyph> glyphs = flatten(out.runs);
    const QList<uint> characters = text.toUcs4();
    QStringList each;
    // One run with as many glyphs as characters is taken to pair off in order, which spares
    // shaping every start of the text. Characters are counted as UCS-4, so a surrogate pair counts
    // once.
    if (out.runs.size() == 1 && glyphs.size() == characters.size()) {
        for (uint c : characters)
            each << QString::fromUcs4(reinterpret_cast<const char32_t *>(&c), 1);
    } else {
        each = charactersByStarts(text, font, glyphs);
    }
    // Cuts the flat list along the runs, so that characters[r][g] belongs to glyph g of run r, as
    // the constructor reads it.
    qsizetype next = 0;
    for (const QGlyphRun &run : std::as_const(out.runs)) {
        const qsizetype n = run.glyphIndexes().size();
        out.characters << each.mid(next, n);
        next += n;
    }
    return out;
}

PdfTextLayer::PdfTextLayer(const QList<PrintOp> &job)
{
    QHash<QString, qsizetype> faceIndex;
    // Runs parallel to m_faces: codes[f] finds the code of a glyph that m_faces[f].glyphs lists
    // under that code.
    QList<QHash<quint32, int>> codes;
    for (const PrintOp &op : job) {
        if (op.kind != PrintOp::Kind::Text || op.text.isEmpty())
            continue;
        const ShapedText shaped = shapeText(op.text, printingFont(op.size, op.bold));
        for (qsizetype r = 0; r < shaped.runs.size(); ++r) {
            const QGlyphRun &run = shaped.runs.at(r);
            const QString key = faceKey(run.rawFont());
            if (!faceIndex.contains(key)) {
                faceIndex.insert(key, m_faces.size());
                // Code 0 is taken by glyph 0 from the start, so the first printed glyph gets code
                // 1.
                m_faces.append(Face{run.rawFont(), {0}, {}});
                codes.append(QHash<quint32, int>{{0, 0}});
            }
            const qsizetype f = faceIndex.value(key);
            Face &face = m_faces[f];
            const QList<quint32> glyphs = run.glyphIndexes();
            for (qsizetype g = 0; g < glyphs.size(); ++g) {
                const quint32 glyph = glyphs.at(g);
                // Printing glyphs 36, 40, 36 gives 36 code 1 and 40 code 2; the repeat changes
                // nothing.
                if (!codes[f].contains(glyph)) {
                    codes[f].insert(glyph, int(face.glyphs.size()));
                    face.glyphs.append(glyph);
                }
                const QString printed = shaped.characters.at(r).value(g);
                // The first text printed with a glyph stays, even if another character later uses
                // the same glyph.
                if (!printed.isEmpty() && !face.printed.contains(glyph))
                    face.printed.insert(glyph, printed);
            }
        }
    }
}

// Works on a copy and assigns it at the very end, so every early return leaves `pdf` as it was. A
// map that cannot be read or matched is passed over while the others are still rewritten.
void PdfTextLayer::mend(QByteArray &pdf) const
{
    if (m_faces.isEmpty())
        return;
    const std::optional<Xref> xref = readXref(pdf);
    if (!xref)
        return;

    // Replaces the bytes from `start` up to but not including `end`, both counted in the unedited
    // file.
    struct Edit
    {
        qsizetype start = 0, end = 0;
        QByteArray bytes;
    };
    QList<Edit> edits;
    // Excluding '>' between the two keys keeps the match inside one font dictionary, so a font
    // without a map cannot pick up the next font's.
    static const QRegularExpression fontWithMap(
        QStringLiteral("/BaseFont /([^\\s/]+)[^>]*?/ToUnicode (\\d+) 0 R"),
        QRegularExpression::DotMatchesEverythingOption);
    // Latin-1 turns each byte into one character, so binary parts of the file do not disturb the
    // search.
    const QString text = QString::fromLatin1(pdf);
    for (const QRegularExpressionMatch &m : fontWithMap.globalMatch(text)) {
        const std::optional<StreamObject> map = streamObject(pdf, *xref, m.captured(2).toInt());
        if (!map)
            continue;
        const QHash<uint, QString> old = entriesOf(map->data);
        QString baseFont = m.captured(1);
        if (baseFont.size() > 7 && baseFont.at(6) == u'+')
            baseFont = baseFont.mid(7); // a subset's tag
        // The face of this map: named alike, and giving each code that the map knows the glyph
        // of the character the writer put there.
        const Face *face = nullptr;
        // The first pass asks for the same PostScript name; only if that finds no face does the
        // second judge by the codes alone.
        for (int pass = 0; pass < 2 && !face; ++pass) {
            for (const Face &f : m_faces) {
                if (pass == 0 && postscriptName(f.font) != baseFont)
                    continue;
                bool fits = true;
                for (auto it = old.cbegin(); it != old.cend() && fits; ++it) {
                    if (it.key() == 0)
                        continue;
                    const QList<quint32> g = f.font.glyphIndexesForString(it.value());
                    // If the map says code 3 is "A", glyphs[3] must be the face's glyph for "A".
                    // One disagreement rules the face out, because its codes were then handed out
                    // in another order.
                    fits =
                        it.key() < uint(f.glyphs.size()) && g.size() == 1 && g.at(0) == f.glyphs.at(it.key());
                }
                if (fits) {
                    face = &f;
                    break;
                }
            }
        }
        if (!face)
            continue;

        QList<QByteArray> lines;
        for (qsizetype c = 0; c < face->glyphs.size(); ++c) {
            // The printed text comes before the writer's, which remains for glyphs without one.
            // Code 0 keeps its old entry and is written only if the map had it.
            const QString printed =
                c == 0 ? old.value(0) : face->printed.value(face->glyphs.at(c), old.value(uint(c)));
            if (c == 0 && !old.contains(0))
                continue;
            if (c > 0 && printed.isEmpty())
                continue;
            // Code 3 standing for "fi" becomes "<0003> <00660069>". Only code 0 can get here
            // without a text, and then it is written as "0000".
            lines << "<" + QByteArray::number(qlonglong(c), 16).toUpper().rightJustified(4, '0') + "> <" +
                         (printed.isEmpty() ? QByteArray("0000") : toHex(printed)) + ">";
        }
        const qsizetype head = map->data.indexOf("endcodespacerange");
        const qsizetype tail = map->data.indexOf("endcmap");
        if (head < 0 || tail < head)
            continue;
        // 17 is the length of "endcodespacerange". The map's head up to there and its tail from
        // "endcmap" stay; all entries in between are replaced.
        QByteArray data = map->data.left(head + 17) + '\n';
        // A bfchar block may hold at most 100 entries, so 250 lines become blocks of 100, 100 and
        // 50.
        for (qsizetype i = 0; i < lines.size(); i += 100) {
            const QList<QByteArray> block = lines.mid(i, 100);
            data += QByteArray::number(block.size()) + " beginbfchar\n";
            for (const QByteArray &l : block)
                data += l + '\n';
            data += "endbfchar\n";
        }
        data += map->data.mid(tail);

        // This piece runs from "N 0 obj" through the line end after "stream", so the new length
        // and the new data go in as one edit. The "endstream" behind it is kept from the file.
        QByteArray dictionary = pdf.mid(map->start, map->dataStart - map->start);
        static const QRegularExpression length(QStringLiteral("/Length \\d+"));
        dictionary = QString::fromLatin1(dictionary)
                         .replace(length, QStringLiteral("/Length %1").arg(data.size()))
                         .toLatin1();
        edits.append({map->start, map->dataEnd, dictionary + data});
    }
    if (edits.isEmpty())
        return;

    // The edits arrive in the order of the fonts, but the copying below moves forward through the
    // file.
    std::sort(edits.begin(), edits.end(), [](const Edit &a, const Edit &b) { return a.start < b.start; });
    // Only edits that end at or before an offset shift it. If an object at 1000 to 1300 grows by
    // 120 bytes, its own start stays 1000 while 1300 becomes 1420.
    const auto moved = [&edits](qsizetype offset) {
        qsizetype shift = 0;
        for (const Edit &e : std::as_const(edits))
            if (e.end <= offset)
                shift += e.bytes.size() - (e.end - e.start);
        return offset + shift;
    };
    QByteArray out;
    out.reserve(pdf.size() + 4096);
    qsizetype at = 0;
    for (const Edit &e : std::as_const(edits)) {
        if (e.start < at)
            return; // overlapping objects: not a file as Qt writes it
        out += pdf.mid(at, e.start - at);
        out += e.bytes;
        at = e.end;
    }
    out += pdf.mid(at);
    // Ten digits replace ten digits, so these writes move nothing and the positions from moved()
    // hold throughout the loop.
    for (const XrefEntry &e : xref->entries)
        out.replace(moved(e.field), 10,
                    QByteArray::number(qlonglong(moved(e.offset))).rightJustified(10, '0'));
    // This number is not padded and may gain or lose a digit, so it is replaced after the
    // fixed-width entries.
    out.replace(moved(xref->startxrefValue), xref->startxrefLength,
                QByteArray::number(qlonglong(moved(xref->at))));
    pdf = out;
}

} // namespace jxc
