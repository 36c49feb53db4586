#!/usr/bin/env bash
# The remembered position is the outer frame's: start-and-close cycles leave
# the frame where it was, a stored position puts the frame there, a
# negative Left is applied unchanged.
. "$(dirname "$0")/lib.sh"
"$MAKEDB" demo "$WORK/Nomirad.mdb"
conf_file=$XDG_CONFIG_HOME/Nomirad/Nomirad.conf

cycle() {
  start_app
  win=$(wait_window "Nomirad_") || fail "no main window"
  sleep 0.3
  read -r x y _ _ <<<"$(frame "$win")"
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

printf '[General]\nsaveposition=0\n' >"$conf_file"
cycle
[ "$x $y" = "203 125" ] || fail "saveposition off: frame at $x,$y, not at the design position 203,125"
echo "PASS"
