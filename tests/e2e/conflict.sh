#!/usr/bin/env bash
# A contact changed by another program while it is being edited: the save
# is refused with a message, and after it the user can still close the
# program, which writes what they typed over the other change (they were
# told), instead of being kept from quitting.
. "$(dirname "$0")/lib.sh"
"$MAKEDB" demo "$WORK/Nomirad.mdb"
start_app
win=$(wait_window "Nomirad_") || fail "no main window"
activate "$win"
click_at "$win" 40 73  # the first name
click_at "$win" 236 141 # its mobile number
keys ctrl+a
type_text "777"
sql "UPDATE Nomirad SET Mobile='other' WHERE ID=(SELECT MIN(ID) FROM Nomirad)"
click_at "$win" 40 86  # another name: the save is refused
sleep 0.8
screenshot conflict-refused
[ "$(sql "SELECT Mobile FROM Nomirad WHERE ID=(SELECT MIN(ID) FROM Nomirad)")" = other ] || fail "the other change was overwritten unasked"
keys Return # the message's OK
activate "$win"
keys alt+F4
wait_exit >/dev/null || fail "the program would not close after a refused save"
[ "$(sql "SELECT Mobile FROM Nomirad WHERE ID=(SELECT MIN(ID) FROM Nomirad)")" = 777 ] || fail "what was typed is lost"
echo "PASS"
