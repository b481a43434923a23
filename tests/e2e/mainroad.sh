#!/usr/bin/env bash
# The main road with the real programs: first start, login, a sale of two lines with a discount,
# payment, print to PDF, quit; a second start while one runs, also from another program folder on
# the same database; a payment killed halfway.
# Usage: mainroad.sh BIN_DIR TOOLS_DIR ARTEFACT_DIR   (runs itself again under Xvfb)
set -euo pipefail

. "$(dirname "$0")/lib.sh"
e2e_setup "$@"
sqlite3 "$db" "insert into pinming (bianma, pinming, danwei, jinhuojia, xiaoshoujia, by5, shuliang, jine, shangxian, xiaxian)
               values ('10010001', '英雄钢笔', '支', '5', '12', '10', '100', '500', '200', '10'),
                      ('10010003', '晨光铅笔', '支', '0.5', '1', '0.8', '300', '150', '500', '20');"

# ---- first start
start_program
shot login
check "the first run registered the data source" grep -q "Database=$db" "$ODBCINI"
check "the first-run marker is gone" test ! -e "$folder/sn.txt"

# ---- a second start while the first runs says so and ends
"$folder/jxcdesk" 2>/dev/null &
second=$!
check "the second start says it is running" wait_for 10 window_named '提示'
xdotool key Return
check "the second start ends" wait_for 10 bash -c "! kill -0 $second 2>/dev/null"

# ---- so does a copy from another program folder whose data source names the same database
other=$work/other
mkdir -p "$other"
cp "$bin/jxcdesk" "$bin/hxy" "$other/"
"$tools/prepare-folder" "$other"
rm -f "$other/sn.txt"
"$other/jxcdesk" 2>/dev/null &
second=$!
check "a copy from another folder on the same database says so" wait_for 10 window_named '提示'
xdotool key Return
check "that copy ends" wait_for 10 bash -c "! kill -0 $second 2>/dev/null"

log_in

# ---- a sale: one line whose whole name is typed key by key (the box completes it at the first
# key; the keys after it keep it whole), one product new to the catalogue
typein DataCombo1 '王老板'
typein Text18 '英雄钢笔'
typein Text4 '2'
click Command1
typein Text18 '新品墨水'
typein Text4 '1'
typein Text5 '20'
click Command1
click Label22          # the discount on the total
xdotool type --delay 40 '4'
typein Text16 '50'
shot main
click Text16
xdotool key F10
check "the payment is booked" becomes "select count(*) from xianjin" 1
shot paid
click Command2         # print, in the paper format of the settings
check "the print is written" wait_for 20 any_pdf
quit_from_here

# ---- what the sale wrote
check "two lines in songhuodan" test "$(sql "select count(*) from songhuodan where bianhao = 'rq000001'")" = 2
check "the lines as sold" test "$(sql "select group_concat(bianma || ':' || pinming || ':' || shuliang || ':' || jine, ' ') from songhuodan order by id")" \
  = "10010001:英雄钢笔:2:24.00 10010004:新品墨水:1:20.00"
check "one ledger row" test "$(sql "select bianhao || '|' || kehu || '|' || yingshou || '|' || yishou || '|' || qiankuan || '|' || y1 from xianjin")" \
  = "rq000001|王老板|40.00|40.00|0.00|4"
check "the number carries the seeder's prefix and is recorded" test "$(sql "select group_concat(bianhao) from bianhao")" = "rq000001"
check "the new customer is recorded" test "$(sql "select count(*) from kehu where kehu = '王老板'")" = 1
check "the stock fell" test "$(sql "select shuliang || '|' || jine from pinming where bianma = '10010001'")" = " 98| 490"
check "the typed name made no product of its own" test "$(sql "select count(*) from pinming where pinming like '英雄%'")" = 1
check "the new product is in the catalogue" test "$(sql "select bianma || '|' || shuliang from pinming where pinming = '新品墨水'")" = "10010004|-1"
check "nothing is left staged" test "$(sql "select count(*) from songhuodantmp where bianma is not null")" = 0

pdf=$(ls "$folder"/prints/*.pdf 2>/dev/null | head -1 || true)
check "the document was printed to PDF" test -n "$pdf"
if [ -n "$pdf" ]; then
  pdftotext -layout "$pdf" "$work/page.txt"
  text=$(tr -d ' ' < "$work/page.txt")
  line1=$(ini_value seeder line1 | tr -d ' "')
  for want in "$line1" rq000001 王老板 英雄钢笔 新品墨水 44.00 肆拾肆元; do
    check "the page shows $want" grep -q -- "$want" <<<"$text"
  done
  pdftoppm -png -r 60 -f 1 -l 1 "$pdf" "$art/page" || true
fi

# ---- a payment killed halfway leaves nothing half-written
pause_at payment
start_program
log_in
typein DataCombo1 '李四'
typein Text18 '钢'
typein Text4 '1'
click Command1
click Text16
shot killed-payment
xdotool key F10
kill_at_pause payment
start_program
log_in
quit_program
check "no half-written document after the kill" test "$(sql "select count(*) from songhuodan where kehu = '李四'")$(sql "select count(*) from xianjin where kehu = '李四'")$(sql "select count(*) from bianhao")" = "001"
check "the stock is as before the killed payment" test "$(sql "select shuliang from pinming where bianma = '10010001'")" = " 98"

e2e_finish "main road"
