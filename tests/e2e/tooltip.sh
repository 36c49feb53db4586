#!/usr/bin/env bash
# A nickname too wide for its row shows whole in a tooltip over that row
# once the pointer rests on it; one that fits shows none.
. "$(dirname "$0")/lib.sh"
"$MAKEDB" demo "$WORK/Nomirad.mdb"
sql "UPDATE Nomirad SET NikName='Бухгалтерия головного офиса' WHERE ID=(SELECT MIN(ID) FROM Nomirad)"
start_app
win=$(wait_window "Nomirad_") || fail "no main window"
activate "$win"
hover_name "$win" 0
row_x=$ROW_X row_y=$ROW_Y tip=$TIP
[ -n "$tip" ] || fail "no tooltip over the long nickname"
read -r tx ty _ th < <(frame "$tip")
[ $((ty <= row_y && row_y <= ty + th)) = 1 ] || fail "tooltip at $tx,$ty is not over the row at $row_y"
screenshot tooltip
# The pointer moved along the row keeps it.
xdotool mousemove $((row_x + 20)) "$row_y"
sleep 0.4
shown_tooltip >/dev/null || fail "the tooltip went while the pointer stayed in its row"
# The second row fits: no tooltip there.
xdotool mousemove "$row_x" $((row_y + 13))
sleep 1.2
! shown_tooltip >/dev/null || fail "a tooltip over a nickname that fits"
echo "PASS"
