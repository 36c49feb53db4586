#!/bin/sh
# Runs a test with a secret store of its own: gnome-keyring on the private
# session bus dbus-run-session gives it, with a throwaway keyring folder.
# Usage: dbus-run-session -- withsecretstore.sh TEST [ARGS]
set -e
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export XDG_DATA_HOME="$home" NOMIRAD_TEST_SECRET_STORE=1
# A new login keyring, unlocked with a password of the run's own.
eval "$(printf 'throwaway' | HOME="$home" gnome-keyring-daemon --unlock --components=secrets --daemonize)"
"$@"
