#!/usr/bin/env bash
# Without a database the program ends with its message and no main window;
# a signal ends it while that message is open; a pipe in the settings
# file's place is refused the same way, without hanging.
. "$(dirname "$0")/lib.sh"
# A start that ends with an error box: no main window, OK ends the program
# with a failure's exit code.
refused_start() {
  start_app
  box=$(wait_window "Nomirad") || fail "$1: no error box (hung?)"
  screenshot "$2"
  if xdotool search --onlyvisible --name '^Nomirad_$' >/dev/null 2>&1; then fail "$1: main window shown"; fi
  activate "$box"
  keys Return
  rc=$(wait_exit) || fail "$1: program did not end"
  [ "$rc" != 0 ] || fail "$1: exit code 0 after a failed start"
}

refused_start "no database" no-database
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
refused_start "a pipe for the settings file" settings-pipe
[ -p "$XDG_CONFIG_HOME/Nomirad/Nomirad.conf" ] || fail "the pipe was replaced"
echo "PASS"
