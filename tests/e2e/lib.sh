# Shared by the end-to-end roads: sourced by each road script after its usage line.
# A road calls e2e_setup "$@" first (it runs the script again under Xvfb), drives the real
# programs with xdotool, checks from outside with sqlite3 and pdftotext, and ends with e2e_finish.

e2e_setup() { # BIN_DIR TOOLS_DIR ARTEFACT_DIR (the road's own screenshots go there)
  bin=$1 tools=$2 art=$3
  if [ -z "${JXC_E2E_INNER:-}" ]; then
    mkdir -p "$art"
    run_under_xvfb "$@"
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
  admin=$(ini_value admin name)
  password=$(ini_value admin password)
  failures=0
}

# Runs the road again inside a display of its own. Xvfb picks a free display number itself
# (-displayfd): two roads started at once (two clones' test runs on one machine) never share one,
# as they could with xvfb-run -a, whose display then vanished under the one that finished last.
run_under_xvfb() {
  local number xvfb rc=0
  number=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$number" 2>/dev/null &
  xvfb=$!
  wait_for 30 test -s "$number" || { echo "FAIL: Xvfb did not start"; exit 1; }
  DISPLAY=:$(head -1 "$number") JXC_E2E_INNER=1 "$0" "$@" || rc=$?
  rm -f "$number"
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  exit "$rc"
}

ini_value() { # section, key
  awk -F= -v s="[$1]" -v k="$2" '$0==s{a=1;next} /^\[/{a=0} a&&$1==k{print substr($0, length(k) + 2)}' "$ini"
}

check() { # description, command...
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; failures=$((failures + 1)); fi
}
shot() { import -window root "$art/$1.png" 2>/dev/null || true; }
wait_for() { # seconds, command...
  local n=$(( $1 * 10 )); shift
  for _ in $(seq "$n"); do "$@" && return 0; sleep 0.1; done
  return 1
}
window_named() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
sql() { sqlite3 -cmd '.timeout 5000' "$db" "$1"; } # waits while the program writes

# The controls of the active window: JXC_TEST_GEOMETRY's file, its first line "@window <title>".
# The active window writes the file from its event loop, every quarter second: a file written
# anew, twice, means that the last click or key has been handled and the screen shows its outcome.
shown() {
  local _
  for _ in 1 2; do
    rm -f "$JXC_TEST_GEOMETRY"
    wait_for 3 test -s "$JXC_TEST_GEOMETRY" || true
  done
}
geometry_of() { # title, or its beginning
  case "$(head -1 "$JXC_TEST_GEOMETRY" 2>/dev/null)" in "@window $1"*) return 0 ;; *) return 1 ;; esac
}
wait_window() { # title: waits until that window is the active one and its controls are known
  wait_for 20 geometry_of "$1" || { echo "FAIL: the window $1 did not come up"; shot "missing-window"; exit 1; }
  sleep 0.2
}
pos() { # the centre of a named control
  awk -v n="$1" '$1==n {printf "%d %d\n", $2 + $4 / 2, $3 + $5 / 2}' "$JXC_TEST_GEOMETRY"
}
click() {
  local p; p=$(pos "$1")
  [ -n "$p" ] || { echo "FAIL: no control $1 on screen"; shot "no-$1"; exit 1; }
  xdotool mousemove $p click 1
  sleep 0.3
}
e2e_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
type_text() { # text, typed key by key into the focused control
  python3 "$e2e_dir/keys.py" "$1"
  xdotool type --delay 40 "$1"
}
typein() { # control, text: replaces what the box holds
  click "$1"
  xdotool key ctrl+a BackSpace
  type_text "$2"
  sleep 0.4
}
# The program gives the focus back to the window that was active before a closed box, page or
# window (there is no window manager under Xvfb); a road need not.
close_with() { # control that closes the active window
  click "$1"
}
# A message box: waits for it, keeps its picture, presses its default button (Return).
answer_box() { # title, screenshot name
  wait_for 10 window_named "$1" || return 1
  sleep 0.3
  shot "$2"
  # The box itself takes the key, also when another window of the program holds the focus (a
  # copy's progress dialog stands over the box that follows the copy until it is answered).
  local box try; box=$(xdotool search --onlyvisible --name "$1" | tail -1)
  for try in 1 2 3; do
    xdotool windowfocus "$box" 2>/dev/null || true
    sleep 0.2
    xdotool key Return
    wait_for 2 gone "$box" && break
  done
  sleep 0.4
}
gone() { [ -z "$1" ] || ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }
# A question of a copy (replace a file, create a folder), answered 是 as a person does: read
# first, for longer than the copy's progress dialog takes to come up (1.5 s unless given), then a
# single Return or a single click on its button. A box that another window blocks takes neither:
# no second try.
answer_question() { # title, screenshot name, key | click, [seconds read]
  wait_for 10 window_named "$1" || return 1
  local box; box=$(xdotool search --onlyvisible --name "$1" | tail -1)
  sleep "${4:-1.5}"
  shot "$2"
  if [ "$3" = click ]; then
    wait_for 5 geometry_of "$1" || { echo "note: the box $1 is not the active window"; return 1; }
    local p; p=$(pos vbYes)
    [ -n "$p" ] || return 1
    xdotool mousemove $p click 1
  else
    xdotool windowfocus "$box" 2>/dev/null || true
    sleep 0.2
    xdotool key Return
  fi
  wait_for 3 gone "$box" || { shot "$2-unanswered"; return 1; }
  sleep 0.4
}

