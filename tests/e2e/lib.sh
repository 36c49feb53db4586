# Shared steps of the end-to-end tests: a temporary folder with its own
# database and settings, the real executable started in it, and clean-up
# that runs whatever happens.
set -euo pipefail
: "${NOMIRAD:?path of the Nomirad executable}" "${MAKEDB:?path of nomirad-makedb}" "${DISPLAY_STATE:?}"
# shellcheck disable=SC1090
. "$DISPLAY_STATE"
export DISPLAY
unset QT_QPA_PLATFORM
WORK=$(mktemp -d)
export XDG_CONFIG_HOME=$WORK/config XDG_DATA_HOME=$WORK/data XDG_CACHE_HOME=$WORK/cache
mkdir -p "$XDG_CONFIG_HOME"
# The program's "today": a day nobody in the tests' databases has a
# birthday on (theirs are on days 1 to 28), so no reminder covers what a
# test clicks.
export NOMIRAD_TODAY_FILE=$WORK/today
echo 2027-10-30 >"$NOMIRAD_TODAY_FILE"
APP_PID=
SERVER_PIDS=
SHOTS=${SHOTS:-$PWD/screens}
mkdir -p "$SHOTS"

cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
  [ -n "$APP_PID" ] && wait "$APP_PID" 2>/dev/null || true
  for pid in $SERVER_PIDS; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -rf "$WORK" ${NOMIRAD_OWN_RUNTIME:+"$NOMIRAD_OWN_RUNTIME"}
}
trap cleanup EXIT
# A command that fails outside a check ends the test (set -e): say which.
trap 'echo "FAIL: «$BASH_COMMAND» failed at line $LINENO of $(basename "$0")" >&2' ERR

fail() { echo "FAIL: $*" >&2; screenshot "failure-$(basename "$0" .sh)"; exit 1; }
screenshot() { import -window root "$SHOTS/$1.png" 2>/dev/null || true; }

start_app() {
  (cd "$WORK" && exec "$NOMIRAD" "$@") >"$WORK/app.log" 2>&1 &
  APP_PID=$!
}

# Waits for a window whose title is exactly $1; prints its id.
wait_window() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Waits for the program to end; sets EXIT_CODE (no subshell: only this
# shell can wait for the program).
wait_exit_code() {
  for _ in $(seq 100); do
    kill -0 "$APP_PID" 2>/dev/null || { EXIT_CODE=0; wait "$APP_PID" || EXIT_CODE=$?; APP_PID=; return 0; }
    sleep 0.1
  done
  return 1
}

# Waits for the program to end; prints its exit code.
wait_exit() {
  for _ in $(seq 100); do
    kill -0 "$APP_PID" 2>/dev/null || { local rc=0; wait "$APP_PID" || rc=$?; APP_PID=; echo "$rc"; return 0; }
    sleep 0.1
  done
  return 1
}

# Gives a window the focus, so that typed keys go to it.
activate() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1"
  sleep 0.2
}

# Types keys into the focused window, as a user would.
keys() { xdotool key --delay 50 "$@"; sleep 0.3; }

# Types Latin text into the focused control.
type_text() { xdotool type --delay 60 "$1"; sleep 0.3; }

# Puts text of any script into the focused grid cell through the clipboard,
# as a user pasting it would: F2 opens the cell, Ctrl+A, Ctrl+V. (Typing
# letters the keyboard lacks makes xdotool remap the keyboard under the
# program, which loses input now and then.)
paste_into_cell() {
  printf '%s' "$1" | xclip -selection clipboard -i
  keys F2 ctrl+a ctrl+v
}

# Clicks at a point given in the window's client coordinates.
click_at() {
  xdotool mousemove --window "$1" "$2" "$3"
  sleep 0.15
  xdotool click 1
  sleep 0.3
}

# The text of the read-only field under a point: selected and copied. The
# clipboard is cleared first, so a copy that has not arrived yet is never
# mistaken for one.
copy_text_at() {
  printf "%s" "<nothing copied>" | xclip -selection clipboard -i >/dev/null 2>&1 # its owner process must not hold our output open
  click_at "$1" "$2" "$3"
  keys ctrl+a ctrl+c
  local text
  for _ in $(seq 30); do
    text=$(xclip -o -selection clipboard 2>/dev/null || true)
    [ "$text" != "<nothing copied>" ] && break
    sleep 0.1
  done
  printf '%s' "$text"
}

# The window as a screen reader reads it (tests/e2e/screenreader.py).
reader() { /usr/bin/python3 "$(dirname "$0")/screenreader.py" "$@"; }
window_gone() { ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }
sql() { sqlite3 "$WORK/Nomirad.mdb" "$1"; }

