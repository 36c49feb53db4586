#!/usr/bin/env bash
# Stored options at start-up: stay-on-top as the window manager sees it,
# the remembered place and size, and a first close that stores only those.
. "$(dirname "$0")/lib.sh"
"$MAKEDB" demo "$WORK/Nomirad.mdb"
conf=$XDG_CONFIG_HOME/Nomirad/Nomirad.conf

# A first start with no settings: the store exists afterwards, empty until
# the window is closed, which stores only Left, Top, Width and Height.
start_app
win=$(wait_window "Nomirad_") || fail "no main window"
[ -f "$conf" ] || fail "no settings file after the first start"
[ ! -s "$conf" ] || fail "settings file not empty: $(cat "$conf")"
activate "$win"
keys alt+F4
wait_exit >/dev/null || fail "program did not end"
grep -q '^Left=' "$conf" && grep -q '^Top=' "$conf" || fail "position not stored: $(cat "$conf")"
grep -q '^Width=' "$conf" && grep -q '^Height=' "$conf" || fail "size not stored: $(cat "$conf")"
[ "$(grep -c '=' "$conf")" = 4 ] || fail "more than the place and size stored: $(cat "$conf")"

printf '[General]\ntopwindow=1\nsaveposition=1\nLeft=150\nTop=60\nWidth=700\nHeight=500\n' >"$conf"
start_app
win=$(wait_window "Nomirad_") || fail "no main window"
sleep 0.5
xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || fail "not above: $(xprop -id "$win" _NET_WM_STATE)"
placed() { [ "$(frame "$win")" = "150 60 700 500" ]; }
wait_for placed || fail "the remembered place and size not kept: $(frame "$win")"
screenshot stay-on-top
echo "PASS"
