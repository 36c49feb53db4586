#!/usr/bin/env bash
# The About box: centred over the main window and kept on the work area,
# its links handed to the desktop's opener (a stand-in here), Escape
# leaving it open and Enter on its button closing it.
. "$(dirname "$0")/lib.sh"
"$MAKEDB" demo "$WORK/Nomirad.mdb"
mkdir -p "$WORK/bin"
cat >"$WORK/bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$@" >>"$WORK/opened"
SCRIPT
chmod +x "$WORK/bin/xdg-open"
export PATH="$WORK/bin:$PATH"
opened() { [ -s "$WORK/opened" ]; }

start_app
win=$(wait_window "Nomirad_") || fail "no main window"
activate "$win"
open_about "$win"
about=$(wait_window "О программе\.\.") || fail "no About box"
# The window manager frames and places a new window a moment after it shows.
centred() {
  read -r mx my mw mh <<<"$(frame "$win")"
  read -r ax ay aw ah <<<"$(frame "$about")"
  want=$(awk -v x="$mx" -v y="$my" -v w="$mw" -v h="$mh" -v aw="$aw" -v ah="$ah" \
    'BEGIN { printf "%d %d", x + w / 2.0 - aw / 2.0, y + h / 2.0 - ah / 2.0 }')
  [ "$ax $ay" = "$want" ]
}
wait_for centred || fail "About box at $ax,$ay, not centred at $want"
screenshot about

click_at "$about" 114 48 # the web link
wait_for opened || fail "the web link opened nothing"
grep -qx 'http://nomirad.example/' "$WORK/opened" || fail "web link opened: $(cat "$WORK/opened")"
: >"$WORK/opened"
click_at "$about" 122 72 # the mail link
wait_for opened || fail "the mail link opened nothing"
# The query as a mail program decodes it, percent escapes and all.
query=$(sed -n 's/^[^?]*?//p' "$WORK/opened")
subject=$(printf '%b' "${query//%/\\x}")
[ "[$subject]" = "[subject=Nomirad >> ]" ] || fail "mail subject as decoded: [$subject] ($(cat "$WORK/opened"))"
grep -q '^mailto:mail@nomirad.example?' "$WORK/opened" || fail "mail address: $(cat "$WORK/opened")"

activate "$about"
keys Escape
[ -n "$(xdotool search --onlyvisible --name '^О программе\.\.$' 2>/dev/null || true)" ] || fail "Escape closed the About box"
keys Return
sleep 0.3
[ -z "$(xdotool search --onlyvisible --name '^О программе\.\.$' 2>/dev/null || true)" ] || fail "Enter did not close the About box"

# With the main window partly off the screen, the box stays on the work area.
read -r l _ t _ < <(xprop -id "$win" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
xdotool windowmove "$win" $((-120 + l)) $((100 + t)) # the "?" menu still on the screen
sleep 0.5
activate "$win"
open_about "$win"
about=$(wait_window "О программе\.\.") || fail "no About box the second time"
on_left_edge() { read -r ax _ _ _ <<<"$(frame "$about")"; [ "$ax" = 0 ]; }
wait_for on_left_edge || fail "About box left at $ax, not on the work area's edge"
keys Return
echo "PASS"
