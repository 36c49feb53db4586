#!/usr/bin/env bash
# The Access file of the Windows version, found as Nomirad.mdb: shown at
# once, read-only (Cyrillic, the two-line address); converted through
# "Открыть" and the offer that follows, it becomes an editable database with
# the same values, and the Access file stays beside it byte for byte.
. "$(dirname "$0")/lib.sh"
FIXTURE=$(dirname "$0")/../fixtures/access/contacts-jet4-2003.mdb
cp "$FIXTURE" "$WORK/Nomirad.mdb"
chmod u+w "$WORK/Nomirad.mdb"

start_app
win=$(wait_window "Nomirad_ \[только чтение\]") || fail "no read-only main window"
offer=$(wait_window "Nomirad") || fail "no offer to convert"
screenshot access-offer
activate "$offer"
keys Escape # "Только просмотр"
for _ in $(seq 50); do xdotool search --onlyvisible --name '^Nomirad$' >/dev/null 2>&1 || break; sleep 0.1; done
activate "$win"
click_at "$win" 60 250
keys Home
family=$(copy_text_at "$win" 200 72)
[ "$family" = "Иванов" ] || fail "family shows '$family'"
address=$(copy_text_at "$win" 200 240)
[ "$address" = "Москва, ул. Тверская, д. 1
кв. 2" ] || fail "address shows '$address'"
screenshot access-read-only
cmp -s "$FIXTURE" "$WORK/Nomirad.mdb" || fail "the Access file changed while shown"

click_at "$win" 28 9 # the "Файл" menu
keys Down Down Return # "Открыть"
picker=$(wait_window "Открыть базу контактов") || fail "no file dialog"
activate "$picker"
type_text "$WORK/Nomirad.mdb"
keys Return
offer=$(wait_window "Nomirad") || fail "no offer to convert after opening"
activate "$offer"
keys Return # "Преобразовать"
wait_window "Nomirad_" >/dev/null || fail "the window is still read-only after converting"
cmp -s "$FIXTURE" "$WORK/Nomirad (Access).mdb" || fail "the Access file was not kept as it was"
[ "$(sql 'SELECT count(*) FROM Nomirad')" = 3 ] || fail "converted: $(sql 'SELECT count(*) FROM Nomirad') rows"
[ "$(sql 'SELECT length(Adress) FROM Nomirad WHERE ID=2')" = 6000 ] || fail "the long memo was cut"
[ "$(sql 'SELECT Family || Date FROM Nomirad WHERE ID=1')" = "Иванов17.05.1980" ] || fail "values differ"
screenshot access-converted
echo "PASS"
