#!/usr/bin/env bash
# The window as a screen reader meets it, through AT-SPI on a session bus of
# the test's own: the nickname list is a list of items named by the
# nicknames (the 1,000th of 2,000 too), the selected one after a click and
# after Down, the move announced, an item picked by the screen reader, and
# every control named. Then a new user's way in, heard the same way: the
# first-start dialog's empty database, three contacts typed in the grid and
# listed on "Просмотр", the status bar counting them, and the window grown.
. "$(dirname "$0")/ownbus.sh"
. "$(dirname "$0")/lib.sh"
# Qt speaks AT-SPI whether or not a screen reader has said it listens.

"$MAKEDB" synthetic 2000 "$WORK/Nomirad.mdb"
nick() { sql "SELECT NikName FROM Nomirad ORDER BY ID LIMIT 1 OFFSET $1"; }
start_app
win=$(wait_window "Nomirad_") || fail "no main window"
summary=$(reader list) || fail "the list is not there for a screen reader: $summary"
grep -qx "role list" <<<"$summary" || fail "not a list: $summary"
grep -qx "count 2000" <<<"$summary" || fail "not 2000 items: $summary"
grep -qx "item999 list item $(nick 999)" <<<"$summary" || fail "the 1,000th item: $summary"
shown=$(sed -n 's/^shown //p' <<<"$summary")
in_view=$(tr '|' '\n' <<<"$shown" | wc -l)
[ "$in_view" -ge 15 ] || fail "only $in_view items in view: $shown"
[ "$shown" = "$(sql "SELECT group_concat(NikName, '|') FROM (SELECT NikName FROM Nomirad ORDER BY ID LIMIT $in_view)")" ] ||
  fail "the items in view are not the first names: $shown"
[ "$(reader names)" = "unnamed " ] || fail "controls without a name: $(reader names)"

activate "$win"
click_at "$win" 40 "$(item_y 2)"
[ "$(reader selected 0 40)" = "$(nick 2)" ] || fail "after a click: $(reader selected 0 40)"
heard=$(reader focus-after Down)
[ "$heard" = "$(nick 3)" ] || fail "Down announced «$heard», not «$(nick 3)»"
[ "$(reader selected 0 40)" = "$(nick 3)" ] || fail "after Down: $(reader selected 0 40)"
reader pick 999 >/dev/null || fail "a screen reader cannot pick an item"
[ "$(reader selected 990 20)" = "$(nick 999)" ] || fail "picked: $(reader selected 990 20)"
grep -q "^1000/2000," <<<"$(reader status)" || fail "the status bar after the pick: $(reader status)"
screenshot screenreader-list
kill -TERM "$APP_PID"
wait_exit >/dev/null || fail "the program did not end"

# A new user: an empty folder, the first-start dialog's empty database.
rm -f "$WORK/Nomirad.mdb"
mkdir "$WORK/empty"
(cd "$WORK/empty" && exec "$NOMIRAD") >"$WORK/app.log" 2>&1 &
APP_PID=$!
dialog=$(wait_window "Nomirad") || fail "no first-start dialog"
activate "$dialog"
keys Return # "Создать пустую базу"
win=$(wait_window "Nomirad_") || fail "no main window after create"
activate "$win"
keys ctrl+Tab # "Редактор"
for name in Aleksei Boris Vera; do
  click_at "$win" "$(button_x 0)" "$button_y" # «+»: the typing goes into the new nickname
  type_text "$name"
  keys Return
  click_at "$win" "$(button_x 2)" "$button_y" # post
done
[ "$(sqlite3 "$XDG_DATA_HOME/Nomirad/Nomirad.mdb" 'SELECT count(*) FROM Nomirad')" = 3 ] || fail "not three contacts in the file"
read -r grid_w grid_h <<<"$(reader size 'Таблица контактов')"
keys ctrl+Tab # "Просмотр"
listed=$(reader items)
[ "$(tr '|' '\n' <<<"$listed" | sort | tr '\n' ' ')" = "Aleksei Boris Vera " ] || fail "listed: $listed"
grep -q "^[1-3]/3," <<<"$(reader status)" || fail "the status bar does not count them: $(reader status)"
screenshot new-database-listed

# Grown to 900×650: the list taller and wider, then the grid too.
read -r list_w list_h <<<"$(reader size 'Список контактов')"
xdotool windowsize "$win" 900 650
list_grown() {
  read -r lw lh <<<"$(reader size 'Список контактов')"
  [ "$lh" -gt $((list_h + 250)) ] && [ "$lw" -gt $((list_w + 200)) ]
}
wait_for list_grown || fail "grown to 900×650: list ${lw}×${lh} (was ${list_w}×${list_h})"
screenshot grown-browse
keys ctrl+Tab # "Редактор"
grid_grown() {
  read -r gw gh <<<"$(reader size 'Таблица контактов')"
  [ "$gw" -gt $((grid_w + 500)) ] && [ "$gh" -gt $((grid_h + 250)) ]
}
wait_for grid_grown || fail "grown to 900×650: grid ${gw}×${gh} (was ${grid_w}×${grid_h})"
screenshot grown-editor
echo "PASS"
