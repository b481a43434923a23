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
  echo "New settings file: $folder/jxcdesk.ini"
  echo "First login: the name and the initial password stand under [admin] in that file."
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "There is no display here. Start the program on a desktop with:"
  echo "  $folder/jxcdesk"
  echo "or under a virtual display with:"
  echo "  xvfb-run -a $folder/jxcdesk"
  exit 1
fi
exec "$folder/jxcdesk"
