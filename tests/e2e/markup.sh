#!/usr/bin/env bash
# Values are text: a nickname that looks like markup is shown as typed in
# the list, its tooltip and the messages that quote it; nothing in it makes
# the program load a picture (here a pipe, which would hold it up for good)
# or change a font.
. "$(dirname "$0")/lib.sh"
"$MAKEDB" demo "$WORK/Nomirad.mdb"
mkfifo "$WORK/pipe"
sql "UPDATE Nomirad SET NikName='<img src=\"pipe\">Картинка из канала, очень длинное имя' WHERE NikName='Саша'"
sql "UPDATE Nomirad SET NikName='<font size=7 color=red>Красный</font>' WHERE NikName='Маша'"
start_app
win=$(wait_window "Nomirad_") || fail "no main window"
activate "$win"
screenshot markup-list
# The tooltip over the first name.
hover_name "$win" 0
[ -n "$TIP" ] || fail "no tooltip over the long nickname (hung on the pipe?)"
screenshot markup-tooltip
# The second contact is changed elsewhere while typed into: the refusal
# quotes its name.
click_at "$win" 40 "$(item_y 1)"
click_at "$win" 236 141
keys ctrl+a
type_text "777"
sql "UPDATE Nomirad SET Mobile='other' WHERE NikName LIKE '<font%'"
click_at "$win" 40 "$(item_y 2)"
box=$(wait_window "Nomirad") || fail "no message about the conflict"
sleep 0.3
screenshot markup-conflict
read -r _ _ bw bh < <(frame "$box")
[ "$bh" -lt 300 ] || fail "the message is ${bw}x$bh: its text was laid out as markup"
keys Return
activate "$win"
kill -TERM "$APP_PID"
wait_exit >/dev/null || fail "SIGTERM did not end the program"
[ "$(sql "SELECT Mobile FROM Nomirad WHERE NikName LIKE '<font%'")" = 777 ] || fail "what was typed is lost"
echo "PASS"
