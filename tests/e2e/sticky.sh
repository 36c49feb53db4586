#!/usr/bin/env bash
# Sticky screen edges: the main window with stic on keeps to the work area
# (the tray host's strut below counts) and jumps onto an edge within 10
# pixels; with stic off it moves freely; a dialog is always kept inside.
. "$(dirname "$0")/lib.sh"
"$MAKEDB" demo "$WORK/Nomirad.mdb"
mkdir -p "$XDG_CONFIG_HOME/Nomirad"
read -r _ _ area_w area_h < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | awk '{ print $1, $2, $3, $4 }')
[ "$area_h" -lt 768 ] || fail "the tray host leaves no strut: work area $area_w x $area_h"

# Moves a window so that its frame's top left corner would be at x, y, as
# another program asking the window manager would; prints where it ends.
move_frame() {
  local l t
  read -r l _ t _ < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  xdotool windowmove "$1" $(($2 + l)) $(($3 + t))
  sleep 0.6
  frame "$1" | awk '{ print $1, $2 }'
}

printf '[General]\nstic=1\n' >"$XDG_CONFIG_HOME/Nomirad/Nomirad.conf"
start_app
win=$(wait_window "Nomirad_") || fail "no main window"
read -r _ _ _ h < <(frame "$win")
[ "$(move_frame "$win" 10 200)" = "0 200" ] || fail "stic on, 10 px from the left: $(frame "$win")"
[ "$(move_frame "$win" 11 200)" = "11 200" ] || fail "stic on, 11 px from the left moved: $(frame "$win")"
[ "$(move_frame "$win" 300 600)" = "300 $((area_h - h))" ] || fail "stic on, under the strut: $(frame "$win")"
[ "$(move_frame "$win" -40 -30)" = "0 0" ] || fail "stic on, past the top left: $(frame "$win")"
screenshot sticky-top-left

# The options dialog, moved partly off the work area, stops at its edge.
activate "$win"
keys alt+n Return
dialog=$(wait_window "Настройки") || fail "no options dialog"
read -r _ _ dw _ < <(frame "$dialog")
[ "$(move_frame "$dialog" $((area_w - dw + 50)) 100)" = "$((area_w - dw)) 100" ] || fail "dialog off the right edge: $(frame "$dialog")"
[ "$(move_frame "$dialog" 1 100)" = "1 100" ] || fail "dialog inside was moved: $(frame "$dialog")"
click_at "$dialog" 278 201 # "Отмена"
activate "$win"; keys alt+F4
wait_exit >/dev/null || fail "program did not end"

# stic off: the main window goes where it is put, beyond the screen too.
printf '[General]\nstic=0\n' >"$XDG_CONFIG_HOME/Nomirad/Nomirad.conf"
start_app
win=$(wait_window "Nomirad_") || fail "no main window"
[ "$(move_frame "$win" 5 200)" = "5 200" ] || fail "stic off, moved: $(frame "$win")"
[ "$(move_frame "$win" -50 600)" = "-50 600" ] || fail "stic off, kept on the work area: $(frame "$win")"
echo "PASS"
