#!/usr/bin/env bash
# The main road with the real programs: first start, login, a sale of two lines with a discount,
# payment, print to PDF, quit; a second start while one runs, also from another program folder on
# the same database; a payment killed halfway.
# Usage: mainroad.sh BIN_DIR TOOLS_DIR ARTEFACT_DIR   (runs itself again under Xvfb)
set -euo pipefail

bin=$1 tools=$2 art=$3
if [ -z "${JXC_E2E_INNER:-}" ]; then
  mkdir -p "$art"
  JXC_E2E_INNER=1 exec xvfb-run -a -s "-screen 0 1280x900x24" "$0" "$@"
fi
unset QT_QPA_PLATFORM

work=$(mktemp -d)
echo "work folder: $work"
trap 'kill $(jobs -p) 2>/dev/null || true; [ -n "${JXC_E2E_KEEP:-}" ] || rm -rf "$work"' EXIT
folder=$work/shop
mkdir -p "$folder"
cp "$bin/jxcdesk" "$bin/hxy" "$folder/"
"$tools/prepare-folder" "$folder"
export ODBCINI=$work/odbc.ini
export JXC_TEST_GEOMETRY=$work/geometry.txt
db=$folder/shd.mdb
ini=$folder/jxcdesk.ini
sed -i 's/^backend=auto$/backend=pdf/' "$ini"
grep -q '^backend=pdf$' "$ini" || { echo "FAIL: could not choose the PDF backend"; exit 1; }
admin=$(awk -F= '/^\[admin\]/{a=1;next} /^\[/{a=0} a&&$1=="name"{print $2}' "$ini")
password=$(awk -F= '/^\[admin\]/{a=1;next} /^\[/{a=0} a&&$1=="password"{print $2}' "$ini")
sqlite3 "$db" "insert into pinming (bianma, pinming, danwei, jinhuojia, xiaoshoujia, by5, shuliang, jine, shangxian, xiaxian)
               values ('10010001', '英雄钢笔', '支', '5', '12', '10', '100', '500', '200', '10'),
                      ('10010003', '晨光铅笔', '支', '0.5', '1', '0.8', '300', '150', '500', '20');"

failures=0
check() { # description, command...
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; failures=$((failures + 1)); fi
}
shot() { import -window root "$art/$1.png" 2>/dev/null || true; }
pos() { # the centre of a named control
  awk -v n="$1" '$1==n {printf "%d %d\n", $2 + $4 / 2, $3 + $5 / 2}' "$JXC_TEST_GEOMETRY"
}
click() {
  local p; p=$(pos "$1")
  [ -n "$p" ] || { echo "FAIL: no control $1 on screen"; exit 1; }
  xdotool mousemove $p click 1
  sleep 0.3
}
typein() { # control, text: replaces what the box holds
  click "$1"
  xdotool key ctrl+a BackSpace
  xdotool type --delay 40 "$2"
  sleep 0.4
}
wait_for() { # seconds, command...
  local n=$(( $1 * 10 )); shift
  for _ in $(seq "$n"); do "$@" && return 0; sleep 0.1; done
  return 1
}
window_named() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
sql() { sqlite3 "$db" "$1"; }
start_program() {
  rm -f "$JXC_TEST_GEOMETRY"
  "$folder/jxcdesk" 2>>"$work/jxcdesk.err" &
  program=$!
  wait_for 20 window_named '系统登录' || { echo "FAIL: no login window"; cat "$work/jxcdesk.err"; exit 1; }
  sleep 0.5
}
log_in() {
  local login; login=$(xdotool search --onlyvisible --name '系统登录' | head -1)
  xdotool windowfocus --sync "$login"; sleep 0.3
  xdotool type --delay 40 "$admin"; xdotool key Return
  xdotool type --delay 40 "$password"; xdotool key Return; sleep 0.2; xdotool key Return
  wait_for 20 window_named 'jxcdesk V3.51' || { echo "FAIL: the main window did not open"; exit 1; }
  wait_for 10 test -s "$JXC_TEST_GEOMETRY"
  id=$(xdotool search --onlyvisible --name 'jxcdesk V3.51' | head -1)
  xdotool windowmove "$id" 0 0 >/dev/null 2>&1 || true
  sleep 0.5
}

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
sleep 1
shot paid
click Command2         # print, in the paper format of the settings
sleep 2
click tuichu_0
check "the program ended on 退出" wait_for 10 bash -c "! kill -0 $program 2>/dev/null"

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
  line1=$(awk -F= '/^\[seeder\]/{a=1;next} /^\[/{a=0} a&&$1=="line1"{print $2}' "$ini" | tr -d ' "')
  for want in "$line1" rq000001 王老板 英雄钢笔 新品墨水 44.00 肆拾肆元; do
    check "the page shows $want" grep -q -- "$want" <<<"$text"
  done
  pdftoppm -png -r 60 -f 1 -l 1 "$pdf" "$art/page" || true
fi

# ---- a payment killed halfway leaves nothing half-written
export JXC_TEST_PAUSE=payment JXC_TEST_PAUSE_FILE=$work/paused
start_program
log_in
typein DataCombo1 '李四'
typein Text18 '钢'
typein Text4 '1'
click Command1
click Text16
shot killed-payment
xdotool key F10
check "the payment reached its pause" wait_for 10 test -e "$work/paused"
kill -9 "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
unset JXC_TEST_PAUSE
start_program
log_in
click tuichu_0
wait_for 10 bash -c "! kill -0 $program 2>/dev/null" || true
check "no half-written document after the kill" test "$(sql "select count(*) from songhuodan where kehu = '李四'")$(sql "select count(*) from xianjin where kehu = '李四'")$(sql "select count(*) from bianhao")" = "001"
check "the stock is as before the killed payment" test "$(sql "select shuliang from pinming where bianma = '10010001'")" = " 98"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed; screenshots in $art"
  exit 1
fi
echo "main road: all checks passed; screenshots in $art"
