#!/usr/bin/env bash
# Every page paints whole after every way back from the notification area
# (minimize, close, "Убрать"; back by a double-click or "Показать"), with
# the grid scrolled and with a cell being edited; the window is one X
# window, its menu bar and pages drawn in it; on a screen scaled twice the
# whole window, status bar included, is on the work area.
. "$(dirname "$0")/lib.sh"
"$MAKEDB" synthetic 2000 "$WORK/Nomirad.mdb"
mkdir -p "$XDG_CONFIG_HOME/Nomirad"
printf '[General]\nminimizetray=1\nclosetray=1\n' >"$XDG_CONFIG_HOME/Nomirad/Nomirad.conf"
start_app
win=$(wait_window "Nomirad_") || fail "no main window"
activate "$win"

native_children() { xwininfo -tree -id "$win" | sed -n 's/^ *\([0-9]*\) child.*/\1/p'; }
shot() { import -window "$win" "$WORK/$1.png" 2>/dev/null; }
# Pixels that differ between two pictures of the window (a caret may blink,
# a selection take its inactive shade for a moment).
differing() { { compare -metric AE -fuzz 10% "$WORK/$1.png" "$WORK/$2.png" null: 2>&1 || true; } | sed 's/ .*//'; }
away_and_back() { # way-out way-back
  case $1 in
    minimize) xdotool windowminimize "$win" ;;
    close) activate "$win"; keys alt+F4 ;;
    hide) open_tray_menu; keys Down Down Return ;;
  esac
  wait_for in_state "$win" Withdrawn || fail "$1: window is $(wm_state "$win")"
  sleep 0.5 # the tray menu lets go of the pointer
  back() {
    case $1 in
      double-click) double_click_tray_icon ;;
      show) open_tray_menu; sleep 0.5; keys Down Return ;;
    esac
  }
  back "$2"
  # Rarely, on this virtual desktop, the click or the menu after the last
  # menu closed goes nowhere; a second try is what a user would make. (The
  # program's own race with the window manager is tested offscreen.)
  if ! wait_for in_state "$win" Normal; then
    echo "note: $state $1/$2 took a second try" >&2
    screenshot "paint-second-try-$state"
    back "$2"
    wait_for in_state "$win" Normal || fail "$1/$2: not back, $(wm_state "$win")"
  fi
  # Compared as the user sees it once they click it: active, so the
  # selection has its active colour in both pictures.
  activate "$win"
  sleep 0.6
}

[ "$(native_children)" = 0 ] || fail "the window has $(native_children) native child windows"

# The states the window is left in: each page, the grid scrolled sideways
# and down, a cell open for editing. (A cell editor may close as the window
# goes: the picture of that state is taken without it, and it is closed
# again before the picture after.)
setups=(browse editor scrolled editing)
# A click on the current cell opens its editor a moment later; Escape,
# after that moment, closes it.
grid_cell() { click_at "$win" 110 31; click_at "$win" 150 150; sleep 0.6; keys Escape; }
setup() {
  case $1 in
    browse) click_at "$win" 40 31; click_at "$win" 40 125 ;;
    editor | editing) grid_cell ;;
    scrolled) grid_cell; keys Next Next End Left Left ;;
  esac
  sleep 0.4
}
for state in "${setups[@]}"; do
  for way in "minimize double-click" "close show" "hide show" "close double-click"; do
    setup "$state"
    activate "$win"
    shot before
    [ "$state" = editing ] && keys F2
    # shellcheck disable=SC2086
    away_and_back $way
    [ "$state" = editing ] && keys Escape
    shot after
    name="$state-${way// /-}"
    diff=$(differing before after)
    [ "${diff:-99999}" -le 40 ] || { cp "$WORK/before.png" "$SHOTS/paint-$name-before.png"; cp "$WORK/after.png" "$SHOTS/paint-$name-after.png"; fail "$name: $diff pixels differ after coming back"; }
    [ "$(native_children)" = 0 ] || fail "$name: the window has $(native_children) native child windows"
  done
  cp "$WORK/after.png" "$SHOTS/paint-$state.png"
done
keys Escape
open_tray_menu; keys Up Return
wait_exit_code || fail "Закрыть did not end the program"

# Twice the size: the window is moved onto the work area whole.
rm -f "$XDG_CONFIG_HOME/Nomirad/Nomirad.conf"
(cd "$WORK" && QT_SCALE_FACTOR=2 exec "$NOMIRAD") >"$WORK/app.log" 2>&1 &
APP_PID=$!
win=$(wait_window "Nomirad_") || fail "scaled: no main window"
sleep 0.8
read -r x y w h <<<"$(frame "$win")"
area_bottom=$(( $(xdpyinfo | sed -n 's/.*dimensions: *[0-9]*x\([0-9]*\).*/\1/p') - 24 )) # less the tray host's panel
[ "$y" -ge 0 ] && [ $((y + h)) -le "$area_bottom" ] || fail "scaled: the frame spans $y..$((y + h)), the work area ends at $area_bottom"
screenshot scaled-twice
kill -TERM "$APP_PID"
wait_exit_code || fail "scaled: did not end"
echo "PASS"
