#!/usr/bin/env bash
# The program in a Wayland session, under a headless sway of the test's own
# with a StatusNotifierItem watcher on a session bus of its own: the window
# and its dialogs through AT-SPI, the keyboard, the tray icon on D-Bus and
# its menu, the options Wayland does not allow shown unavailable and kept
# as stored, and the typing saved when SIGTERM ends the program.
if [ -z "${NOMIRAD_OWN_BUS:-}" ]; then
  NOMIRAD_OWN_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
set -euo pipefail
: "${NOMIRAD:?path of the Nomirad executable}" "${MAKEDB:?path of nomirad-makedb}"
here=$(dirname "$0")
WORK=$(mktemp -d)
chmod 755 "$WORK" # the compositor runs as another user when this is root
SHOTS=${SHOTS:-$PWD/screens}
mkdir -p "$SHOTS"
APP_PID= COMPOSITOR_PID= WATCHER_PID= KEYBOARD_PID=
cleanup() {
  exec 9>&- # the virtual keyboard ends with its input
  for pid in $APP_PID $KEYBOARD_PID $WATCHER_PID $COMPOSITOR_PID; do kill "$pid" 2>/dev/null || true; done
  for pid in $APP_PID $KEYBOARD_PID $WATCHER_PID $COMPOSITOR_PID; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT
shot() { grim "$SHOTS/$1.png" 2>/dev/null || true; }
fail() { echo "FAIL: $*" >&2; shot "failure-wayland"; exit 1; }
reader() { /usr/bin/python3 "$here/wayland.py" "$@"; }
wait_for() { for _ in $(seq 150); do "$@" && return 0; sleep 0.1; done; return 1; }

# sway, headless, drawing in memory; the program's windows float as on a
# desktop. It refuses to run as root, so a root test runs it as nobody.
COMPOSITOR=$WORK/compositor
mkdir -m 700 "$COMPOSITOR"
printf '%s\n' 'output HEADLESS-1 resolution 1024x768' 'for_window [app_id="org.nomirad.Nomirad"] floating enable' >"$COMPOSITOR/config"
as_compositor=()
if [ "$(id -u)" = 0 ]; then
  chown -R nobody:nogroup "$COMPOSITOR"
  as_compositor=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
env -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY -u WAYLAND_DISPLAY HOME="$COMPOSITOR" XDG_RUNTIME_DIR="$COMPOSITOR" \
  WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
  "${as_compositor[@]}" sway -c "$COMPOSITOR/config" >"$WORK/sway.log" 2>&1 &
COMPOSITOR_PID=$!
socket() { ls "$COMPOSITOR"/wayland-? 2>/dev/null | head -n1; }
has_socket() { [ -n "$(socket)" ]; }
wait_for has_socket || fail "sway did not start: $(tail -3 "$WORK/sway.log")"
windows() { swaymsg -s "$(ls "$COMPOSITOR"/sway-ipc.*.sock)" -t get_tree 2>/dev/null | sed -n 's/^ *"name": "\(.*\)",$/\1/p'; }
has_window() { windows | grep -qx "$1"; }

# The desktop's panel: a watcher that tells Qt a tray is there.
/usr/bin/python3 "$here/statusnotifierwatcher.py" >"$WORK/items" 2>"$WORK/watcher.log" &
WATCHER_PID=$!
wait_for gdbus introspect --session --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher >/dev/null 2>&1 ||
  fail "no watcher on the bus"

unset DISPLAY
export WAYLAND_DISPLAY
WAYLAND_DISPLAY=$(socket)
export XDG_RUNTIME_DIR=$WORK/runtime XDG_CONFIG_HOME=$WORK/config XDG_DATA_HOME=$WORK/data XDG_CACHE_HOME=$WORK/cache
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export NOMIRAD_TODAY_FILE=$WORK/today
echo 2027-10-30 >"$NOMIRAD_TODAY_FILE"
"$MAKEDB" demo "$WORK/Nomirad.mdb"
conf=$XDG_CONFIG_HOME/Nomirad/Nomirad.conf
mkdir -p "$(dirname "$conf")"
stored='saveposition=1\nstic=1\ntopwindow=1\nhidetask=1\nLeft=300\nTop=200\nWidth=600\nHeight=450\n'
printf "[General]\n$stored" >"$conf"
# A keyboard on the seat from the start, as a desktop has: a virtual one
# that lives while its input stays open. (A client binds the keyboard when
# the seat first offers one; a wtype run alone comes and goes too fast.)
mkfifo "$WORK/keyboard"
wtype - <"$WORK/keyboard" &
KEYBOARD_PID=$!
exec 9>"$WORK/keyboard"
wait_for eval 'swaymsg -s "$(ls "$COMPOSITOR"/sway-ipc.*.sock)" -t get_seats | grep -q keyboard' || fail "no keyboard on the seat"
(cd "$WORK" && exec "$NOMIRAD") >"$WORK/app.log" 2>&1 &
APP_PID=$!
key() { wtype "$@"; sleep 0.3; }

reader window "Nomirad_" || fail "no main window: $(tail -3 "$WORK/app.log")"
wait_for has_window "Nomirad_" || fail "sway has no window Nomirad_: $(windows)"
# Shared-memory buffers are asked for without a warning at every start.
! grep -q "client buffer integration" "$WORK/app.log" || fail "a warning at start: $(grep "buffer integration" "$WORK/app.log")"
shot wayland-main

# The tray icon, as the panel sees it: an item on the bus with a menu.
wait_for test -s "$WORK/items" || fail "no tray icon registered with the watcher"
read -r service item <"$WORK/items"
property() { gdbus call --session --dest "$service" --object-path "$item" --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem "$1"; }
menu=$(property Menu | sed -n "s/.*objectpath '\([^']*\)'.*/\1/p")
[ -n "$menu" ] || fail "the tray icon has no menu: $(property Menu)"
layout=$(gdbus call --session --dest "$service" --object-path "$menu" --method com.canonical.dbusmenu.GetLayout -- 0 -1 '[]')
for label in Показать Убрать Параметры Закрыть; do
  grep -q "'label': <'$label'>" <<<"$layout" || fail "no «$label» in the tray menu: $layout"
done
# Each item is "(id, {properties}, [children])"; the id of the one labelled so.
item_id() { grep -o "([0-9]*, {[^}]*'label': <'$1'>" <<<"$layout" | sed 's/^(\([0-9]*\),.*/\1/' | head -n1; }
for caption in "поверх всех окон" "запомнить положение окна" "ллипкое окно" "убрать из панели задач"; do
  grep -q "'enabled': <false>, [^}]*'label': <'$caption'>\|'label': <'$caption'>[^}]*'enabled': <false>" <<<"$layout" ||
    fail "«$caption» is not unavailable in the tray menu"
done
click_item() { gdbus call --session --dest "$service" --object-path "$menu" --method com.canonical.dbusmenu.Event "$1" clicked '<0>' 0 >/dev/null; }

# "Убрать" hides the window; the icon's click (Activate) brings it back.
click_item "$(item_id Убрать)"
wait_for eval '! has_window Nomirad_' || fail "Убрать: the window is still there"
gdbus call --session --dest "$service" --object-path "$item" --method org.kde.StatusNotifierItem.Activate 0 0 >/dev/null
wait_for has_window "Nomirad_" || fail "the tray icon's click did not bring the window back"

# The options dialog from the keyboard: what Wayland does not allow is
# unavailable, saying why; the rest can be changed.
reader focus "Nomirad_" "Список контактов" || fail "the list cannot take the focus"
key -M alt -k n -m alt
key -k Return
reader window "Настройки" || fail "Параметры did not open the dialog"
shot wayland-options
boxes=$(reader boxes "Настройки")
[ "$(grep -c '|0|.*Wayland' <<<"$boxes")" = 4 ] || fail "not four options unavailable with a reason: $boxes"
for caption in "поверх всех окон" "зпомнить расположение окна" "липкое окно программы" "убрать из панели задач"; do
  grep -q "^$caption|0|" <<<"$boxes" || fail "«$caption» is available: $boxes"
done
# («логотип при запуске» is greyed in every session, as designed.)
[ "$(grep -c '|1|' <<<"$boxes")" = 4 ] || fail "not four options available: $boxes"
reader press "Настройки" "Отмена"
reader gone "Настройки" || fail "Отмена did not close the dialog"

# The About box from the menu "?".
key -M alt -k n -m alt
key -k Right -k Return
reader window "О программе.." || fail "no About box"
shot wayland-about
key -k Return # «Закрыть»
reader gone "О программе.." || fail "the About box stayed"

# Typing into a field, then SIGTERM: the typing is in the file, the stored
# options as they were.
reader focus "Nomirad_" "Сотовый номер" || fail "the mobile field cannot take the focus"
key -M ctrl -k a -m ctrl
key 12345
kill -TERM "$APP_PID"
for _ in $(seq 100); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
rc=0
wait "$APP_PID" || rc=$?
APP_PID=
[ "$rc" = 0 ] || fail "SIGTERM: exit code $rc"
[ "$(sqlite3 "$WORK/Nomirad.mdb" "SELECT count(*) FROM Nomirad WHERE Mobile = '12345'")" = 1 ] || fail "the typing was lost"
for line in $(printf "$stored"); do
  grep -qx "$line" "$conf" || fail "«$line» not kept: $(cat "$conf")"
done
echo "PASS"
