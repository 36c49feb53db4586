#!/usr/bin/env bash
# The remembered position is the outer frame's: start-and-close cycles leave
# the frame where it was, a stored position puts the frame there, a
# negative Left is applied unchanged (sticky edges or not), a place no screen shows is brought
# onto the screen.
. "$(dirname "$0")/lib.sh"
"$MAKEDB" demo "$WORK/Nomirad.mdb"
conf_file=$XDG_CONFIG_HOME/Nomirad/Nomirad.conf

cycle() {
  start_app
  win=$(wait_window "Nomirad_") || fail "no main window"
  sleep 0.3
  read -r x y w h <<<"$(frame "$win")"
  activate "$win"; keys alt+F4
  wait_exit >/dev/null || fail "program did not end"
}

for n in 1 2 3; do
  cycle
  [ "$x $y" = "100 10" ] || fail "start $n: frame at $x,$y, not 100,10"
done
grep -q '^Left=100$' "$conf_file" && grep -q '^Top=10$' "$conf_file" || fail "stored: $(cat "$conf_file")"

printf '[General]\nLeft=400\nTop=300\n' >"$conf_file"
cycle
[ "$x $y" = "400 300" ] || fail "Left=400, Top=300: frame at $x,$y"

printf '[General]\nLeft=-40\nTop=50\n' >"$conf_file"
cycle
[ "$x $y" = "-40 50" ] || fail "Left=-40: frame at $x,$y"

# Sticky edges are for the user's moves: a remembered place partly off the
# left edge comes back as it was kept.
printf '[General]\nLeft=-200\nTop=50\nstic=1\n' >"$conf_file"
cycle
[ "$x $y" = "-200 50" ] || fail "Left=-200 with sticky edges: frame at $x,$y"

# Remembered where no screen is (a larger monitor gone): brought onto the
# 1024x768 work area, whole.
for place in 'Left=100\nTop=2500' 'Left=5000\nTop=100' 'Left=-3000\nTop=-2000'; do
  printf "[General]\n$place\n" >"$conf_file"
  cycle
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1024 ] && [ $((y + h)) -le 768 ] \
    || fail "$place: frame at $x,$y ${w}x$h, off the screen"
done

printf '[General]\nsaveposition=0\n' >"$conf_file"
cycle
[ "$x $y" = "203 125" ] || fail "saveposition off: frame at $x,$y, not at the design position 203,125"
echo "PASS"
