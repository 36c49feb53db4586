#!/usr/bin/env bash
# The options dialog and the About box land centred over the main window
# however busy the machine, with two processes keeping both cores busy: the
# options dialog shown the first time with the window manager stopped while
# it is mapped, so that it takes the dialog in late (what a loaded machine
# does now and then), four times; then each opened four times.
. "$(dirname "$0")/lib.sh"
"$MAKEDB" demo "$WORK/Nomirad.mdb"
BUSY=
trap 'kill $BUSY $WM_STOPPED_PID 2>/dev/null; [ -n "${WM_PID:-}" ] && kill -CONT "$WM_PID" 2>/dev/null; cleanup' EXIT
WM_STOPPED_PID=

for _ in 1 2; do
  sh -c 'while :; do :; done' &
  BUSY="$BUSY $!"
done

centred_over_main() { # dialog-id
  read -r mx my mw mh <<<"$(frame "$win")"
  read -r dx dy dw dh <<<"$(frame "$1")"
  want=$(awk -v x="$mx" -v y="$my" -v w="$mw" -v h="$mh" -v dw="$dw" -v dh="$dh" \
    'BEGIN { printf "%d %d", x + w / 2.0 - dw / 2.0, y + h / 2.0 - dh / 2.0 }')
  [ "$dx $dy" = "$want" ]
}
# The dialog's X window exists (mapped, not yet taken in by a stopped
# window manager).
exists() { xdotool search --name "^$1\$" >/dev/null 2>&1; }
gone() { [ -z "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true)" ]; }

open_dialog() { # which late
  local title=$1 late=$2 dialog
  [ "$title" = Настройки ] || title="О программе\.\."
  activate "$win"
  [ "$late" = late ] && kill -STOP "$WM_PID"
  if [ "$1" = Настройки ]; then keys alt+n Return; else open_about "$win"; fi
  if [ "$late" = late ]; then
    wait_for exists "$title" || { kill -CONT "$WM_PID"; fail "$1 never made"; }
    kill -CONT "$WM_PID"
  fi
  dialog=$(wait_window "$title") || fail "$1 did not open"
  wait_for centred_over_main "$dialog" || fail "$1 ($late) at $dx,$dy, not centred at $want"
  if [ "$1" = Настройки ]; then click_at "$dialog" 356 201; else activate "$dialog"; keys Return; fi # OK
  wait_for gone "$title" || fail "$1 did not close"
}

# The first showing is the one a late window manager can get wrong: the
# program is started anew each time.
for round in 1 2 3 4; do
  start_app
  win=$(wait_window "Nomirad_") || fail "no main window"
  open_dialog Настройки late
  kill -TERM "$APP_PID"
  wait_exit >/dev/null || fail "the program did not end"
done
start_app
win=$(wait_window "Nomirad_") || fail "no main window"
for round in 1 2 3 4; do
  for dialog in Настройки About; do
    open_dialog "$dialog" busy
  done
done
screenshot dialogs-under-load
echo "PASS"
