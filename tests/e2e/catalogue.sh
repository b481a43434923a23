#!/usr/bin/env bash
# The catalogue-and-stock road with the real programs: from the stock window to the purchasing
# window, a new category of two levels in the category window, a product bought into it, its
# picture (a JPEG made here) through the picture window and its file dialog, the stock window's
# query of that category and its export with pictures. Refused input on each window.
# The exports are .xlsx files in the program folder's exports/ (the setting backend=files under
# [export], chosen below); they are read with unzip.
# Usage: catalogue.sh BIN_DIR TOOLS_DIR ARTEFACT_DIR   (runs itself again under Xvfb)
set -euo pipefail

. "$(dirname "$0")/lib.sh"
e2e_setup "$@"
# The exports: .xlsx files in $folder/exports/ that nothing opens.
sed -i 's/^backend=desktop$/backend=files/' "$ini"
grep -q '^backend=files$' "$ini" || { echo "FAIL: could not choose the spreadsheet files"; exit 1; }
sqlite3 "$db" "insert into pinming (bianma, pinming, danwei, jinhuojia, xiaoshoujia, by5, shuliang, jine, shangxian, xiaxian)
               values ('10010001', '英雄钢笔', '支', '5', '12', '10', '100', '500', '200', '10');"
convert -size 40x30 xc:red "$work/pic.jpg"
level1='11、办公用品'
level2="01、纸张's 100%"
product='晨光A4纸'

