/*
 * Moves the notice and footer texts between table A and the single text of the editor. Reading
 * takes the row with the lowest id, and saving leaves just one row, so the two agree.
 * noticeLinesOfText undoes noticeEditorText, ignoring the empty fourth line.
 */
#include "common/noticelines.h"

#include "platform/ado.h"
#include "platform/numbertext.h"

namespace jxc {

std::optional<NoticeLines> readNoticeLines(Connection &db)
{
    Recordset rs = db.Query(QStringLiteral("select * from A order by id limit 1"));
    if (rs.Eof())
        return std::nullopt;
    return NoticeLines{rs.Text(QStringLiteral("A1")), rs.Text(QStringLiteral("A2")),
                       rs.Text(QStringLiteral("A3"))};
}

QString noticeEditorText(const NoticeLines &lines)
{
    return Trim(lines.notice) + u'\n' + Trim(lines.footer1) + u'\n' + Trim(lines.footer2) + u'\n';
}

NoticeLines noticeLinesOfText(const QString &text)
{
    QString plain = text;
    plain.remove(u'\r');
    const QStringList split = plain.split(u'\n');
    // Guards the index: the text "a" gives "a" and two empty lines.
    const auto line = [&split](int i) { return i < split.size() ? Trim(split.at(i)) : QStringLiteral(""); };
    return {line(0), line(1), line(2)};
}

void saveNoticeLines(Connection &db, const NoticeLines &lines)
{
    // Delete and insert share one transaction, as a failure between them would otherwise leave the
    // table empty.
    Transaction t(db);
    db.Execute(QStringLiteral("delete from A"));
    db.Execute(QStringLiteral("insert into A (A1, A2, A3) values (?, ?, ?)"),
               {lines.notice, lines.footer1, lines.footer2});
    t.commit();
}

} // namespace jxc
