#pragma once

#include <QString>

#include <optional>

namespace jxc {

class Connection;

/// The notice and footer lines of table A (A1, A2, A3), when it has a row.
struct NoticeLines
{
    QString notice;
    QString footer1;
    QString footer2;
};
std::optional<NoticeLines> readNoticeLines(Connection &db);

/// The text the notice editor shows for the stored lines: each trimmed of blanks and followed by
/// a line break, so three lines and an empty fourth.
QString noticeEditorText(const NoticeLines &lines);

/// The three lines a typed text stores: its first three lines (split at line feeds, carriage
/// returns dropped), each trimmed of blanks; lines the text does not have are "".
NoticeLines noticeLinesOfText(const QString &text);

/// Replaces the row of table A by the given lines, all or nothing: a failed write keeps the old
/// row. Throws DataError then.
void saveNoticeLines(Connection &db, const NoticeLines &lines);

} // namespace jxc
