#!/usr/bin/env bash
# The administration road with the real programs: a second user made and given the rights in the
# personnel window (库存管理 → 管理员 → 员工管理) logs in at the next start with those rights; a
# backup into a folder of the work folder, a sale, a restore of the backup: the sale is gone,
# what was there before it is there (the picture too), and the next sale books the next number
# of the restored data; every question of the copies is read before its answer. Another program
# on the live file meanwhile: a commit while the restore asks, in the rollback journal's mode and
# in the write-ahead log's, stays (the restore is not made); a read it holds open is waited for
# and said. Bad input: a user without a name, a quote and "%" in a name, a restore of a file that
# is no database, a backup with no folder chosen.
# Usage: admin.sh BIN_DIR TOOLS_DIR ARTEFACT_DIR   (runs itself again under Xvfb)
set -euo pipefail

. "$(dirname "$0")/lib.sh"
e2e_setup "$@"
sqlite3 "$db" "insert into pinming (bianma, pinming, danwei, jinhuojia, xiaoshoujia, by5, shuliang, jine, shangxian, xiaxian)
               values ('10010001', '英雄钢笔', '支', '5', '12', '10', '100', '500', '200', '10'),
                      ('10010003', '晨光铅笔', '支', '0.5', '1', '0.8', '300', '150', '500', '20');"
# The folder lists of the backup and restore windows open at the folder the program was started
# from: the work folder, beside the backup folder and a folder holding a file that is no database.
cd "$work"
mkdir -p backup junk "$folder/img"
echo 'this is no database' > junk/shd.mdb
# One product picture: the backup asks to create its img1, the restore to replace the picture.
printf 'the pen as it was backed up' > "$folder/img/英雄钢笔.jpg"

exactly_active() { [ "$(head -1 "$JXC_TEST_GEOMETRY" 2>/dev/null)" = "@window $1" ]; }
sell() { # customer, product, quantity: a sale paid in full
  typein DataCombo1 "$1"
  typein Text18 "$2"
  typein Text4 "$3"
  click Command1
  click Text16
  xdotool key F10
  becomes "select count(*) > 0 from xianjin where kehu = '$1'" 1
}
open_folder() { # a folder of the work folder, in a backup or restore window just opened: the
  # folder list, one Tab from the drive list, stands on the work folder; typing a name finds it,
  # Return opens it. The list finds by the keys typed within a short interval of each other, as
  # the program reads them: the name goes at once, so that a program slow to read its keys reads
  # them together and not as the beginnings of other names.
  xdotool key Tab
  shown
  xdotool type --delay 0 "$1"
  shown
  xdotool key Return
  shown
}
click_database_file() { # in the restore window's file list, which shows the database files alone:
  # the list reads the folder in the background, so its name is clicked once it is listed
  click_item File1 shd.mdb
}
choose_backup() { # folder of the work folder: 工具 → 数据恢复, its shd.mdb chosen
  menu bangzh Down Down Return
  wait_window '数据恢复'
  open_folder "$1"
  click_database_file
}
window_id() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
has_window() { [ -n "$(window_id "$1")" ]; }
focus_named() { :; } # the program gives the focus back itself
close_to() { # title: closes the focused window, then that window is in front
  close_focused_window
  focus_named "$1"
  wait_window "$1"
}
users() { sql "select count(*) from yonghu"; }
ledger_query="select group_concat(bianhao || ':' || kehu || ':' || yingshou, ' ') from (select * from xianjin order by bianhao)"
ledger() { sql "$ledger_query"; }

# ---- the personnel window, reached from the stock window's 管理员 and the hub
start_program
log_in
click Label26          # 库存管理
wait_window '库存管理'
click guanliyuan       # 管理员
wait_window '超级用户管理'
shot hub
click Command4         # 员工管理
wait_window '人员管理'
shot personnel

# a user without a name: refused with its message, nothing written
before=$(users)
typein Text2 'abc'
click Command2         # 确认增加
check "a user without a name is refused with its message" answer_box '提示' user-without-name
back_in '人员管理'
check "the user without a name wrote nothing" test "$(users)" = "$before"

# a quote and "%" in a name are an ordinary name: stored as typed, no wildcard when deleting
typein Text1 "赵'%"
typein Text2 'x1'
click Command2
check "the name with a quote and % is stored as typed" becomes "select count(*) from yonghu where name = '赵''%'" 1
# the name seen in its box before the click: the boxes emptied after it are the window's answer
# to the deletion, whether it found a user or not
enter Text3 '%'
typein Text4 'x1'
click Command3         # 确认删除 with "%" as the name
check "the deletion by % is done" wait_for 10 holds Text3 ''
check "% deletes no other user" test "$(sql "select count(*) from yonghu where name = '赵''%'")" = 1
typein Text3 "赵'%"
typein Text4 'x1'
click Command3
check "the exact name deletes that user" becomes "select count(*) from yonghu where name = '赵''%'" 0

