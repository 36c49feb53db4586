#!/usr/bin/env bash
# Birthdays on the desktop, with a real notification service (dunst) on a
# session bus of the test's own and the test's own clock: a contact born
# today gets one notification naming it and its age; started again the same
# day, none; past midnight, tomorrow's reminder, whose click shows the
# window on that contact; without the service, a balloon over the tray
# icon; «Ближайшие дни рождения…» read and used through AT-SPI.
. "$(dirname "$0")/ownbus.sh"
. "$(dirname "$0")/lib.sh"
export NOMIRAD_TODAY_FILE=$WORK/today
echo 2026-06-15 >"$NOMIRAD_TODAY_FILE"

"$MAKEDB" demo "$WORK/Nomirad.mdb"
sql "UPDATE Nomirad SET Date=NULL;
     INSERT INTO Nomirad(NikName,Family,Name,Date) VALUES('Бабушка','Соколова','Нина','15.06.1941'),
       ('Дед','Петров','Иван','--0617'),('Аня','Белова','Анна','01.07.2000')"

start_notification_service

start_app
win=$(wait_window "Nomirad_") || fail "no main window"
wait_notifications 1 || fail "no notification of today's birthday"
sleep 0.5
screenshot birthday-notification
[ "$(last_summary)" = "Сегодня день рождения: Бабушка (Соколова Нина), 85 лет" ] ||
  fail "the notification said «$(last_summary)»"
[ "$(dunstctl count displayed)" = 1 ] || fail "dunst shows $(dunstctl count displayed) notifications"

# Started again the same day: nobody is reminded twice.
kill -TERM "$APP_PID"
wait_exit >/dev/null || fail "the program did not end"
start_app
win=$(wait_window "Nomirad_") || fail "no main window after the restart"
# the tray's tooltip is set once the birthdays were looked for: past that, no notification may come
for _ in $(seq 100); do grep -q "Бабушка" <<<"$(xprop -root 2>/dev/null)" && break; sleep 0.05; done
sleep 1
[ "$(notifications)" = 1 ] || fail "reminded again the same day: $(notifications) notifications"

# Past midnight by the test's clock: tomorrow's birthday, said the day before.
dunstctl close-all
open_tray_menu
keys Down Down Return # "Убрать"
wait_for in_state "$win" Withdrawn || fail "Убрать: window is $(wm_state "$win")"
echo 2026-06-16 >"$NOMIRAD_TODAY_FILE"
wait_notifications 2 || fail "no reminder after midnight"
[ "$(last_summary)" = "Завтра день рождения: Дед (Петров Иван)" ] || fail "after midnight: «$(last_summary)»"
for _ in $(seq 50); do [ "$(dunstctl count displayed)" = 1 ] && break; sleep 0.1; done
screenshot birthday-tomorrow
dunstctl action 0 || fail "dunst could not run the notification's action"
wait_for in_state "$win" Normal || fail "the click did not show the window: $(wm_state "$win")"
sleep 0.3
family=$(copy_text_at "$win" 200 72)
[ "$family" = "Петров" ] || fail "the click showed «$family», not Дед"

# Without a notification service: a balloon over the tray icon.
stop_notification_service
before=$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | sort)
echo 2026-06-17 >"$NOMIRAD_TODAY_FILE"
balloon=
for _ in $(seq 150); do
  balloon=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | sort) | head -n1)
  [ -n "$balloon" ] && break
  sleep 0.1
done
screenshot birthday-balloon
[ -n "$balloon" ] || fail "no balloon over the tray icon"

# The coming birthdays, as a screen reader meets them; Enter on one goes to it.
activate "$win"
keys alt+n Down Down Return
dialog=$(wait_window "Ближайшие дни рождения") || fail "no list of the coming birthdays"
screenshot coming-birthdays
rows=$(/usr/bin/python3 "$(dirname "$0")/screenreader.py" coming) || fail "the list is not there for a screen reader: $rows"
expected="17.06|сегодня|Дед|Петров Иван|
01.07|через 14 дней|Аня|Белова Анна|26 лет"
[ "$rows" = "$expected" ] || fail "the screen reader read: $rows"
activate "$dialog"
keys Down Return
for _ in $(seq 50); do xdotool search --onlyvisible --name '^Ближайшие дни рождения$' >/dev/null 2>&1 || break; sleep 0.1; done
family=$(copy_text_at "$win" 200 72)
[ "$family" = "Белова" ] || fail "Enter in the list showed «$family», not Аня"
echo "PASS"
