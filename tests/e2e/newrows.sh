#!/usr/bin/env bash
# Contacts typed into new rows of a database made at the first start come
# out whole: a click on the new row's cell opens it at once, so the first
# letter typed right after it goes into the cell.
. "$(dirname "$0")/lib.sh"
DB=$XDG_DATA_HOME/Nomirad/Nomirad.mdb
start_app
dialog=$(wait_window "Nomirad") || fail "no first-start dialog"
activate "$dialog"
keys Return # "Создать пустую базу"
win=$(wait_window "Nomirad_") || fail "no main window after create"
activate "$win"
click_at "$win" 110 31 # the "Редактор" tab
counted() { [ "$(sqlite3 "$DB" 'SELECT count(*) FROM Nomirad')" = "$1" ]; }
n=0
# (Latin letters: typing others makes xdotool remap the keyboard under the
# program, which loses a letter now and then on a busy machine)
for name in Pervyi Vtoroi Tretii; do
  click_at "$win" "$(button_x 0)" "$button_y" # insert
  click_at "$win" "$nik_x" "$(row_y 0)"       # the new row's nickname
  type_text "$name"
  click_at "$win" "$(button_x 2)" "$button_y" # post
  n=$((n + 1))
  wait_for counted "$n" || fail "contact $n was not written"
done
got=$(sqlite3 "$DB" "SELECT group_concat(NikName, '|') FROM (SELECT NikName FROM Nomirad ORDER BY ID)")
[ "$got" = "Pervyi|Vtoroi|Tretii" ] || fail "typed into new rows: $got"
echo "PASS"
