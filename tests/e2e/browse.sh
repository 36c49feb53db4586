#!/usr/bin/env bash
# The program started in a folder with the demo database shows "Nomirad_"
# with the nicknames; the second name shows that contact's family name.
. "$(dirname "$0")/lib.sh"
"$MAKEDB" demo "$WORK/Nomirad.mdb"
start_app
win=$(wait_window "Nomirad_") || fail "no main window"
sleep 0.5
screenshot main-window

# Focus the list on its empty lower part, then pick with the keyboard:
# Home is the first name, Down the second.
activate "$win"
click_at "$win" 60 250
keys Home Down
sleep 0.3
family=$(copy_text_at "$win" 200 72)
[ "$family" = "Смирнова" ] || fail "family field shows '$family', expected Смирнова"
screenshot second-contact

keys alt+F4
rc=$(wait_exit) || fail "program did not end after closing its window"
[ "$rc" = 0 ] || fail "exit code $rc"
echo "PASS"
