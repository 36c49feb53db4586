#!/usr/bin/env bash
# Taking changes back as a user does: a contact deleted in the grid is in
# «Корзина…» and «Восстановить» brings it back with its kept card; an import
# of three cards is taken back whole with «Отменить импорт» from its
# summary; Ctrl+Z after a posted edit brings the old value back.
. "$(dirname "$0")/ownbus.sh"
. "$(dirname "$0")/lib.sh"
box_gone() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

"$MAKEDB" demo "$WORK/Nomirad.mdb"
contacts=$(sql 'SELECT count(*) FROM Nomirad')
first=$(sql 'SELECT NikName FROM Nomirad ORDER BY ID LIMIT 1')
# The first contact brought an organisation and a note with it.
sql "CREATE TABLE NomiradKept(ID INTEGER PRIMARY KEY, card BLOB NOT NULL);
     CREATE TRIGGER NomiradKeptGone AFTER DELETE ON Nomirad BEGIN DELETE FROM NomiradKept WHERE ID=old.rowid; END;
     INSERT INTO NomiradKept SELECT min(ID), 'ORG:Лютик' || char(13,10) || 'NOTE:Звонить вечером' || char(13,10)
     FROM Nomirad"
start_app
win=$(wait_window "Nomirad_") || fail "no main window"
activate "$win"

# Deleted in the grid, after its question.
click_at "$win" 110 31 # the "Редактор" tab
click_at "$win" "$nik_x" "$(row_y 0)"
click_at "$win" "$(button_x 1)" "$button_y" # delete
question=$(wait_window "Подтверждение") || fail "no question before the delete"
activate "$question"
keys Return
wait_for window_gone "$question" || fail "the delete's question stays"
[ "$(sql "SELECT count(*) FROM Nomirad WHERE NikName='$first'")" = 0 ] || fail "the contact was not deleted"

# «Корзина…» lists it; «Восстановить» brings it back with its card.
activate "$win"
keys alt+n
keys Up Return # "Корзина…", the menu's last
trash=$(wait_window "Корзина") || fail "Корзина… did not open"
sleep 0.3
screenshot trash
cells=$(reader cells "Корзина") || fail "the trash cannot be read"
case "$cells" in *"$first"*"удалён"*) ;; *) fail "the trash does not list «$first»: $cells" ;; esac
reader press "Восстановить" || fail "no «Восстановить» in the trash"
for _ in $(seq 50); do [ "$(sql "SELECT count(*) FROM Nomirad WHERE NikName='$first'")" = 1 ] && break; sleep 0.1; done
[ "$(sql "SELECT count(*) FROM Nomirad WHERE NikName='$first'")" = 1 ] || fail "«Восстановить» did not bring it back"
kept=$(sql "SELECT card FROM NomiradKept JOIN Nomirad USING(ID) WHERE NikName='$first'")
case "$kept" in *"ORG:Лютик"*"NOTE:Звонить вечером"*) ;; *) fail "its card did not come back: $kept" ;; esac
reader press "Закрыть" || fail "no «Закрыть» in the trash"
wait_for window_gone "$trash" || fail "the trash stays open"

# Three cards imported, then taken back from the summary.
printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nFN:%s\r\nNICKNAME:%s\r\nEND:VCARD\r\n' Anya Anya Borya Borya Vera Vera >"$WORK/three.vcf"
activate "$win"
click_at "$win" 28 9 # the "Файл" menu
keys Down Down Down Down Return # "Импорт…"
picker=$(wait_window "Импорт контактов") || fail "no file dialog for the import"
activate "$picker"
type_text "$WORK/three.vcf"
keys Return
wait_window "Nomirad" >/dev/null || fail "no summary of the import"
[ "$(sql 'SELECT count(*) FROM Nomirad')" = $((contacts + 3)) ] || fail "the three did not come in"
screenshot import-summary-take-back
reader press "Отменить импорт" || fail "no «Отменить импорт» in the summary"
for _ in $(seq 50); do [ "$(sql 'SELECT count(*) FROM Nomirad')" = "$contacts" ] && break; sleep 0.1; done
[ "$(sql 'SELECT count(*) FROM Nomirad')" = "$contacts" ] || fail "the import was not taken back"
[ "$(sql "SELECT group_concat(f_NikName) FROM NomiradTrash WHERE why=4")" = "Anya,Borya,Vera" ] ||
  fail "the trash holds: $(sql 'SELECT group_concat(f_NikName) FROM NomiradTrash')"
[ "$(sql "SELECT count(*) FROM Nomirad WHERE NikName='$first'")" = 1 ] || fail "the import's undo took more"

# A posted edit, then Ctrl+Z.
activate "$win"
click_at "$win" 110 31
click_at "$win" "$nik_x" "$(row_y 1)"
row=$(sql 'SELECT ID FROM Nomirad ORDER BY ID LIMIT 1 OFFSET 1')
before=$(sql "SELECT NikName FROM Nomirad WHERE ID=$row")
keys F2 ctrl+a
type_text "Changed"
keys Return
click_at "$win" "$(button_x 2)" "$button_y" # post
for _ in $(seq 50); do [ "$(sql "SELECT NikName FROM Nomirad WHERE ID=$row")" = Changed ] && break; sleep 0.1; done
[ "$(sql "SELECT NikName FROM Nomirad WHERE ID=$row")" = Changed ] || fail "the edit was not posted"
keys ctrl+z
for _ in $(seq 50); do [ "$(sql "SELECT NikName FROM Nomirad WHERE ID=$row")" = "$before" ] && break; sleep 0.1; done
[ "$(sql "SELECT NikName FROM Nomirad WHERE ID=$row")" = "$before" ] ||
  fail "Ctrl+Z did not bring «$before» back: $(sql "SELECT NikName FROM Nomirad WHERE ID=$row")"
echo "PASS"
