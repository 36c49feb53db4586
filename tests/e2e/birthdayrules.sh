#!/usr/bin/env bash
# One birthday rule everywhere: sorted by the next birthday, the list of
# names is in the order of «Ближайшие дни рождения…», whatever form each
# date is written in, the contact without one last; the status bar counts
# from the start. Reminders are kept per file: contact 1 of a second file,
# born today too, is reminded though contact 1 of the first one was.
. "$(dirname "$0")/ownbus.sh"
. "$(dirname "$0")/lib.sh"
echo 2026-06-15 >"$NOMIRAD_TODAY_FILE"

"$MAKEDB" demo "$WORK/Nomirad.mdb"
sql "DELETE FROM Nomirad;
     INSERT INTO Nomirad(NikName,Date) VALUES('Без даты',NULL),('Точки','20.06.1980'),('Коротко','1.7.85'),
       ('Без года','25.06'),('ISO','1991-06-18'),('vCard','--0628')"
mkdir -p "$XDG_CONFIG_HOME/Nomirad"
printf '[General]\nSort=birthday\n' >"$XDG_CONFIG_HOME/Nomirad/Nomirad.conf"

start_app
win=$(wait_window "Nomirad_") || fail "no main window"
status=$(reader status) || fail "no status bar: $status"
# The table's last contact is current (vCard), fourth in this order.
grep -q "^4/6, Выделено: 0" <<<"$status" || fail "the status bar at start: $status"
listed=$(reader items) || fail "no list: $listed"
[ "$listed" = "ISO|Точки|Без года|vCard|Коротко|Без даты" ] || fail "sorted by the next birthday: $listed"
activate "$win"
keys alt+n Down Down Return # «Ближайшие дни рождения…»
wait_window "Ближайшие дни рождения" >/dev/null || fail "no list of the coming birthdays"
coming=$(reader coming | cut -d'|' -f3 | paste -sd'|') || fail "the coming birthdays: $coming"
[ "$coming|Без даты" = "$listed" ] || fail "«Ближайшие дни рождения» lists $coming, the sorted list $listed"
kill -TERM "$APP_PID"
wait_exit >/dev/null || fail "the program did not end"

# Two files whose contact 1 is born today.
start_notification_service
for file in first second; do
  "$MAKEDB" demo "$WORK/$file.mdb"
  sqlite3 "$WORK/$file.mdb" "DELETE FROM Nomirad WHERE ID>2; UPDATE Nomirad SET Date=NULL;
                             UPDATE Nomirad SET Date='15.06.1990' WHERE ID=1"
done
expected=1
for file in first second; do
  start_app "$WORK/$file.mdb"
  wait_window "Nomirad_" >/dev/null || fail "no main window on $file.mdb"
  wait_notifications $expected || fail "contact 1 of $file.mdb was not reminded"
  grep -q "^Сегодня день рождения: " <<<"$(last_summary)" || fail "$file.mdb: «$(last_summary)»"
  kill -TERM "$APP_PID"
  wait_exit >/dev/null || fail "the program did not end"
  expected=$((expected + 1))
done

# A contact given today's birthday while the program runs is reminded that day.
start_app "$WORK/second.mdb"
win=$(wait_window "Nomirad_") || fail "no main window on second.mdb again"
activate "$win"
click_at "$win" 110 31                      # the "Редактор" tab
click_at "$win" "$(button_x 0)" "$button_y" # insert, above the last of the two contacts
click_at "$win" "$nik_x" "$(row_y 1)"
type_text "Novyj"
keys Tab Tab Tab Tab Tab Tab Tab Tab Tab    # on to Date
type_text "15.06.2001"
click_at "$win" "$(button_x 2)" "$button_y" # post
added() { [ -n "$(sqlite3 "$WORK/second.mdb" "SELECT 1 FROM Nomirad WHERE NikName='Novyj' AND Date='15.06.2001'")" ]; }
wait_for added ||
  fail "the new contact was not written: $(sqlite3 "$WORK/second.mdb" "SELECT NikName, Date FROM Nomirad WHERE ID>10")"
wait_notifications 3 || fail "the contact born today, added now, was not reminded: $(tail -5 "$WORK/app.log"; sqlite3 "$WORK/second.mdb" "SELECT ID, NikName, Date FROM Nomirad WHERE Date IS NOT NULL")"
grep -q "Novyj" <<<"$(last_summary)" || fail "reminded of «$(last_summary)»"
echo "PASS"
