#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace jxc {

/// The surface of a print page, on which the document print writes its status lines: one line
/// per write, each below the ones written before (by earlier copies too). The page's window
/// shows them; nothing here draws.
class PageWindow
{
public:
    struct Line
    {
        int indent = 0; ///< character cells before the text
        QString text;
    };

    /// Writes one line, the text after indent character cells; an empty line by default.
    void printLine(const QString &text = QString(), int indent = 0);
    QList<Line> lines() const { return m_lines; }
    /// The lines as they read, each indent written as that many blanks.
    QStringList texts() const;
    void clear() { m_lines.clear(); }

private:
    QList<Line> m_lines;
};

/// The status lines of one printed copy: three empty lines, "正在打印,请稍后......" after 20
/// character cells, two empty lines, "打印完成后请关闭此页" after 20 cells; format "0" writes five
/// empty lines and no text.
void writePrintingStatus(PageWindow &page, QStringView paperFormat);

/// The status lines of a page that only says it prints: three empty lines and "正在打印,请稍后......"
/// after 20 character cells.
void writePrintingNotice(PageWindow &page);

/// The status lines of a reprint: those of writePrintingStatus in every format ("0" too), the
/// texts indented by 15 character cells in format "1" and by 20 in the others.
void writeReprintStatus(PageWindow &page, QStringView paperFormat);

} // namespace jxc
