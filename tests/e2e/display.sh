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
  local pids="${TRAY_PID:-} ${WM_PID:-} ${XVFB_PID:-}"
  for pid in $pids; do kill "$pid" 2>/dev/null || true; done
  # Wait until they are gone, so a display started next cannot meet the
  # old server still shutting down on the same number.
  for _ in $(seq 30); do
    local alive=0
    for pid in $pids; do kill -0 "$pid" 2>/dev/null && alive=1; done
    [ $alive = 0 ] && break
    sleep 0.1
  done
  for pid in $pids; do kill -9 "$pid" 2>/dev/null || true; done
  rm -f "$state"
}

# Starts the trayer notification area; its pid in TRAY.
start_tray() {
  local tray=""
  for _ in 1 2 3; do
    trayer --edge bottom --align right --widthtype pixel --width 120 --height 24 --SetDockType true --SetPartialStrut true >/dev/null 2>&1 &
    tray=$!
    for _ in $(seq 50); do
      kill -0 $tray 2>/dev/null || break
      xdotool search --class trayer >/dev/null 2>&1 && break
      sleep 0.1
    done
    kill -0 $tray 2>/dev/null && break
    sleep 0.3
  done
  kill -0 $tray 2>/dev/null || { echo "trayer did not start" >&2; return 1; }
  TRAY=$tray
  # Ready once the window manager has taken its strut off the work area
  # (trayer maps its window first and sets the strut after).
  for _ in $(seq 50); do
    [ "$(xprop -root _NET_WORKAREA 2>/dev/null | sed 's/.*= //; s/,//g' | awk '{ print $4 }')" -lt 768 ] 2>/dev/null && return 0
    sleep 0.1
  done
  echo "trayer left no strut on the work area" >&2
}

# Ends the notification area (a test may take it away and bring a new one).
stop_tray() {
  # shellcheck disable=SC1090
  . "$state"
  export DISPLAY
  kill "$TRAY_PID" 2>/dev/null || true
  for _ in $(seq 30); do kill -0 "$TRAY_PID" 2>/dev/null || break; sleep 0.1; done
  for _ in $(seq 30); do xdotool search --class trayer >/dev/null 2>&1 || break; sleep 0.1; done
}

restart_tray() {
  stop_tray
  start_tray || exit 1
  sleep 0.3
  sed -i "s/^TRAY_PID=.*/TRAY_PID=$TRAY/" "$state"
}

start() {
  stop
  # The server picks a free display itself and writes its number once it
  # takes clients: two runs of the tests started together cannot pick the
  # same one. -noreset: without it the server resets whenever its last
  # client leaves, and a client connecting at that moment is refused.
  local number n=""
  number=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$number" >/dev/null 2>&1 &
  local xvfb=$!
  for _ in $(seq 100); do
    n=$(cat "$number")
    [ -n "$n" ] && break
    kill -0 $xvfb 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$number"
  export DISPLAY=":$n"
  # The server answering must be ours, still running.
  if ! kill -0 $xvfb 2>/dev/null || ! xdpyinfo >/dev/null 2>&1; then
    echo "Xvfb did not start on :$n" >&2
    kill $xvfb 2>/dev/null
    exit 1
  fi
  # The window manager and the tray host may find the new server not yet
  # ready for clients; each gets a few tries and must be up before tests run.
  local wm="" tray=""
  for _ in 1 2 3; do
    openbox >/dev/null 2>&1 &
    wm=$!
    for _ in $(seq 50); do
      kill -0 $wm 2>/dev/null || break
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
      sleep 0.1
    done
    kill -0 $wm 2>/dev/null && break
    sleep 0.3
  done
  kill -0 $wm 2>/dev/null || { echo "openbox did not start" >&2; kill $xvfb; exit 1; }
  start_tray || { kill $wm $xvfb; exit 1; }
  sleep 0.3
  printf 'DISPLAY=:%s\nXVFB_PID=%s\nWM_PID=%s\nTRAY_PID=%s\n' "$n" "$xvfb" "$wm" "$TRAY" >"$state"
  echo "virtual display :$n ready"
}

case $action in
  start) start ;;
  stop) stop ;;
  tray-stop) stop_tray ;;
  tray-start) restart_tray ;;
  *) echo "usage: display.sh start|stop|tray-stop|tray-start STATEFILE" >&2; exit 2 ;;
esac
