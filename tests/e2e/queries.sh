#!/usr/bin/env bash
# The queries road with the real programs: two sales of the day (one paid, one on credit), a
# repayment of the credit customer in the statement window; the sales query of the day lists both
# sales (grid, print, export), the receipts query of the payee's day shows the repayment (grid,
# print, export). Bad input on the query windows: letters in a date box, a quote and "%" in a
# name box, an empty choice, letters in an amount box.
# Usage: queries.sh BIN_DIR TOOLS_DIR ARTEFACT_DIR   (runs itself again under Xvfb)
set -euo pipefail

. "$(dirname "$0")/lib.sh"
e2e_setup "$@"
# The spreadsheet backend that writes .xlsx files into the program folder's exports/ and opens
# nothing.
sed -i '/^\[export\]$/,/^\[/ s/^backend=desktop$/backend=files/' "$ini"
grep -q '^backend=files$' "$ini" || { echo "FAIL: could not choose the spreadsheet files backend"; exit 1; }
sqlite3 "$db" "insert into pinming (bianma, pinming, danwei, jinhuojia, xiaoshoujia, by5, shuliang, jine, shangxian, xiaxian)
               values ('10010001', '英雄钢笔', '支', '5', '12', '10', '100', '500', '200', '10'),
                      ('10010003', '晨光铅笔', '支', '0.5', '1', '0.8', '300', '150', '500', '20');"
today=$(date +%F)