# the second user, then the rights: promoted to administrator (定为普通管理员)
typein Text1 '小张'
typein Text2 '1234'
click Command2
check "the second user is added as an operator" becomes "select count(*) from yonghu where name = '小张' and mima like '80%'" 1
check "the password is not stored in clear" test "$(sql "select count(*) from yonghu where mima = '801234'")" = 0
typein Text5 '小张'
typein Text6 '1234'
typein Text7 '小张'
typein Text8 '1234'
click Check1
click Command4         # 确认修改
check "the promotion says it succeeded" answer_box '提示' promoted
check "the second user carries the rights" \
  becomes "select count(*) from yonghu where name = '小张' and mima like '88%' and beiyong = 'y' and yuangong = name || mima" 1
wait_window '人员管理'
shot personnel-done
close_to '库存管理'     # the personnel window, and the hub with it
close_to 'jxcdesk V3.51'

# what the backup will hold: one sale
sell '王老板' '英雄钢笔' 2
quit_program

# ---- the next start: the second user with the rights given
start_program
log_in '小张' '1234'
shot second-user
click Label24          # 进货管理: a right given
check "the second user opens the purchasing window" wait_for 20 geometry_of '进货管理'
shot second-user-purchasing
close_to 'jxcdesk V3.51'
click Label26          # 库存管理
wait_window '库存管理'
click guanliyuan
wait_window '超级用户管理'
click Command4         # 员工管理: for the super administrator alone
# the refusal's box is the one window captioned just "jxcdesk"
check "the personnel window is refused to the second user with its message" wait_for 10 exactly_active 'jxcdesk'
answer_box '^jxcdesk$' second-user-refused
back_in '超级用户管理'
check "the refusal opened no personnel window" bash -c "! xdotool search --onlyvisible --name '人员管理' >/dev/null 2>&1"
close_to '库存管理'
close_to 'jxcdesk V3.51'
quit_program

# ---- backup, a sale, restore
start_program
log_in
menu bangzh Down Return   # 工具 → 数据备份
wait_window '数据备份'
click Command1         # 确定 with no folder chosen
check "a backup with no folder is refused with its message" answer_box '提示' backup-no-folder
wait_window '数据备份'
close_with Command3    # 关闭; opened again, its folder list has the focus after one Tab
wait_window 'jxcdesk V3.51'
menu bangzh Down Return
wait_window '数据备份'
open_folder backup
shot backup-folder
click Command1         # 确定
# Each question of the copy is read as a person reads it before its answer: by then the copy's
# progress dialog would have come up, and it must not stand over the question.
# This one is read slowly: a progress dialog made when the backup began would show by then.
check "the backup asks to create its picture folder, and takes a click" answer_question '确认' backup-img1-question click 4.5
check "the backup says it succeeded" answer_box '提示' backup-done
check "the backup holds the database" test -s "$work/backup/shd.mdb"
check "the backup holds the picture" cmp -s "$folder/img/英雄钢笔.jpg" "$work/backup/img1/英雄钢笔.jpg"
check "the backup holds the sale" test "$(sqlite3 "$work/backup/shd.mdb" "select count(*) from xianjin")" = 1
focus_named 'jxcdesk V3.51'   # the backup window closed after its notice
wait_window 'jxcdesk V3.51'
kept_ledger=$(ledger)
kept_stock=$(sql "select shuliang from pinming where bianma = '10010001'")
kept_users=$(sql "select group_concat(name || mima || coalesce(beiyong, ''), ' ') from yonghu")

printf 'the pen changed since' > "$folder/img/英雄钢笔.jpg"
sell '李四' '晨光铅笔' 5
check "the sale after the backup is booked" becomes "$ledger_query" "rq000001:王老板:24.00 rq000002:李四:5.00"

# a file named shd.mdb that is no database: refused, nothing changes, nothing asked
before=$(ledger)/$(users)
choose_backup junk
shot restore-junk-chosen
click Command2         # 确定
# the file is looked at before the question to replace: it is refused without one
check "a file that is no database is refused with its message" answer_box '提示' restore-junk
back_in '数据恢复'
check "no question to replace came for it" sh -c "! xdotool search --onlyvisible --name '确认' >/dev/null"
check "the refused restore changed nothing" test "$(ledger)/$(users)" = "$before"
check "the database is intact" test "$(sql "pragma integrity_check")" = ok
close_with Command3    # 关闭
wait_window 'jxcdesk V3.51'

