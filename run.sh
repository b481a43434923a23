#!/usr/bin/env bash
# Installs what is missing, builds the two programs, prepares the program folder and starts jxcdesk.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
fresh_settings=0
[ -f build/bin/jxcdesk.ini ] || fresh_settings=1
# Only what the program needs: jxcdesk, hxy and the program folder (./test.sh builds the rest).
scripts/build.sh program_folder
folder="$PWD/build/bin"
if [ "$fresh_settings" -eq 1 ]; then
  echo "新的设置文件：$folder/jxcdesk.ini"
  echo "第一次登录：管理员的姓名（name）和初始密码（password）在这个文件的 [admin] 下。"
  echo "单据上的公司名、地址和电话（抬头）：改这个文件 [seeder] 下的 line1、line2、line3，下次启动程序时生效。"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "这里没有显示器（没有图形桌面）。请在桌面上这样启动程序："
  echo "  $folder/jxcdesk"
  echo "或者在虚拟显示器中启动："
  echo "  xvfb-run -a $folder/jxcdesk"
  exit 1
fi
exec "$folder/jxcdesk"
