#!/usr/bin/env bash
# Without a database the program ends with its message and no main window.
. "$(dirname "$0")/lib.sh"
start_app
box=$(wait_window "Nomirad") || fail "no error box"
screenshot no-database
if xdotool search --onlyvisible --name '^Nomirad_$' >/dev/null 2>&1; then fail "main window shown"; fi
activate "$box"
keys Return
rc=$(wait_exit) || fail "program did not end"
[ "$rc" != 0 ] || fail "exit code 0 after a failed start"
[ ! -e "$WORK/Nomirad.mdb" ] || fail "the database file was created"
echo "PASS"