# another program books into the live file while the restore asks to replace it: the restore
# sees the file written since 确定, replaces nothing and says so; what was written stays
choose_backup backup
click Command2
check "the restore asks before replacing the database" wait_for 20 window_named '确认'
sql "insert into kehu (kehu) values ('另一个程序')"
check "the restore, the file written meanwhile, asks to replace it and takes a key" \
  answer_question '确认' restore-changed-question key
check "the restore says it was not made" answer_box '提示' restore-changed
back_in '数据恢复'
check "what the other program wrote is there" becomes "select count(*) from kehu where kehu = '另一个程序'" 1
check "the sale after the backup is still there" becomes "$ledger_query" "rq000001:王老板:24.00 rq000002:李四:5.00"
close_with Command3    # 关闭
wait_window 'jxcdesk V3.51'

# another program puts the live file in the write-ahead log's mode (the mode stays in the file)
# and books into it while the restore asks: the commit goes to the log, and is seen all the same
check "another program puts the file in the log's mode" test "$(sql 'pragma journal_mode = wal')" = wal
choose_backup backup
click Command2
check "the restore asks before replacing the database" wait_for 20 window_named '确认'
sql "insert into kehu (kehu) values ('另一个程序写日志')"
check "the commit went to the log" test -s "$folder/shd.mdb-wal"
check "the restore, the file written in the log's mode, asks and takes a key" \
  answer_question '确认' restore-log-question key
check "the restore says it was not made" answer_box '提示' restore-log-changed
back_in '数据恢复'
check "what was written in the log's mode is there" becomes "select count(*) from kehu where kehu = '另一个程序写日志'" 1
check "the sale after the backup is still there" becomes "$ledger_query" "rq000001:王老板:24.00 rq000002:李四:5.00"
close_with Command3    # 关闭
wait_window 'jxcdesk V3.51'

# a report tool holds a read of the live file across the question: the restore waits for it under
# its dialog, then says that another program is using the database; nothing changes
choose_backup backup
click Command2
check "the restore asks before replacing the database" wait_for 20 window_named '确认'
{ echo "BEGIN; SELECT count(*) FROM kehu;"; sleep 120; } | sqlite3 "$db" >/dev/null &
reader=$!
check "the report tool holds the file" wait_for 20 bash -c "grep -q ' $reader ' /proc/locks"
before=$(ledger)/$(users)
check "the restore, the file held by another program, asks and takes a key" \
  answer_question '确认' restore-held-question key
check "the restore waits for the other program under its dialog" wait_for 10 window_named '复制文件'
shot restore-held-waiting
check "the restore says another program is using the database" answer_box '提示' restore-held
kill "$reader" 2>/dev/null || true
wait "$reader" 2>/dev/null || true
back_in '数据恢复'
check "the held file changed nothing" test "$(ledger)/$(users)" = "$before"
check "the held file is intact" test "$(sql "pragma integrity_check")" = ok
close_with Command3    # 关闭
wait_window 'jxcdesk V3.51'

choose_backup backup
shot restore-chosen
click Command2
check "the restore asks before replacing the database, and takes a key" answer_question '确认' restore-question key
check "the restore asks before replacing the picture, and takes a click" answer_question '确认' restore-picture-question click
check "the restore says it succeeded" answer_box '提示' restore-done
check "the picture is the backup's" cmp -s "$work/backup/img1/英雄钢笔.jpg" "$folder/img/英雄钢笔.jpg"
focus_named 'jxcdesk V3.51'
wait_window 'jxcdesk V3.51'

check "the sale after the backup is gone" \
  becomes "select (select count(*) from songhuodan where kehu = '李四') || (select count(*) from xianjin where kehu = '李四')" 00
check "the ledger is the backup's" becomes "$ledger_query" "$kept_ledger"
check "the stock is the backup's" becomes "select shuliang from pinming where bianma = '10010001'" "$kept_stock"
check "the pencils' stock is as before the sale" becomes "select shuliang from pinming where bianma = '10010003'" 300
check "the users are the backup's" becomes "select group_concat(name || mima || coalesce(beiyong, ''), ' ') from yonghu" "$kept_users"
check "the restored database is intact" test "$(sql "pragma integrity_check")" = ok
shot restored

# the program runs on: the next sale takes the next number of the restored data
sell '赵六' '晨光铅笔' 3
check "the sale after the restore books the next number" becomes "$ledger_query" "rq000001:王老板:24.00 rq000002:赵六:3.00"
check "its lines carry that number" becomes "select group_concat(bianhao) from songhuodan where kehu = '赵六'" rq000002
check "the numbers used are the restored ones and the new one" becomes "select group_concat(bianhao, ' ') from (select bianhao from bianhao order by bianhao)" "rq000001 rq000002"
check "the stock fell from the restored stock" becomes "select shuliang from pinming where bianma = '10010003'" " 297"
quit_program

e2e_finish "administration road"
