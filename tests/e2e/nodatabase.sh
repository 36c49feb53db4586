#!/usr/bin/env bash
# Without a database the program ends with its message and no main window;
# a signal ends it while that message is open; a pipe in the settings
# file's place is refused the same way, without hanging.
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

for signal in TERM HUP; do
  start_app
  wait_window "Nomirad" >/dev/null || fail "no error box"
  kill -$signal "$APP_PID"
  wait_exit >/dev/null || fail "SIG$signal with the start-up error open did not end the program"
done

"$MAKEDB" demo "$WORK/Nomirad.mdb"
mkdir -p "$XDG_CONFIG_HOME/Nomirad"
rm -f "$XDG_CONFIG_HOME/Nomirad/Nomirad.conf"
mkfifo "$XDG_CONFIG_HOME/Nomirad/Nomirad.conf"
start_app
box=$(wait_window "Nomirad") || fail "a pipe for the settings file: no error box (hung?)"
screenshot settings-pipe
if xdotool search --onlyvisible --name '^Nomirad_$' >/dev/null 2>&1; then fail "main window shown"; fi
activate "$box"
keys Return
rc=$(wait_exit) || fail "program did not end"
[ "$rc" != 0 ] || fail "exit code 0 after a failed start"
[ -p "$XDG_CONFIG_HOME/Nomirad/Nomirad.conf" ] || fail "the pipe was replaced"
echo "PASS"
