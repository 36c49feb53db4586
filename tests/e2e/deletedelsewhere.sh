#!/usr/bin/env bash
# A contact another program deleted after the start, before its fields were
# ever read: picking its name tells so, its fields stay empty rather than
# pass for a real contact, and the program goes on and closes as usual.
. "$(dirname "$0")/lib.sh"
"$MAKEDB" synthetic 200 "$WORK/Nomirad.mdb"
start_app
win=$(wait_window "Nomirad_") || fail "no main window"
sleep 0.5
# The 190th contact: far from the names shown at the start, and ten names
# above the last, where End puts the list.
sql "DELETE FROM Nomirad WHERE ID=190"
activate "$win"
click_at "$win" 60 250
keys End
for _ in $(seq 10); do keys Up; done
box=$(wait_window "Nomirad") || fail "the deletion was not told"
sleep 0.3
screenshot deleted-elsewhere
activate "$box"
keys Return
activate "$win"
family=$(copy_text_at "$win" 200 72) # an empty field copies nothing
[ "$family" = "<nothing copied>" ] || fail "the deleted contact shows family name '$family'"
running || fail "the program ended"
keys alt+F4
rc=$(wait_exit) || fail "program did not end after closing its window"
[ "$rc" = 0 ] || fail "exit code $rc"
[ "$(sql "SELECT count(*) FROM Nomirad")" = 199 ] || fail "the file changed"
echo "PASS"
