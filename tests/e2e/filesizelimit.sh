#!/usr/bin/env bash
# Started under a file-size limit (ulimit -f), a save that would pass it
# is refused with a message like a full disk's: the program lives on, with
# what was typed still in the field and the file as it was.
. "$(dirname "$0")/lib.sh"
"$MAKEDB" demo "$WORK/Nomirad.mdb"
before=$(sql "SELECT Mobile FROM Nomirad WHERE NikName='Саша'")
(cd "$WORK" && ulimit -f 64 && exec "$NOMIRAD") >"$WORK/app.log" 2>&1 &
APP_PID=$!
win=$(wait_window "Nomirad_") || fail "no main window"
activate "$win"
click_at "$win" 40 "$(item_y 0)"
click_at "$win" 236 141
head -c 120000 /dev/zero | tr '\0' '7' | xclip -selection clipboard -i
keys ctrl+a ctrl+v
click_at "$win" 40 "$(item_y 1)"
box=$(wait_window "Nomirad") || fail "no message for the refused save"
screenshot file-size-limit
running || fail "the program was killed by the file-size limit"
activate "$box"
keys Return
running || fail "the program ended after the message"
[ "$(sql "SELECT Mobile FROM Nomirad WHERE NikName='Саша'")" = "$before" ] || fail "the file changed"
shown=$(copy_text_at "$win" 236 141)
[ "${#shown}" = 120000 ] || fail "the typed value is not in the field (${#shown} characters)"
echo "PASS"