# The window manager's view of a window: Normal, Iconic or Withdrawn.
wm_state() {
  local s
  s=$(xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p')
  echo "${s:-Withdrawn}"
}

# Waits until a command succeeds (about 5 s).
# Waits up to 15 s for a condition: generous, as a loaded machine running a
# sanitized build needs it, and only a failure waits that long.
wait_for() {
  for _ in $(seq 150); do "$@" && return 0; sleep 0.1; done
  return 1
}

in_state() { [ "$(wm_state "$1")" = "$2" ]; }
skips_taskbar() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_SKIP_TASKBAR; }
has_taskbar_button() { ! skips_taskbar "$1"; }
running() { kill -0 "$APP_PID" 2>/dev/null; }

# The centre of the program's icon in the notification area ("x y"), from
# the window docked in the tray host named after the program.
tray_icon() {
  xwininfo -root -tree 2>/dev/null | awk '
    /"Nomirad": \("Nomirad" "Nomirad"\)/ {
      split($5, size, /[x+]/); split($6, at, /[+]/)
      if (size[1] > 4 && at[2] + 0 > 0) { print at[2] + int(size[1] / 2), at[3] + int(size[2] / 2); exit }
    }'
}

# Waits for the icon and for the tray host to have placed it: the same
# place twice in a row (a busy tray host docks an icon, then lays it out).
wait_tray_icon() {
  local at last=""
  for _ in $(seq 100); do
    at=$(tray_icon)
    [ -n "$at" ] && [ "$at" = "$last" ] && { echo "$at"; return 0; }
    last=$at
    sleep 0.1
  done
  return 1
}

# Double-clicks the tray icon.
double_click_tray_icon() {
  local at
  at=$(wait_tray_icon) || fail "no tray icon"
  # shellcheck disable=SC2086
  xdotool mousemove $at click --repeat 2 --delay 80 1
}

# Whether one of the program's menus is open: a popup is a mapped child of
# the root window named after the program, and not a tooltip.
menu_shown() {
  local id
  for id in $(xwininfo -root -children 2>/dev/null | awk '/"Nomirad": \("Nomirad" "Nomirad"\)/ { print $1 }'); do
    xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_TOOLTIP && continue
    xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && return 0
  done
  return 1
}
menu_closed() { ! menu_shown; }

# Opens the tray menu with the right button and waits until it is on the
# screen. Now and then, on this virtual desktop, a click just after a menu
# closed goes nowhere; a second click is what a user would make.
open_tray_menu() {
  local at
  wait_for menu_closed || fail "a menu stayed open"
  for try in 1 2; do
    at=$(wait_tray_icon) || fail "no tray icon"
    # shellcheck disable=SC2086
    xdotool mousemove $at click 3
    wait_for menu_shown && { sleep 0.2; return 0; }
    echo "note: the tray menu took click $((try + 1))" >&2
  done
  fail "the tray menu did not open"
}

# Clicks an item of the tray's "Параметры" submenu by its place (0 = first).
tray_option() {
  open_tray_menu
  keys Up Up Right
  [ "$1" -gt 0 ] && xdotool key --delay 40 $(printf 'Down %.0s' $(seq "$1"))
  keys Return
}

conf() { cat "$XDG_CONFIG_HOME/Nomirad/Nomirad.conf" 2>/dev/null; }

# The outer frame of a window: left top width height.
frame() {
  local ext x y w h
  ext=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | sed 's/,//g')
  read -r l r t b <<<"${ext:-0 0 0 0}"
  x=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left X: *//p')
  y=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left Y: *//p')
  w=$(xwininfo -id "$1" | sed -n 's/.*Width: *//p')
  h=$(xwininfo -id "$1" | sed -n 's/.*Height: *//p')
  echo $((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))
}

# The program's tooltip window on the screen, if one is shown.
shown_tooltip() {
  local id
  for id in $(xwininfo -root -children 2>/dev/null | awk '/^ +0x/ { print $1 }'); do
    xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_TOOLTIP || continue
    xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && { echo "$id"; return 0; }
  done
  return 1
}

# The editor page in window client coordinates: menu bar 19 high, pages at
# (4, 24) below it, the navigator at (4, 4) on the page and the grid at
# (0, 32) with a title row 18 high and rows 18 high; the list of names on
# the browse page has item i at (40, 73 + 13 i).
page_x=4 page_y=$((19 + 24))
grid_y=$((page_y + 32 + 1 + 18))
row_y() { echo $((grid_y + $1 * 18 + 9)); }
nik_x=$((page_x + 1 + 12 + 64 + 32))
button_x() { echo $((page_x + 4 + $1 * 30 + 15)); } # insert, delete, post, cancel
button_y=$((page_y + 4 + 12))
item_y() { echo $((73 + 13 * $1)); }

