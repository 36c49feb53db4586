#!/usr/bin/env bash
# Life in the notification area, against the real window manager and tray
# host: start hidden, the icon's double-click and menu, close and minimize
# to the tray and not, "Убрать", the taskbar button, the end of the
# session, a restarted tray host and none at all.
. "$(dirname "$0")/lib.sh"
"$MAKEDB" demo "$WORK/Nomirad.mdb"
display() { "$(dirname "$0")/display.sh" "$1" "$DISPLAY_STATE" >/dev/null; }
trap 'display tray-start; cleanup' EXIT
setconf() { mkdir -p "$XDG_CONFIG_HOME/Nomirad"; printf '[General]\n%b' "$1" >"$XDG_CONFIG_HOME/Nomirad/Nomirad.conf"; }
main_window() { xdotool search --name '^Nomirad_$' 2>/dev/null | head -n1 || true; }
quit_app() { if running; then kill -TERM "$APP_PID"; wait_exit_code || fail "program did not end"; fi; APP_PID=; }

# startminimize: only the icon; a double-click shows the window.
setconf 'startminimize=1\n'
start_app
wait_tray_icon >/dev/null || fail "startminimize: no tray icon"
sleep 0.5
[ -z "$(xdotool search --onlyvisible --name '^Nomirad_$' 2>/dev/null)" ] || fail "startminimize: a window was shown"
double_click_tray_icon
# A double-click the virtual desktop lost now and then (as with the menu,
# see open_tray_menu) is made again, as a user would; showing is idempotent.
if ! win=$(wait_window "Nomirad_"); then
  echo "note: the double-click took a second try" >&2
  screenshot tray-double-click-second-try
  double_click_tray_icon
  win=$(wait_window "Nomirad_") || fail "double-click did not show the window"
fi
in_state "$win" Normal || fail "shown window is $(wm_state "$win")"
screenshot tray-shown

# The right button opens the menu; "Убрать" with every option off hides the
# window and its button; "Показать" brings both back.
open_tray_menu
screenshot tray-menu
keys Down Down Return
wait_for in_state "$win" Withdrawn || fail "Убрать: window is $(wm_state "$win")"
running || fail "Убрать ended the program"
open_tray_menu
keys Down Return
wait_for in_state "$win" Normal || fail "Показать: window is $(wm_state "$win")"
has_taskbar_button "$win" || fail "Показать: no taskbar button with hidetask off"

# hidetask from the tray: the button goes at once, and comes back.
tray_option 5
wait_for skips_taskbar "$win" || fail "hidetask on: the button is still there"
conf | grep -q '^hidetask=1' || fail "hidetask not stored: $(conf)"
tray_option 5
wait_for has_taskbar_button "$win" || fail "hidetask off: no button"

# closetray off: the close button ends the program.
quit_app
setconf ''
start_app
win=$(wait_window "Nomirad_") || fail "no main window"
activate "$win"; keys alt+F4
wait_exit >/dev/null || fail "closetray off: the close did not end the program"

# closetray on: the close button hides to the tray; "Закрыть" ends it and
# closetray stays stored.
setconf 'closetray=1\n'
start_app
win=$(wait_window "Nomirad_") || fail "no main window"
activate "$win"; keys alt+F4
wait_for in_state "$win" Withdrawn || fail "closetray on: window is $(wm_state "$win")"
running || fail "closetray on: the program ended"
open_tray_menu
keys Up Return
wait_exit_code || fail "Закрыть did not end the program"
[ "$EXIT_CODE" = 0 ] || fail "Закрыть: exit code $EXIT_CODE"
conf | grep -q '^closetray=1' || fail "closetray was not kept: $(conf)"

