#!/usr/bin/env bash
# Sale on credit and repayment with the real programs: a sale to a new customer who pays part of
# it, the debtors list and the statement window showing what is owed, refused repayments, a
# repayment of the rest, the statement's print, the debtors list and its print without the
# customer.
# Usage: credit.sh BIN_DIR TOOLS_DIR ARTEFACT_DIR   (runs itself again under Xvfb)
set -euo pipefail

. "$(dirname "$0")/lib.sh"
e2e_setup "$@"
customer='赵记商行'
today=$(date +%F)
sqlite3 "$db" "insert into pinming (bianma, pinming, danwei, jinhuojia, xiaoshoujia, by5, shuliang, jine, shangxian, xiaxian)
               values ('10020001', '得力订书机', '台', '20', '50', '45', '40', '800', '100', '5');
               insert into xianjin (bianhao, kehu, zhaiyao, yingshou, yishou, qiankuan, shoukuanren, shijian)
               values ('lz000001', '老主顾', '发货', '20', '0', '20', '王会计', '2026-01-05');"

# The window whose title begins so comes to the top and takes the focus and writes its controls anew (controls shown
# since it became active are then known too).
bring_up() { # title
  local id other
  id=$(xdotool search --onlyvisible --name "^$1" 2>/dev/null | head -1) || true
  [ -n "$id" ] || { echo "FAIL: no window $1 on screen"; shot "no-window"; exit 1; }
  other=$(xdotool search --onlyvisible --name '^jxcdesk V3.51' 2>/dev/null | head -1) || true
  [ "$other" != "$id" ] || other=$(xdotool search --onlyvisible --name '^客户欠款明细' 2>/dev/null | head -1) || true
  rm -f "$JXC_TEST_GEOMETRY"
  [ -z "$other" ] || xdotool windowfocus --sync "$other" 2>/dev/null || true
  shown
  rm -f "$JXC_TEST_GEOMETRY"
  xdotool windowraise "$id"
  xdotool windowfocus --sync "$id"
  wait_window "$1"
}
open_menu_item() { # menu, how many entries down, window title
  local keys=() _
  for _ in $(seq "$2"); do keys+=(Down); done
  menu "$1" "${keys[@]}" Return
  wait_window "$3"
}
pdf_count() { (shopt -s nullglob; set -- "$folder"/prints/*.pdf; echo $#); }
readable_pdf_beyond() { # count before: a new PDF is there and reads whole
  [ "$(pdf_count)" -gt "$1" ] && pdftotext "$(newest_pdf)" - >/dev/null 2>&1
}
counts() { sql "select (select count(*) from xianjin) || '|' || (select count(*) from bianhao) || '|' || (select count(*) from songhuodan) || '|' || (select count(*) from kehu)"; }

start_program
log_in

# ---- a sale of 100 of which 30 is paid
typein DataCombo1 "$customer"
typein Text18 '得力订书机'
typein Text4 '2'
click Command1
typein Text16 '30'
shot credit-sale
click Text16
xdotool key F10
check "the sale on credit is booked" becomes "select count(*) from xianjin where kehu = '$customer'" 1
sale=$(sql "select bianhao from xianjin where kehu = '$customer' and zhaiyao = '发货'")
check "the sale row owes the part not paid" becomes "select cast(yingshou as real) || '|' || cast(yishou as real) || '|' || cast(qiankuan as real) from xianjin where bianhao = '$sale'" "100.0|30.0|70.0"
check "the new customer is recorded" becomes "select count(*) from kehu where kehu = '$customer'" 1
check "the stock fell by the two sold" becomes "select trim(shuliang) from pinming where bianma = '10020001'" 38
shot paid

# ---- the debtors list lists the customer, largest debt first
open_menu_item kehuzhang 1 '欠款客户列表'
shot debtors-before
check "the debtors list holds the customer's debt" becomes "select cast(欠款 as real) from qiankuan where 客户 = '$customer'" 70.0
click Command1
bring_up 'jxcdesk V3.51'

# ---- the statement shows the open amount
open_menu_item kehuzhang 2 '客户欠款明细'
shot statement-open
before=$(counts)

# a quote and "%" in the name: no open items, and a repayment on that name is refused
typein DataCombo1 "赵'%"
click Command1
check "a quote and % in the name find nothing" answer_box '^提示$' bad-name
bring_up '客户欠款明细'
typein Text3 "赵'%"
typein Text2 '10'
typein Text5 "$admin"
click Command2
check "a repayment on that name is refused" answer_box '^提示“$' bad-name-repayment
bring_up '客户欠款明细'
check "nothing was written for that name" test "$(counts)" = "$before"

# the customer picked from the list fills the repayment's customer box (the repayment below is
# booked under the name picked, not the one typed above); the search shows 70 owed
p=$(awk '$1=="DataCombo1" {printf "%d %d\n", $2 + $4 - 8, $3 + $5 / 2}' "$JXC_TEST_GEOMETRY")
xdotool mousemove $p click 1
shown
shot customer-list
xdotool key Home Return
check "the name picked fills the repayment's customer box" wait_for 3 holds Text3 "$customer"
click Command1
shown
bring_up '客户欠款明细'
shot statement
check "the search makes the one logged in the payee" wait_for 3 holds Text5 "$admin"
check "the statement's open items are the sale's" test "$(sql "select group_concat(bianhao) from xianjin where kehu = '$customer' and coalesce(cast(yingshou as real), 0) <> coalesce(cast(yishou as real), 0)")" = "$sale"
check "the customer owes 70 by the ledger" test "$(sql "select sum(coalesce(cast(yingshou as real), 0)) - sum(coalesce(cast(yishou as real), 0)) from xianjin where kehu = '$customer'")" = 70.0

# letters in the amount, an empty amount, more than is owed: each refused with its message
click Text2
xdotool key ctrl+a BackSpace
xdotool type --delay 40 'a'
check "a letter in the amount is refused" answer_box '^提示$' bad-amount-letter
bring_up '客户欠款明细'
click Text2
xdotool key ctrl+a BackSpace
click Command2
check "an empty amount is refused" answer_box '^提示“$' bad-amount-empty
bring_up '客户欠款明细'
typein Text2 '80'
click Command2
check "more than is owed is refused" answer_box '^提示“$' bad-amount-too-much
bring_up '客户欠款明细'
check "the refused repayments wrote nothing" test "$(counts)" = "$before"

# ---- the repayment of the 70 owed
typein Text2 '70'
shot repayment
click Command2
check "the repayment is booked" becomes "select count(*) from xianjin where kehu = '$customer'" 2
bring_up '客户欠款明细'
shot repaid
repaid=$(sql "select bianhao from xianjin where kehu = '$customer' and zhaiyao = '客户还款'")
check "the repayment row as booked" becomes "select kehu || '|' || coalesce(yingshou, '') || '|' || yishou || '|' || qiankuan || '|' || shoukuanren || '|' || shijian from xianjin where bianhao = '$repaid'" \
  "$customer||70.00|-70.00|$admin|$today"
check "the repayment took the next number" becomes "select group_concat(bianhao) from (select bianhao from bianhao order by bianhao)" "$sale,$repaid"
check "the customer owes nothing now" becomes "select sum(coalesce(cast(yingshou as real), 0)) - sum(coalesce(cast(yishou as real), 0)) from xianjin where kehu = '$customer'" 0.0

# ---- the statement's print
n=$(pdf_count)
click Command4
check "the statement was printed to PDF" wait_for 15 readable_pdf_beyond "$n"
pdf=$(newest_pdf)
if [ -n "$pdf" ]; then
  text=$(pdf_text "$pdf")
  for want in "客户名称：$customer" "$sale" "$repaid" 客户还款 100.00 30.00 70.00 -70.00 \
    "应收款合计：100.00元" "实收款：100.00元" "仍欠款：0.00元"; do
    check "the statement shows $want" grep -q -- "$want" <<<"$text"
  done
  keep_pages "$pdf" statement-page
fi
shot statement-printed

# ---- the debtors list no longer lists the customer; its print neither
bring_up 'jxcdesk V3.51'
open_menu_item kehuzhang 1 '欠款客户列表'
shot debtors-after
check "the customer's debt is settled in the debtors table" becomes "select cast(欠款 as real) from qiankuan where 客户 = '$customer'" 0.0
check "the debtors list has only the other debtor" becomes "select group_concat(客户) from qiankuan where cast(欠款 as real) > 0" '老主顾'
n=$(pdf_count)
click Command2
check "the debtors list was printed to PDF" wait_for 15 readable_pdf_beyond "$n"
pdf=$(newest_pdf)
if [ -n "$pdf" ]; then
  text=$(pdf_text "$pdf")
  check "the debtors print lists the other debtor" grep -q '老主顾' <<<"$text"
  check "the debtors print leaves the customer out" bash -c "! grep -q '$customer' <<<'$text'"
  check "the debtors print's total" grep -q '欠款合计：20.00元' <<<"$text"
  keep_pages "$pdf" debtors-page
fi
shot debtors-printed

bring_up 'jxcdesk V3.51'
quit_from_here

e2e_finish "credit road"