plain_box='^jxcdesk$'
refused() { # description, button, box title, screenshot, window below, command whose output stays
  local what=$1 button=$2 title=$3 picture=$4 below=$5; shift 5
  # read before the click: what the click writes comes later, when the program gets to it
  local before; before=$("$@")
  click "$button"
  check "$what: the message appears" answer_box "$title" "$picture"
  back_in "$below"
  check "$what: nothing is written" test "$("$@")" = "$before"
}
categories() { sql "select (select group_concat(shouhao || '|' || shangpinfenlei, ' ') from spfl) || ' / ' || (select group_concat(yijihao || '|' || erjifenlei, ' ') from spfl2)"; }
pictures() { ls -l "$folder/img"; }
stock_state() { sql "select (select group_concat(bianma || '|' || shuliang || '|' || jine) from pinming) || ' / ' || (select count(*) from songhuodantmp)"; }
exports() { ls "$folder/exports" 2>/dev/null | grep -c '\.xlsx$' || true; }
sheet_xml() { unzip -p "$1" xl/worksheets/sheet1.xml; unzip -p "$1" xl/sharedStrings.xml 2>/dev/null || true; }
lacks() { ! grep -qF -- "$1" <<<"$2"; }
newest_xlsx() { ls -t "$folder"/exports/*.xlsx 2>/dev/null | head -1 || true; }
whole_xlsx() { [ -n "$(newest_xlsx)" ] && [ "$(exports)" -ge "$1" ] && unzip -tq "$(newest_xlsx)" >/dev/null 2>&1; }

start_program
log_in
click Label26            # 库存管理 on the sales window
wait_window '库存管理'
shot stock

# ---- the stock window refuses a query before its kind is chosen; a name search by "%" and a
# quote finds no product
# Command1 is 立即查询
refused "a query of no kind" Command1 "$plain_box" refused-query '库存管理' stock_state
listed() { grep -q "^@item $1 " "$JXC_TEST_GEOMETRY"; }
check "the product list shows the catalogue" wait_for 10 listed DataList1
enter Text3 "%'"
check "a name search by \"%\" and a quote lists no product" wait_for 10 bash -c "! grep -q '^@item DataList1 ' '$JXC_TEST_GEOMETRY'"
shot name-search

# ---- the category window, from the purchasing window
click Label24            # 进货管理
wait_window '进货管理'
click felei              # 商品分类
wait_window '商品分类'
shot categories
# Command4 is 确定增加 of a first-level category, here without a name
refused "a first-level category without a name" Command4 "$plain_box" refused-level1 '商品分类' categories
enter Text4 '办公用品'
click Command4
check "the first-level category is added under the next code" \
  becomes "select group_concat(shouhao || '|' || shangpinfenlei, ' ') from spfl order by id" "10|10、默认分类 11|$level1"
enter Text2 "纸张's 100%"
# Command2 is 确定增加 of a second-level category, here with no parent chosen
refused "a second-level category without its parent" Command2 "$plain_box" refused-level2 '商品分类' categories
click_item DataList1 "$level1"
enter Text2 "纸张's 100%"
click Command2
check "the second-level category is added under its parent, the name as typed" \
  becomes "select yijihao || '|' || erjifenlei from spfl2 where yijihao = '11'" "11|$level2"
shot categories-added
click Command1           # 关闭
wait_window '进货管理'

# ---- a product bought into the new category, picked in the lists
click Command5           # 新商品录入
wait_window '新商品入库'
enter Text1 "$product"
click Command1
wait_window '进货管理'
click_item DataList7 "$level1"
click_item DataList2 "$level2"
enter Text7 '包'
enter Text4 '20'
enter Text5 '25'
enter DataCombo5 '文具批发部'
click Command11
click Command12
check "the purchase is booked" answer_box "$plain_box" booked
wait_window '进货管理'
check "the product is filed under the new category" \
  becomes "select bianma || '|' || shuliang || '|' || jinhuojia || '|' || jine from pinming where pinming = '$product'" "11010001|20|25.000|500.00"

# ---- its picture, through the picture window and its file dialog
click tuxiang_0          # 图像管理
wait_window '图像管理'
# Command2 is 保存图像, here with nothing chosen
refused "a picture without product and file" Command2 "$plain_box" refused-picture '图像管理' pictures
click_item DataList7 "$level1"
click_item DataList2 "$level2"
click_item DataList1 "$product"
check "a product without a picture says so" answer_box "$plain_box" no-picture-yet
wait_window '图像管理'
click Command1           # 浏览
check "the file dialog opens" wait_for 20 grep -q '^@text fileNameEdit ' "$JXC_TEST_GEOMETRY"
shot file-dialog
enter fileNameEdit "$work/pic.jpg"
xdotool key Return
wait_window '图像管理'
shot picture-chosen
click Command2
check "the picture is stored" answer_box "$plain_box" picture-stored
wait_window '图像管理'
check "the picture file is the JPEG chosen" wait_for 10 cmp -s "$work/pic.jpg" "$folder/img/$product.jpg"
click Command4           # 关闭
wait_window '进货管理'

# ---- the stock window's query of the category
click Label26            # 库存管理
wait_window '库存管理'
click Command7           # 二级分类
click_item DataList7 "$level1"
click_item DataList2 "$level2"
click Command1           # 立即查询
shows() { test "$(cell_text "$1" "$2" "$3")" = "$4"; }
check "the query lists the product" wait_for 10 shows DataGrid1 0 商品名称规格 "$product"
shot stock-query
row_shows() { test "$(cell_text DataGrid1 0 商品编号)|$(cell_text DataGrid1 0 库存数量)|$(cell_text DataGrid1 0 金额)" = "$1"; }
check "with its code, stock and value" wait_for 10 row_shows "11010001|20|500.00"
check "and no other product" test -z "$(cell_text DataGrid1 1 商品名称规格)"

# ---- the export with pictures: the sheet holds the product, the picture sits beside its row
click Command12          # 输出数据(图)
check "the export with pictures wrote a workbook" wait_for 20 whole_xlsx 1
book=$(newest_xlsx)
if [ -n "$book" ]; then
  cp "$book" "$art/stock-pictures.xlsx"
  check "the workbook holds the picture" bash -c "unzip -l '$book' | grep -q 'xl/media/image1.jpeg'"
  # texts stand in the sheet itself or in its shared strings, numbers in the sheet
  sheet=$(sheet_xml "$book")
  for want in "$product" '商品编号' '合计金额：500元' '<c r="A6"><v>11010001</v></c>' '<c r="F6"><v>500</v></c>'; do
    check "the sheet holds $want" grep -qF -- "$want" <<<"$sheet"
  done
  check "the sheet leaves out the product of another category" lacks 英雄钢笔 "$sheet"
  # column H is the eighth (7 from 0), row 6 the sixth (5 from 0)
  check "the picture sits at H6, beside the first row" \
    bash -c "unzip -p '$book' xl/drawings/drawing1.xml | tr -d '\n' | grep -q '<xdr:from><xdr:col>7</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>5</xdr:row>'"
fi
click Command4           # 输出数据
check "the plain export wrote a second workbook" wait_for 20 whole_xlsx 2
book=$(newest_xlsx)
if [ -n "$book" ]; then
  check "the plain workbook has no picture" bash -c "! unzip -l '$book' | grep -q 'xl/media/'"
  check "and holds the product" grep -qF -- "$product" <<<"$(sheet_xml "$book")"
fi
click Command3           # 关闭
quit_program

e2e_finish "catalogue road"