start_program() {
  rm -f "$JXC_TEST_GEOMETRY"
  "$folder/jxcdesk" 2>>"$work/jxcdesk.err" &
  program=$!
  wait_for 20 window_named '系统登录' || { echo "FAIL: no login window"; cat "$work/jxcdesk.err"; exit 1; }
  sleep 0.5
}
log_in() { # [name password]: the administrator of the settings file by default
  local name=${1:-$admin} pass=${2:-$password}
  local login; login=$(xdotool search --onlyvisible --name '系统登录' | head -1)
  xdotool windowfocus --sync "$login"; sleep 0.3
  type_text "$name"; xdotool key Return
  type_text "$pass"; xdotool key Return; sleep 0.2; xdotool key Return
  wait_for 20 window_named 'jxcdesk V3.51' || { echo "FAIL: the main window did not open"; exit 1; }
  wait_for 10 test -s "$JXC_TEST_GEOMETRY"
  id=$(xdotool search --onlyvisible --name 'jxcdesk V3.51' | head -1)
  xdotool windowmove "$id" 0 0 >/dev/null 2>&1 || true
  sleep 0.5
  wait_window 'jxcdesk V3.51'
}
program_ended() { ! kill -0 "$program" 2>/dev/null; }
quit_program() { # 退出 on the main window: the program ends
  wait_window 'jxcdesk V3.51'
  click tuichu_0
  check "the program ended on 退出" wait_for 10 program_ended
}
quit_from_here() { # 退出 on the main window, which the road has just brought to the front
  click tuichu_0
  check "the program ended on 退出" wait_for 10 program_ended
}
menu() { # menu bar entry, then the keys that walk its dropped menu
  local name=$1; shift
  click "$name"
  sleep 0.3
  for k in "$@"; do xdotool key "$k"; sleep 0.2; done
}

# A commit killed halfway: pause_at before the start, the road's action, then kill_at_pause.
pause_at() { # pause point (payment, purchase, return): the next start stops for good there
  export JXC_TEST_PAUSE=$1 JXC_TEST_PAUSE_FILE=$work/paused
  rm -f "$JXC_TEST_PAUSE_FILE"
}
kill_at_pause() { # what paused: waits until the program stands at its pause point, kills it there
  check "the $1 reached its pause" wait_for 10 test -e "$JXC_TEST_PAUSE_FILE"
  kill -9 "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  unset JXC_TEST_PAUSE JXC_TEST_PAUSE_FILE
}

