#!/usr/bin/env bash
# The sales return with the real programs: a sale to a customer, a return of part of it booked and
# printed, a return of more than is left refused, bad input refused, and a return killed halfway
# through its booking leaving nothing half-written.
# Usage: return.sh BIN_DIR TOOLS_DIR ARTEFACT_DIR   (runs itself again under Xvfb)
set -euo pipefail

. "$(dirname "$0")/lib.sh"
e2e_setup "$@"
customer='钱家文具'
product='晨光中性笔'
sqlite3 "$db" "insert into pinming (bianma, pinming, danwei, jinhuojia, xiaoshoujia, by5, shuliang, jine, shangxian, xiaxian)
               values ('10030001', '$product', '支', '1.5', '3', '2.5', '200', '300', '500', '10'),
                      ('10030002', '得力胶水', '瓶', '2', '4', '3.5', '50', '100', '100', '5');"

# The return window and its print page both carry the title "jxcdesk"; the main window's begins so.
jxcdesk_windows() { xdotool search --onlyvisible --name '^jxcdesk$' 2>/dev/null | wc -l; }
return_window_up() { head -1 "$JXC_TEST_GEOMETRY" 2>/dev/null | grep -qx '@window jxcdesk' && grep -q '^Command9 ' "$JXC_TEST_GEOMETRY"; }
wait_return_window() {
  wait_for 20 return_window_up || { echo "FAIL: the return window did not come up"; shot "missing-return-window"; exit 1; }
  shown
}
# A box of the return window: the window's own title, so it is told apart by there being two.
wait_second_window() { wait_for 10 bash -c '[ "$(xdotool search --onlyvisible --name "^jxcdesk\$" 2>/dev/null | wc -l)" -ge 2 ]'; }
back_to_return_window() { # after a box or the page: the window has the focus again, its controls known
  wait_for 10 bash -c '[ "$(xdotool search --onlyvisible --name "^jxcdesk\$" 2>/dev/null | wc -l)" -le 1 ]' || true
  xdotool windowfocus --sync "$return_window" 2>/dev/null || true
  if ! wait_for 2 return_window_up; then
    local id; id=$(xdotool search --onlyvisible --name '^jxcdesk V3.51' 2>/dev/null | head -1) || true
    xdotool windowfocus --sync "$id" 2>/dev/null || true
    shown
    xdotool windowfocus --sync "$return_window" 2>/dev/null || true
  fi
  wait_return_window
}
close_page() { # the print page: the window titled jxcdesk that is not the return window
  local id
  for id in $(xdotool search --onlyvisible --name '^jxcdesk$' 2>/dev/null || true); do
    [ "$id" = "$return_window" ] && continue
    xdotool windowfocus --sync "$id" 2>/dev/null || true
    shown
    close_focused_window
    return 0
  done
  return 1
}
return_line() { # quantity: a line of the product for the customer
  typein Text18 "$product"
  typein Text4 "$1"
  click Command1
}
counts() { sql "select (select count(*) from songhuodan) || '|' || (select count(*) from xianjin) || '|' || (select count(*) from bianhao) || '|' || (select shuliang from pinming where bianma = '10030001')"; }
pdf_count() { (shopt -s nullglob; set -- "$folder"/prints/*.pdf; echo $#); }
readable_pdf_beyond() { [ "$(pdf_count)" -gt "$1" ] && pdftotext "$(newest_pdf)" - >/dev/null 2>&1; }

start_program
log_in

# ---- the sale: 10 pens at 3, paid in full
typein DataCombo1 "$customer"
typein Text18 "$product"
typein Text4 '10'
click Command1
click Text16
xdotool key F10
check "the sale is booked" becomes "select count(*) from xianjin where kehu = '$customer'" 1
sale=$(sql "select bianhao from xianjin where kehu = '$customer'")
check "the stock fell by the ten sold" becomes "select trim(shuliang) from pinming where bianma = '10030001'" 190
shot sold

# ---- a return of 4 of the 10
wait_window 'jxcdesk V3.51'
click tui
wait_return_window
return_window=$(xdotool search --onlyvisible --name '^jxcdesk$' | head -1)
shot return-open
typein DataCombo1 "$customer"
return_line 4
shot return-staged
check "the window pays the 12 back in cash" wait_for 3 holds Text3 '12.00'
check "the return's total" wait_for 3 holds Text2 '12'
check "the line is staged as a return" becomes "select bianma || '|' || pinming || '|' || shuliang || '|' || jine || '|' || beizhu from songhuodantmp where kehu = '$customer'" \
  "10030001|$product|-4|-12.00|退货"
n=$(pdf_count)
click Command9
check "the return asks whether to print" answer_box '^提示$' print-question
check "the return's page was printed to PDF" wait_for 15 readable_pdf_beyond "$n"
shot return-page
# The default paper format writes no status text: the page closes by itself once it printed.
only_return_window() { [ "$(xdotool search --onlyvisible --name "^jxcdesk\$" 2>/dev/null | wc -l)" -le 1 ]; }
# The window resets only after the page is gone.
check "the return window is reset once the page printed" wait_for 10 holds Text3 '0'
check "no empty page stays on the screen" only_return_window
back_to_return_window

check "the return is booked" becomes "select count(*) from xianjin where kehu = '$customer' and zhaiyao = '退货'" 1
returned=$(sql "select bianhao from xianjin where kehu = '$customer' and zhaiyao = '退货'")
check "the return has a number of its own" test -n "$returned" -a "$returned" != "$sale"
check "the return line is committed" becomes "select bianhao || '|' || shuliang || '|' || danjia || '|' || jine || '|' || beizhu from songhuodan where kehu = '$customer' and cast(shuliang as real) < 0" \
  "$returned|-4|3|-12.00|退货"
check "the ledger row pays the 12 back" becomes "select yingshou || '|' || yishou || '|' || trim(qiankuan) || '|' || shoukuanren from xianjin where bianhao = '$returned'" \
  "-12|-12.00|0|$admin"
check "the number is recorded" becomes "select count(*) from bianhao where bianhao = '$returned'" 1
check "the stock rose by the four returned" becomes "select trim(shuliang) || '|' || trim(jine) from pinming where bianma = '10030001'" "194|291"
check "nothing is left staged" becomes "select count(*) from songhuodantmp where bianma is not null" 0
pdf=$(newest_pdf)
if [ -n "$pdf" ]; then
  # Blanks kept; in reading order, since the layout mode sets the text on a grid of character
  # cells that has no room for the title's narrow blanks.
  check "the page's title is 退 货 单" grep -q '退 货 单' <(pdftotext -raw "$pdf" -)
  text=$(pdf_text "$pdf")
  for want in "$returned" "$customer" "$product" 12.00; do
    check "the page shows $want" grep -q -- "$want" <<<"$text"
  done
  keep_pages "$pdf" return-page
fi

# ---- more than is left (6 of the 10) is refused, and so is bad input; nothing is written
before=$(counts)
typein DataCombo1 "$customer"
return_line 7
check "a return of more than was bought is refused" wait_second_window
check "the refusal is answered" answer_box 'jxcdesk' too-many
back_to_return_window
typein DataCombo1 "钱'%"
return_line 1
wait_second_window || true
check "a quote and % in the name: refused, that name bought nothing" answer_box 'jxcdesk' bad-name
back_to_return_window
typein DataCombo1 "$customer"
typein Text18 "$product"
click Text4
xdotool key ctrl+a BackSpace
xdotool type --delay 40 'x'
check "a letter in the quantity is refused" answer_box '^提示$' bad-quantity
back_to_return_window
click Text4
xdotool key ctrl+a BackSpace
click Command1
check "an empty quantity is refused" answer_box '^提示$' empty-quantity
back_to_return_window
check "the refused lines wrote nothing" test "$(counts)" = "$before"
check "the refused lines staged nothing" test "$(sql "select count(*) from songhuodantmp where bianma is not null")" = 0
shot refused

close_with Command8
quit_program

# ---- a return killed between its lines and its ledger row leaves nothing half-written
before=$(counts)
pause_at return
start_program
log_in
click tui
wait_return_window
typein DataCombo1 "$customer"
return_line 2
shot killed-return
click Command9
kill_at_pause return
start_program
log_in
quit_program
check "no half-written return after the kill" test "$(counts)" = "$before"
check "no line without its ledger row" test "$(sql "select count(*) from songhuodan where bianhao not in (select bianhao from xianjin)")" = 0

e2e_finish "return road"