# The sales query window and its print page both carry the caption "jxcdesk"; the query window is
# the one with the button 查询.
query_window_active() {
  [ "$(head -1 "$JXC_TEST_GEOMETRY" 2>/dev/null)" = "@window jxcdesk" ] && grep -q '^Command1 ' "$JXC_TEST_GEOMETRY"
}
page_active() { # the print page: the caption "jxcdesk" and no button
  [ "$(head -1 "$JXC_TEST_GEOMETRY" 2>/dev/null)" = "@window jxcdesk" ] && ! grep -q '^Command1 ' "$JXC_TEST_GEOMETRY"
}
wait_query_window() {
  wait_for 20 query_window_active || { echo "FAIL: the sales query window did not come up"; shot "missing-query-window"; exit 1; }
  shown
}
# What the query windows must never write: the committed tables, as counts.
written() { sql "select (select count(*) from songhuodan) || '/' || (select count(*) from xianjin) || '/' || (select count(*) from bianhao) || '/' || (select count(*) from kehu)"; }
pdfs() { find "$folder/prints" -name "*.pdf" 2>/dev/null | wc -l || true; }
more_pdfs_than() { [ "$(pdfs)" -gt "$1" ]; }
any_xlsx() { [ -n "$(newest_xlsx)" ]; }
more_xlsx_than() { [ "$(ls "$folder"/exports/*.xlsx 2>/dev/null | wc -l)" -gt "$1" ]; }
newest_xlsx() { ls -t "$folder"/exports/*.xlsx 2>/dev/null | head -1 || true; }
xlsx_text() { # workbook: its shared strings and sheet cells as text
  { unzip -p "$1" xl/sharedStrings.xml 2>/dev/null; unzip -p "$1" xl/worksheets/sheet1.xml 2>/dev/null; } | sed 's/<[^>]*>/ /g'
}

start_program
log_in

# ---- two sales of the day: one paid in full, one on credit
typein DataCombo1 '王老板'
typein Text18 '英雄钢笔'
typein Text4 '2'
click Command1
click Text16
xdotool key F10
check "the paid sale is booked" becomes "select count(*) from xianjin where kehu = '王老板'" 1
typein DataCombo1 '李老板'
typein Text18 '晨光铅笔'
typein Text4 '10'
click Command1
typein Text16 '4'
shot credit-sale
click Text16
xdotool key F10
check "the credit sale is booked" becomes "select count(*) from xianjin where kehu = '李老板'" 1
check "the two sales as booked" becomes "select group_concat(bianhao || ':' || kehu || ':' || yingshou || ':' || yishou || ':' || qiankuan || ':' || shijian, ' ') from (select * from xianjin order by bianhao)" \
  "rq000001:王老板:24.00:24.00:0.00:$today rq000002:李老板:10.00:4:6.00:$today"

# ---- the repayment of the credit customer, in the statement window (客户帐单 → 客户欠款明细)
menu kehuzhang Down Down Return
wait_window '客户欠款明细'
typein DataCombo1 '李老板'
click DataCombo1       # a click in the list copies the customer into the repayment's box
click Command1         # 搜索
shown
shot statement
# letters in the amount: refused key by key, nothing written
before=$(written)
typein Text2 'a'
check "a letter in the amount is refused with its message" answer_box '提示' statement-letter
back_in '客户欠款明细'
check "the refused amount wrote nothing" test "$(written)" = "$before"
typein Text2 '6'
click Command2         # 收款确认
check "the repayment is booked" becomes "select count(*) from xianjin where zhaiyao = '客户还款'" 1
check "the repayment row" becomes "select bianhao || '|' || kehu || '|' || yishou || '|' || qiankuan || '|' || shijian || '|' || shoukuanren from xianjin where zhaiyao = '客户还款'" \
  "rq000003|李老板|6.00|-6.00|$today|$admin"
shot repaid
close_with Command5    # 关  闭
wait_window 'jxcdesk V3.51'

# ---- the sales query of the day (查询 → 销售汇总查询 → 按日汇总查询)
menu chxun1 Down Down Right Return
wait_query_window
shot sales-query-opened
typein DataCombo1 "$today"
click Command1         # 查询
check "the query of the day staged both sales for its print" \
  becomes "select group_concat(bianhao || ':' || kehu || ':' || pinming || ':' || jine, ' ') from (select * from songhuodantmp order by bianhao)" \
  "rq000001:王老板:英雄钢笔:24.00 rq000002:李老板:晨光铅笔:10.00"
shot sales-query-day

# letters in the date box: "没有数据", nothing written
before=$(written)
typein DataCombo1 'abcd'
click Command1
check "letters in the date give the message 没有数据" answer_box '提示' sales-query-letters
wait_query_window
check "the query with letters wrote nothing" test "$(written)" = "$before"
check "the query with letters staged nothing" becomes "select count(*) from songhuodantmp" 0

# the day again, then its print and its export
typein DataCombo1 "$today"
click Command1
check "the day's query lists both sales again" becomes "select count(*) from songhuodantmp" 2
prints=$(pdfs)
click Command2         # 打印: the statement page prints as it opens
check "the sales query was printed" wait_for 20 more_pdfs_than "$prints"
check "the print page is in front" wait_for 20 page_active
shot sales-query-print
close_focused_window
wait_query_window
pdf=$(newest_pdf)
if [ -n "$pdf" ]; then
  text=$(pdf_text "$pdf")
  for want in 对帐单 按日查询 "rq000001王老板英雄钢笔支21224.00$today" "rq000002李老板晨光铅笔支10110.00$today" \
      ￥：34.00元 叁拾肆元零角零分; do
    check "the query's print shows $want" grep -qF -- "$want" <<<"$text"
  done
  keep_pages "$pdf" sales-query-page
fi
click Command4         # 输出数据: the workbook is written; no spreadsheet program opens it
check "the sales query was exported" wait_for 20 any_xlsx
shown
shot sales-query-export
wait_query_window
book=$(newest_xlsx)
if [ -n "$book" ]; then
  text=$(xlsx_text "$book")
  for want in 编号 rq000001 王老板 英雄钢笔 rq000002 李老板 晨光铅笔 合计金额：34.00元; do
    check "the query's workbook holds $want" grep -qF -- "$want" <<<"$text"
  done
fi
close_with Command3    # 关闭
wait_window 'jxcdesk V3.51'
check "closing the query window empties its staged copy" becomes "select count(*) from songhuodantmp" 0

# a quote and "%" in the customer's name (查询 → 按客户名称查询 → 按日查询): no wildcard, no error
menu chxun1 Down Down Down Down Right Return
wait_query_window
before=$(written)
typein DataCombo1 "李'%"
typein DataCombo2 "$today"
click Command1
check "a quote and % in the name find nothing" answer_box '提示' customer-query-quote
wait_query_window
check "that query wrote nothing" test "$(written)" = "$before"
check "that query staged nothing" test "$(sql "select count(*) from songhuodantmp")" = 0
typein DataCombo1 '李老板'
click Command1
check "the customer's own name finds the credit sale" \
  becomes "select group_concat(bianhao) from songhuodantmp" rq000002
shot customer-query
close_with Command3
wait_window 'jxcdesk V3.51'

# ---- the receipts query of the payee's day (查询 → 按收款人查询 → 日查询)
menu chxun1 Up Right Return
wait_window '数据查询'
shot receipts-opened
# nothing chosen: the message, nothing written
before=$(written)
click Command1
check "a query with nothing chosen gives its message" answer_box '提示' receipts-empty
back_in '数据查询'
check "that query wrote nothing" test "$(written)" = "$before"
# the lists take only their own entries: the payee, then the day
click DataCombo1
xdotool key Down Return
shown
click DataCombo2
xdotool key Down Return
shown
click Command1
shown
shot receipts-day
prints=$(pdfs)
click Command2         # 打印
check "the receipts query was printed" wait_for 20 more_pdfs_than "$prints"
wait_window '收款人查询'
shot receipts-print
close_focused_window
wait_window '数据查询'
pdf=$(newest_pdf)
if [ -n "$pdf" ]; then
  text=$(pdf_text "$pdf")
  for want in 收款人查询表 "收款人：$admin" "时间：$today" "rq000001王老板24.0024.000.00$today$admin" \
      "rq000002李老板10.0046.00$today$admin" "rq000003李老板6.00-6.00$today$admin" 已收款：34.00元 欠款：0.00元; do
    check "the receipts print shows $want" grep -qF -- "$want" <<<"$text"
  done
  keep_pages "$pdf" receipts-page
fi
books=$(ls "$folder"/exports/*.xlsx | wc -l)
click Command4         # 输出数据
check "the receipts query was exported" wait_for 20 more_xlsx_than "$books"
wait_window '数据查询'
book=$(newest_xlsx)
if [ -n "$book" ]; then
  text=$(xlsx_text "$book")
  for want in 送货单编号 rq000003 客户还款 李老板 已收款合计：34.00元; do
    check "the receipts workbook holds $want" grep -qF -- "$want" <<<"$text"
  done
fi
close_with Command3
wait_window 'jxcdesk V3.51'
check "the query windows wrote nothing" test "$(written)" = "2/3/3/2"
quit_program

e2e_finish "queries road"