newest_pdf() { ls -t "$folder"/prints/*.pdf 2>/dev/null | head -1 || true; }
any_pdf() { [ -n "$(newest_pdf)" ]; }
pdf_text() { # pdf: its text with the blanks taken out
  pdftotext -layout "$1" - | tr -d ' '
}
keep_pages() { # pdf, artefact name: its pages as PNG
  pdftoppm -png -r 60 "$1" "$art/$2" || true
}

e2e_finish() { # road name
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed; screenshots in $art"
    exit 1
  fi
  echo "$1: all checks passed; screenshots in $art"
}

# Closes the window that has the focus as its title bar's close button would (WM_DELETE_WINDOW):
# Xvfb runs no window manager, and the print pages have no button of their own to close them.
close_focused_window() {
  local id; id=$(xdotool getwindowfocus)
  python3 - "$id" <<'PY'
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]
x.XFlush.argtypes = [ctypes.c_void_p]
d = x.XOpenDisplay(None)
window = int(sys.argv[1])
e = Event()
e.xclient.type = 33  # ClientMessage
e.xclient.window = window
e.xclient.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
e.xclient.format = 32
e.xclient.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(d, window, 0, 0, ctypes.byref(e))
x.XFlush(d)
PY
  sleep 0.4
}
# For wait_for: the query is run again at every try (a $(sql …) argument would be read once).
sql_is() { # query, the text it must give
  [ "$(sqlite3 -cmd '.timeout 5000' "$db" "$1" 2>/dev/null)" = "$2" ]
}
# What a click or key writes, the program writes when it comes to handle it, which on a loaded
# machine is well after the road's pause behind the click: a check of it asks again until the
# query gives the text, and says what it gave if it never does.
becomes() { # query, the text it must give
  wait_for 20 sql_is "$1" "$2" && return 0
  echo "note: the query gives \"$(sql "$1" 2>&1)\", not \"$2\""
  return 1
}
# A check that something was NOT written has no write to wait for: it reads once the window has
# given its answer. After a box is answered, the window below writes its controls anew from its
# own event loop only when the click or key that brought the box has run to its end.
back_in() { # title: the window under the box just answered
  rm -f "$JXC_TEST_GEOMETRY"
  wait_window "$1"
}

# Entries of lists and cells of grids, as the active window writes them ("@item", "@cell").
item_pos() { # list, entry text: the centre of that entry
  awk -v n="$1" -v t="$2" '$1=="@item" && $2==n {
      s=$0; for (i = 0; i < 6; i++) sub(/^[^ ]* /, "", s)
      if (s == t) { printf "%d %d\n", $3 + $5 / 2, $4 + $6 / 2; exit } }' "$JXC_TEST_GEOMETRY"
}
item_shown() { [ -n "$(item_pos "$1" "$2")" ]; }
click_item() { # list, entry text: waits until the entry is on screen, then clicks it
  wait_for 10 item_shown "$1" "$2" || { echo "FAIL: no entry $2 in $1"; shot "no-item"; exit 1; }
  xdotool mousemove $(item_pos "$1" "$2") click 1
  # the click refills other lists (a category's second level): the next entry is looked for in
  # them only once the window has answered this click, not where a list showed it before
  shown
}
cell_pos() { # grid, row (from 0), column head without blanks
  awk -v n="$1" -v r="$2" -v h="$3" '$1=="@cell" && $2==n && $3==r && $4==h {
      printf "%d %d\n", $5 + $7 / 2, $6 + $8 / 2; exit }' "$JXC_TEST_GEOMETRY"
}
cell_shown() { [ -n "$(cell_pos "$1" "$2" "$3")" ]; }
edit_cell() { # grid, row, column head, text: types the text into that cell and ends the edit
  wait_for 10 cell_shown "$1" "$2" "$3" || { echo "FAIL: no cell $2/$3 in $1"; shot "no-cell"; exit 1; }
  xdotool mousemove $(cell_pos "$1" "$2" "$3") click --repeat 2 --delay 80 1
  sleep 0.4
  xdotool key ctrl+a BackSpace
  type_text "$4"
  xdotool key Return
  sleep 0.4
}
cell_text() { # grid, row, column head: what the cell shows
  awk -v n="$1" -v r="$2" -v h="$3" '$1=="@cell" && $2==n && $3==r && $4==h {
      s=$0; for (i = 0; i < 8; i++) sub(/^[^ ]* /, "", s); print s; exit }' "$JXC_TEST_GEOMETRY"
}
text_of() { # box: what it holds
  awk -v n="$1" '$1=="@text" && $2==n { s=$0; sub(/^[^ ]* [^ ]* ?/, "", s); print s; exit }' "$JXC_TEST_GEOMETRY"
}
holds() { test "$(text_of "$1")" = "$2"; }
enter() { # box, text: typed key by key (as typein) until the box holds exactly that; a text
  # the box did not take whole is typed again more slowly (the box's own filters must keep
  # every key of it)
  local delay
  for delay in 40 150 300; do
    click "$1"
    xdotool key ctrl+a BackSpace
    python3 "$e2e_dir/keys.py" "$2"
    xdotool type --delay "$delay" "$2"
    # a box that completes what is typed holds the whole text after its first key as well
    sleep 0.5
    wait_for 3 holds "$1" "$2" && sleep 0.6 && holds "$1" "$2" && return 0
    echo "note: $1 holds \"$(text_of "$1")\" after typing \"$2\"; typing it again"
  done
  echo "FAIL: $1 does not take \"$2\""; shot "no-text-$1"; exit 1
}
