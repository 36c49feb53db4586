#!/usr/bin/env bash
# The list of names follows the table: a contact inserted on the editor page
# shows in the list where the table has it, a deleted one leaves it, a
# renamed one shows its new name; every name then shows its own contact.
. "$(dirname "$0")/lib.sh"
"$MAKEDB" demo "$WORK/Nomirad.mdb"
start_app
win=$(wait_window "Nomirad_") || fail "no main window"
activate "$win"

editor() { click_at "$win" 110 31; }
browse() { click_at "$win" 40 31; }
no_error_box() { [ -z "$(xdotool search --onlyvisible --name '^Nomirad$' 2>/dev/null)" ]; }
family_of_item() {
  click_at "$win" 40 "$(item_y "$1")"
  copy_text_at "$win" 200 72
}
expect_family() {
  local got
  got=$(family_of_item "$1")
  [ "$got" = "$2" ] || fail "$3: item $1 shows '$got', expected $2"
  no_error_box || fail "$3: an error box is open"
}

# A contact inserted above «Шеф» (the third row).
editor
click_at "$win" "$nik_x" "$(row_y 2)"
click_at "$win" "$(button_x 0)" "$button_y" # insert
type_text "Novyi"
keys Tab
paste_into_cell "Новиков"
keys Tab
click_at "$win" "$(button_x 2)" "$button_y" # post
browse
sleep 0.3
screenshot list-follows-insert
expect_family 2 "Новиков" "inserted"
expect_family 3 "Кузнецов" "after an insert"
expect_family 4 "Иванова" "after an insert" # «Мама»
expect_family 12 "Попов" "the last after an insert" # «Техподдержка», reachable

# «Саша» deleted: the list closes up, the last name still reaches its contact.
# (The grid shows the last contact, scrolled: rows are reached by keys.)
editor
click_at "$win" "$nik_x" "$(row_y 5)"
keys ctrl+Home Right
keys ctrl+Delete
sleep 0.5
keys Return # «Удалить запись?» ОК
[ "$(sql "SELECT count(*) FROM Nomirad WHERE NikName='Саша'")" = 0 ] || fail "Саша was not deleted"
# «Сосед» renamed in the grid (now the tenth row).
keys ctrl+Home Right Down Down Down Down Down Down Down Down Down
paste_into_cell "Сосед Витя"
keys Return
click_at "$win" "$(button_x 2)" "$button_y" # post
[ "$(sql "SELECT Family FROM Nomirad WHERE NikName='Сосед Витя'")" = "Козлов" ] || fail "rename not posted"
browse
sleep 0.3
expect_family 0 "Смирнова" "after a delete"
expect_family 9 "Козлов" "renamed"
expect_family 11 "Попов" "the last after a delete"
click_at "$win" 40 "$(item_y 9)"
sleep 0.5
screenshot list-follows-renamed

keys alt+F4
rc=$(wait_exit) || fail "program did not end"
[ "$rc" = 0 ] || fail "exit code $rc"
echo "PASS"
