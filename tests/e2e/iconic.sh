#!/usr/bin/env bash
# Launched with the toolkit's -iconic option, the main window starts minimized.
. "$(dirname "$0")/lib.sh"
"$MAKEDB" demo "$WORK/Nomirad.mdb"
start_app -iconic
for _ in $(seq 50); do
  win=$(xdotool search --name '^Nomirad_$' 2>/dev/null | head -n1 || true)
  [ -n "$win" ] && xprop -id "$win" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_HIDDEN && break
  sleep 0.1
done
[ -n "$win" ] || fail "no main window"
xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN || fail "main window not minimized: $(xprop -id "$win" _NET_WM_STATE)"
echo "PASS"
