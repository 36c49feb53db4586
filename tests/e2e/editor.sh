#!/usr/bin/env bash
# A contact inserted on the editor page, typed (and pasted) and posted, is in the file
# after the program ends, and shows on the browse page when its row is picked.
. "$(dirname "$0")/lib.sh"
"$MAKEDB" demo "$WORK/Nomirad.mdb"
start_app
win=$(wait_window "Nomirad_") || fail "no main window"
activate "$win"

click_at "$win" 110 31                     # the "Редактор" tab
click_at "$win" "$nik_x" "$(row_y 0)"      # the first row's nickname
click_at "$win" "$(button_x 0)" "$button_y" # insert
type_text "Novichok"
keys Tab
paste_into_cell "Тестов"
keys Tab
click_at "$win" "$(button_x 2)" "$button_y" # post
screenshot editor-posted
count=$(sql "SELECT count(*) FROM Nomirad WHERE NikName='Novichok'")
[ "$count" = 1 ] || fail "the post button did not write the new contact"

click_at "$win" "$nik_x" "$(row_y 2)"       # another row, then the new one
click_at "$win" "$nik_x" "$(row_y 0)"
click_at "$win" 40 31                       # the "Просмотр" tab
family=$(copy_text_at "$win" 200 72)
[ "$family" = "Тестов" ] || fail "family field shows '$family', expected Тестов"

keys alt+F4
rc=$(wait_exit) || fail "program did not end"
[ "$rc" = 0 ] || fail "exit code $rc"
stored=$(sql "SELECT Family FROM Nomirad WHERE NikName='Novichok'")
[ "$stored" = "Тестов" ] || fail "database holds '$stored' for the new contact"
echo "PASS"
