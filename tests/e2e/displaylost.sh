#!/usr/bin/env bash
# The X server goes away mid-edit: the program ends (Qt cannot go on
# without its display), and what was typed is in the file.
. "$(dirname "$0")/lib.sh"
# A display of its own, so the shared one lives on.
own_display=$WORK/own-display.env
"$(dirname "$0")/display.sh" start "$own_display" >/dev/null || fail "no display of its own"
trap '"$(dirname "$0")/display.sh" stop "$own_display" >/dev/null 2>&1 || true; cleanup' EXIT
# shellcheck disable=SC1090
. "$own_display"
export DISPLAY
"$MAKEDB" demo "$WORK/Nomirad.mdb"
start_app
win=$(wait_window "Nomirad_") || fail "no main window"
sleep 0.5
activate "$win"
click_at "$win" 60 250
keys Home
click_at "$win" 230 141
keys ctrl+a
type_text "+7 900 111"
kill "$XVFB_PID"
wait_exit >/dev/null || fail "program still running without its display"
mobile=$(sql "SELECT Mobile FROM Nomirad WHERE NikName='Саша'")
[ "$mobile" = "+7 900 111" ] || fail "typed mobile lost: the file holds '$mobile'"
grep -q "X11 connection broke" "$WORK/app.log" || fail "ended for another reason: $(cat "$WORK/app.log")"
echo "PASS"