# Rests the pointer on name $2 of the list in window $1 and waits up to 3 s
# for a tooltip. Sets ROW_X, ROW_Y (the point, on the screen) and TIP (the
# tooltip's window, empty when none came).
hover_name() {
  local x0 y0
  x0=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left X: *//p')
  y0=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left Y: *//p')
  ROW_X=$((x0 + 40)) ROW_Y=$((y0 + $(item_y "$2")))
  xdotool mousemove "$ROW_X" "$ROW_Y"
  sleep 0.2
  xdotool mousemove $((ROW_X + 3)) "$ROW_Y"
  TIP=""
  for _ in $(seq 30); do TIP=$(shown_tooltip || true); [ -n "$TIP" ] && break; sleep 0.1; done
}

# Opens the main menu's "?" menu and its one item, "О программе".
open_about() {
  click_at "$1" 133 9
  keys Down Return
}

# A notification service (dunst) on the test's own session bus, with the
# Notify calls it gets logged: notifications, last_summary and
# wait_notifications read them.
start_notification_service() {
  dbus-monitor --session "type='method_call',interface='org.freedesktop.Notifications',member='Notify'" \
    >"$WORK/notify.log" 2>&1 &
  MONITOR_PID=$!
  dunst >"$WORK/dunst.log" 2>&1 &
  DUNST_PID=$!
  trap 'kill $MONITOR_PID $DUNST_PID 2>/dev/null; cleanup' EXIT
  for _ in $(seq 100); do notification_service_up && break; sleep 0.1; done
  notification_service_up || fail "dunst did not start: $(cat "$WORK/dunst.log")"
}
stop_notification_service() {
  kill "$DUNST_PID"
  wait "$DUNST_PID" 2>/dev/null || true
}
# (asked without starting it: the bus would start another dunst, without a display)
notification_service_up() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications 2>/dev/null | grep -q 'boolean true'
}
notifications() { grep -c 'member=Notify' "$WORK/notify.log" || true; }
# The summary of the last notification sent.
last_summary() {
  awk '/member=Notify/ { n = 0 } /^   string "/ { if (++n == 3) s = $0 } END { print s }' "$WORK/notify.log" |
    sed 's/^   string "\(.*\)"$/\1/'
}
wait_notifications() { for _ in $(seq 150); do [ "$(notifications)" -ge "$1" ] && return 0; sleep 0.1; done; return 1; }

# A CardDAV server of the test's own: Radicale on a free port of 127.0.0.1,
# user anna (password e2e-pass) with the address book /anna/contacts/
# («Контакты»), stopped with the test. Sets SERVER; peer() changes and reads
# the server's side as another device would.
start_radicale() {
  local port
  port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  SERVER=http://127.0.0.1:$port/
  printf 'anna:e2e-pass\n' >"$WORK/users"
  cat >"$WORK/radicale.conf" <<CONF
[server]
hosts = 127.0.0.1:$port
[auth]
type = htpasswd
htpasswd_filename = $WORK/users
htpasswd_encryption = plain
[rights]
type = owner_only
[storage]
filesystem_folder = $WORK/storage
CONF
  /usr/bin/python3 -m radicale --config "$WORK/radicale.conf" >"$WORK/radicale.log" 2>&1 &
  SERVER_PIDS="$SERVER_PIDS $!"
  for _ in $(seq 100); do peer mkbook /anna/contacts/ Контакты 2>/dev/null && return 0; sleep 0.1; done
  return 1
}
peer() { /usr/bin/python3 "$(dirname "$0")/../support/carddavpeer.py" "$SERVER" anna e2e-pass "$@"; }
count_on_server() { peer dump /anna/contacts/ | /usr/bin/python3 -c 'import json,sys; print(len(json.load(sys.stdin)))'; }

# Every contact of the window $win exported (Ctrl+A, "Файл" › "Экспорт") to
# the file given.
export_to() {
  activate "$win"
  click_at "$win" 40 "$(item_y 0)"
  keys ctrl+a
  click_at "$win" 28 9
  keys Down Down Down Return # "Экспорт"
  local saver
  saver=$(wait_window "Экспорт контактов") || fail "no file dialog for the export"
  activate "$saver"
  type_text "$1"
  keys Return
}
