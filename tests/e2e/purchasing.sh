#!/usr/bin/env bash
# The purchasing road with the real programs: "进货管理" from the sales window, refused lines and
# a refused slip, a purchase of a product in stock and of one new to the catalogue from a new
# supplier, its print, a return of one line to that supplier, its print; a purchase commit killed
# halfway. Stock, cost and value by the moving average are read from the database.
# Usage: purchasing.sh BIN_DIR TOOLS_DIR ARTEFACT_DIR   (runs itself again under Xvfb)
set -euo pipefail

. "$(dirname "$0")/lib.sh"
e2e_setup "$@"
sqlite3 "$db" "insert into pinming (bianma, pinming, danwei, jinhuojia, xiaoshoujia, by5, shuliang, jine, shangxian, xiaxian)
               values ('10010001', '英雄钢笔', '支', '5', '12', '10', '100', '500', '200', '10');"
supplier="老王's 100%文具"
today=$(date +%F)

# A message box without a title of its own is titled "jxcdesk", as the main window begins.
plain_box='^jxcdesk$'
counts() { sql "select (select count(*) from jinhuo) || '|' || (select count(*) from songhuodantmp) || '|' ||
                       (select count(*) from pinming) || '|' || (select count(*) from gonghuodanwei) || '|' ||
                       (select group_concat(shuliang || '/' || jinhuojia || '/' || jine) from pinming)"; }
printed() { [ "$(ls "$folder"/prints/*.pdf 2>/dev/null | wc -l)" -ge "$1" ]; }
staged() { test "$(sql "select count(*) from songhuodantmp")" = "$1"; }
refused() { # description, box title, screenshot: the box came, and nothing was written
  check "$1: the message appears" answer_box "$2" "$3"
  back_in '进货管理'
  check "$1: nothing is written" test "$(counts)" = "$before"
}
entry_row() { # name quantity price supplier: the name typed key by key, as the live search meets it
  enter Text8 "$1"
  enter Text4 "$2"
  enter Text5 "$3"
  enter DataCombo5 "$4"
}

start_program
log_in
click Label24            # 进货管理 on the sales window
wait_window '进货管理'
shot purchasing

# ---- refused lines: the entry row stays for the user to mend
before=$(counts)
entry_row '英雄钢笔' '50' '6' "$supplier"
typein Text4 'abc'
# a key the box refuses shows nothing: the window's two rewrites after the keys tell they were
# handled (the same below for the price)
shown
check "the quantity box takes no letter" holds Text4 ''
click Command11
refused "letters in the quantity (the box takes none, so it is empty)" '提示' refused-quantity
enter Text4 '50'
typein Text5 'x.y'
shown
check "the price box takes the point alone" holds Text5 '.'
click Command11
refused "letters in the price" '提示' refused-price
enter Text5 '6'
enter DataCombo5 ''
click Command11
refused "an empty supplier" '提示' refused-supplier
# "%" and a quote are a name's letters: the live search finds no product by them, so no code
# prefix comes with the name
entry_row "%'新品" '1' '2' "$supplier"
enter Text7 '个'
check "the live search finds no product by \"%\" and a quote" holds Text10 ''
click Command11
refused "a name of \"%\" and a quote, no category" "$plain_box" refused-name

# ---- a slip of two lines; letters typed into the quantity of a staged line refuse the slip
entry_row '英雄钢笔' '50' '6' "$supplier"
click Command11
check "the first line is staged with the product's code" \
  becomes "select bianma || '|' || pinming || '|' || shuliang || '|' || danjia || '|' || jine || '|' || beizhu || '|' || shijian from songhuodantmp" \
  "10010001|英雄钢笔|50|6|300.00|$supplier|$today"
edit_cell DataGrid1 0 数量 '5x'
shot letters-in-grid
before=$(counts)
click Command12
refused "letters in a staged quantity" "$plain_box" refused-slip
edit_cell DataGrid1 0 数量 '50'

# a product new to the catalogue, filed under the category picked in the lists
click Command5           # 新商品录入
wait_window '新商品入库'
enter Text1 '得力订书机'
click Command1
wait_window '进货管理'
click_item DataList7 '10、默认分类'
click_item DataList2 '01、柜台新增商品'
enter Text7 '个'
enter Text4 '10'
enter Text5 '15'
shot second-line
click Command11
check "the new product gets the next code of its category" \
  becomes "select group_concat(bianma || ':' || pinming, ' ') from songhuodantmp order by id" \
  "10010001:英雄钢笔 10010002:得力订书机"
click Command12          # &P 入库单确认
check "the booking says its number" answer_box "$plain_box" booked
wait_window '进货管理'
shot after-booking

check "two ledger rows under 000001" \
  becomes "select group_concat(b || '|' || bianma || '|' || pinming || '|' || danwei || '|' || shuliang || '|' || danjia || '|' || jine || '|' || beizhu || '|' || shijian || '|' || jingshouren, ' / ') from jinhuo order by id" \
  "000001|10010001|英雄钢笔|支|50|6.000|300.00|$supplier|$today|$admin / 000001|10010002|得力订书机|个|10|15.000|150.00|$supplier|$today|$admin"
# 100 at 5.000 and 50 at 6: (500 + 300) / 150 = 5.333, valued 5.333 × 150
check "the stock product: stock, moving average cost, value" \
  becomes "select shuliang || '|' || jinhuojia || '|' || jine from pinming where bianma = '10010001'" " 150| 5.333| 799.95"
check "the new product: its stock, cost and value as bought" \
  becomes "select bianma || '|' || danwei || '|' || shuliang || '|' || jinhuojia || '|' || jine from pinming where pinming = '得力订书机'" \
  "10010002|个|10|15.000|150.00"
check "one supplier row, its short name as typed" \
  becomes "select count(*) || '|' || jianming || '|' || coalesce(quanming, '-') from gonghuodanwei" "1|$supplier|-"

click Command6           # 打 印
check "the purchase was printed" wait_for 20 printed 1
pdf=$(newest_pdf)
if [ -n "$pdf" ]; then
  wait_for 10 bash -c "pdftotext '$pdf' - >/dev/null 2>&1"
  text=$(pdf_text "$pdf")
  for want in 进货录入 "进（退）货单号：000001" "经手人：$admin" 英雄钢笔 得力订书机 10010002 300.00 150.00 "合计金额：450.00元"; do
    check "the purchase print shows $want" grep -qF -- "$want" <<<"$text"
  done
  keep_pages "$pdf" purchase-page
fi

# ---- a return of one line to that supplier
click tuihuo0            # 退货录入
check "return entry begins with an empty slip" wait_for 10 staged 0
before=$(counts)
entry_row '英雄钢笔' '500' '6' "$supplier"
click Command1
refused "a return of more than the stock" "$plain_box" refused-return
enter Text4 '5'
shot return-line
click Command1
click Command9           # 退货单确认
check "the return says its number" answer_box "$plain_box" returned
wait_window '进货管理'
check "the return's ledger row" \
  becomes "select b || '|' || bianma || '|' || shuliang || '|' || danjia || '|' || jine || '|' || beizhu from jinhuo where b = '000002'" \
  "000002|10010001|-5|6.000|-30.00|退货给： $supplier"
# 150 at 5.333 less 5 at 6: (799.95 - 30) / 145 = 5.31
check "the returned product: stock, cost, value" \
  becomes "select shuliang || '|' || jinhuojia || '|' || jine from pinming where bianma = '10010001'" " 145| 5.31| 769.95"
# read once the return's own rows are there: its supplier row would come in the same booking
check "a return adds no supplier row" test "$(sql "select count(*) from gonghuodanwei")" = 1
click Command6
check "the return was printed" wait_for 20 printed 2
pdf=$(newest_pdf)
if [ -n "$pdf" ]; then
  wait_for 10 bash -c "pdftotext '$pdf' - >/dev/null 2>&1"
  text=$(pdf_text "$pdf")
  for want in 库存退货录入 "进（退）货单号：000002" 英雄钢笔 -5 -30.00 "退货给："; do
    check "the return print shows $want" grep -qF -- "$want" <<<"$text"
  done
  keep_pages "$pdf" return-page
fi
click Command2           # 关 闭
quit_program

# ---- a purchase commit killed halfway leaves no half-written slip
pause_at purchase
start_program
log_in
click Label24
wait_window '进货管理'
entry_row '英雄钢笔' '20' '7' '新供货商'
click Command11
click Command5
wait_window '新商品入库'
enter Text1 '晨光水笔'
click Command1
wait_window '进货管理'
enter Text10 '1001'
enter Text7 '支'
enter Text4 '30'
enter Text5 '2'
click Command11
# what stands before the commit: read once the second line is staged
check "the slip to be killed has its second line staged" \
  becomes "select count(*) from songhuodantmp where pinming = '晨光水笔'" 1
before=$(sql "select (select count(*) from jinhuo) || '|' || (select group_concat(shuliang || '/' || jinhuojia || '/' || jine) from pinming) || '|' || (select count(*) from pinming) || '|' || (select count(*) from gonghuodanwei)")
shot killed-purchase
click Command12
kill_at_pause purchase
start_program
log_in
quit_program
check "no half-written slip after the kill" \
  test "$(sql "select (select count(*) from jinhuo) || '|' || (select group_concat(shuliang || '/' || jinhuojia || '/' || jine) from pinming) || '|' || (select count(*) from pinming) || '|' || (select count(*) from gonghuodanwei)")" = "$before"

e2e_finish "purchasing road"
