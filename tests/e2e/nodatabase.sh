#!/usr/bin/env bash
# Without a database the first-start dialog comes, and "Выход" there ends
# the program with no main window and no file made; a signal ends it while
# the dialog is open; a pipe in the settings file's place is refused with
# a message, without hanging.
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

start_app
dialog=$(wait_window "Nomirad") || fail "no first-start dialog (hung?)"
if xdotool search --onlyvisible --name '^Nomirad_$' >/dev/null 2>&1; then fail "main window shown"; fi
activate "$dialog"
keys Escape # "Выход"
wait_exit >/dev/null || fail "the program did not end"
[ ! -e "$WORK/Nomirad.mdb" ] && [ ! -e "$XDG_DATA_HOME/Nomirad" ] || fail "a database file was created"

for signal in TERM HUP; do
  start_app
  wait_window "Nomirad" >/dev/null || fail "no first-start dialog"
  kill -$signal "$APP_PID"
  wait_exit >/dev/null || fail "SIG$signal with the first-start dialog open did not end the program"
done

"$MAKEDB" demo "$WORK/Nomirad.mdb"
mkdir -p "$XDG_CONFIG_HOME/Nomirad"
rm -f "$XDG_CONFIG_HOME/Nomirad/Nomirad.conf"
mkfifo "$XDG_CONFIG_HOME/Nomirad/Nomirad.conf"
refused_start "a pipe for the settings file" settings-pipe
[ -p "$XDG_CONFIG_HOME/Nomirad/Nomirad.conf" ] || fail "the pipe was replaced"
echo "PASS"