# Minimize: to the tray with minimizetray on, on the taskbar with it off.
for option in 1 0; do
  setconf "minimizetray=$option\n"
  start_app
  win=$(wait_window "Nomirad_") || fail "no main window"
  xdotool windowminimize "$win"
  if [ $option = 1 ]; then
    wait_for in_state "$win" Withdrawn || fail "minimizetray on: window is $(wm_state "$win")"
    open_tray_menu; keys Down Return
  else
    wait_for in_state "$win" Iconic || fail "minimizetray off: window is $(wm_state "$win")"
    has_taskbar_button "$win" || fail "minimizetray off: no taskbar button"
    xdotool windowactivate "$win" 2>/dev/null || true # as a click on its taskbar button does
  fi
  wait_for in_state "$win" Normal || fail "minimizetray=$option: not restored, $(wm_state "$win")"
  quit_app
done

# The end of the session with closetray on: ends at once with 0, the
# position as it was, the pending edit in the file.
setconf 'closetray=1\nLeft=300\nTop=200\n'
start_app
win=$(wait_window "Nomirad_") || fail "no main window"
activate "$win"
click_at "$win" 236 141 # the mobile field
keys ctrl+a
type_text "12345"
kill -TERM "$APP_PID"
wait_exit_code || fail "SIGTERM did not end the program"
[ "$EXIT_CODE" = 0 ] || fail "SIGTERM: exit code $EXIT_CODE"
# The window starts on the last contact.
last="SELECT Mobile FROM Nomirad ORDER BY ID DESC LIMIT 1"
[ "$(sql "$last")" = 12345 ] || fail "pending edit lost: $(sql "$last")"
conf | grep -q '^Left=300' && conf | grep -q '^Top=200' || fail "position changed: $(conf)"

# The tray host ends and a new one comes: the icon comes back by itself.
setconf ''
start_app
wait_window "Nomirad_" >/dev/null || fail "no main window"
wait_tray_icon >/dev/null || fail "no tray icon"
display tray-stop
display tray-start
wait_tray_icon >/dev/null || fail "the icon did not come back to the new tray host"
screenshot tray-restarted
quit_app

# The tray host ends while the window lives in it (started hidden, no
# taskbar button): the window comes back minimized with its button.
setconf 'startminimize=1\nhidetask=1\n'
start_app
wait_tray_icon >/dev/null || fail "no tray icon"
[ -z "$(xdotool search --onlyvisible --name '^Nomirad_$' 2>/dev/null)" ] || fail "startminimize: a window was shown"
display tray-stop
for _ in $(seq 60); do win=$(main_window); [ -n "$win" ] && in_state "$win" Iconic && break; sleep 0.1; done
[ -n "$win" ] && in_state "$win" Iconic || fail "tray gone: the window did not come back minimized"
has_taskbar_button "$win" || fail "tray gone: no taskbar button"
display tray-start
quit_app

# No tray host at all: startminimize shows the window minimized on the
# taskbar, closetray and minimizetray act as off, hidetask keeps the button.
display tray-stop
setconf 'startminimize=1\nclosetray=1\nminimizetray=1\nhidetask=1\n'
start_app
for _ in $(seq 50); do win=$(main_window); [ -n "$win" ] && in_state "$win" Iconic && break; sleep 0.1; done
[ -n "$win" ] && in_state "$win" Iconic || fail "no tray: not started minimized on the taskbar"
has_taskbar_button "$win" || fail "no tray: hidetask took the only way back"
xdotool windowactivate "$win" 2>/dev/null || true
wait_for in_state "$win" Normal || fail "no tray: not restored"
xdotool windowminimize "$win"
wait_for in_state "$win" Iconic || fail "no tray: minimize went to $(wm_state "$win")"
xdotool windowactivate "$win" 2>/dev/null || true
wait_for in_state "$win" Normal || fail "no tray: not restored"
activate "$win"; keys alt+F4
wait_exit >/dev/null || fail "no tray: the close button did not end the program"
grep -q '^startminimize=1' "$XDG_CONFIG_HOME/Nomirad/Nomirad.conf" || fail "stored options changed"
echo "PASS"
