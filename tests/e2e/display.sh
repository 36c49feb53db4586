#!/usr/bin/env bash
# Starts or stops the virtual desktop the end-to-end tests run on: an Xvfb
# display, the openbox window manager and the trayer notification area.
#   display.sh start STATEFILE   writes DISPLAY and the pids to STATEFILE
#   display.sh stop STATEFILE
set -euo pipefail
action=$1 state=$2

stop() {
  [ -f "$state" ] || return 0
  # shellcheck disable=SC1090
  . "$state"
  for pid in ${TRAY_PID:-} ${WM_PID:-} ${XVFB_PID:-}; do
    kill "$pid" 2>/dev/null || true
  done
  sleep 0.3
  for pid in ${TRAY_PID:-} ${WM_PID:-} ${XVFB_PID:-}; do
    kill -9 "$pid" 2>/dev/null || true
  done
  rm -f "$state"
}

start() {
  stop
  local n=90
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  local xvfb=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  export DISPLAY=":$n"
  xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start" >&2; kill $xvfb; exit 1; }
  openbox >/dev/null 2>&1 &
  local wm=$!
  for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
  trayer --edge bottom --align right --widthtype pixel --width 120 --height 24 --SetDockType true >/dev/null 2>&1 &
  local tray=$!
  # trayer owns the tray selection once its dock window is mapped.
  for _ in $(seq 50); do xdotool search --class trayer >/dev/null 2>&1 && break; sleep 0.1; done
  sleep 0.3
  printf 'DISPLAY=:%s\nXVFB_PID=%s\nWM_PID=%s\nTRAY_PID=%s\n' "$n" "$xvfb" "$wm" "$tray" >"$state"
  echo "virtual display :$n ready"
}

case $action in
  start) start ;;
  stop) stop ;;
  *) echo "usage: display.sh start|stop STATEFILE" >&2; exit 2 ;;
esac
