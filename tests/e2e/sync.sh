#!/usr/bin/env bash
# Sync with a CardDAV server (Radicale, started here on 127.0.0.1): the
# account page opened from the options, "Синхронизировать" in the tray
# menu asking for the password once (no secret store on this desktop), the
# server's contact arriving in the list, and a contact changed on both
# sides asked about, "Оставить здешний и отправить на сервер" sending ours.
# What the table has no field for travels both ways: the server's card's
# organisation, note and own properties stay with its contact here and are
# on the server still after a change made here; a contact's kept lines go
# up with it.
. "$(dirname "$0")/lib.sh"
start_radicale || fail "Radicale did not start"
printf '%s\r\n' BEGIN:VCARD VERSION:3.0 UID:gena FN:Гена NICKNAME:Гена 'TEL;TYPE=CELL:+7 900 1' 'TEL;TYPE=WORK:+7 495 9' \
  'ORG:Ромашка' 'NOTE:Звонить вечером' 'X-PHONETIC-FIRST-NAME:Gena' END:VCARD | peer put /anna/contacts/gena.vcf >/dev/null
href_of() { peer dump /anna/contacts/ | /usr/bin/python3 -c "import json,sys; print([c['href'] for c in json.load(sys.stdin) if c['nickname']=='$1'][0])"; }
mobile_on_server() { peer dump /anna/contacts/ | /usr/bin/python3 -c "import json,sys; print([c['tel'][0] for c in json.load(sys.stdin) if c['nickname']=='$1'][0])"; }

"$MAKEDB" demo "$WORK/Nomirad.mdb"
contacts=$(sql 'SELECT count(*) FROM Nomirad')
# One contact brought its organisation and a property of its own by an import.
kept_nick=$(sql "SELECT NikName FROM Nomirad WHERE NikName<>'Маша' ORDER BY ID LIMIT 1")
sql "CREATE TABLE NomiradKept(ID INTEGER PRIMARY KEY, card BLOB NOT NULL);
     INSERT INTO NomiradKept SELECT ID, 'ORG:Лютик' || char(13,10) || 'X-SPOUSE:Оля' || char(13,10) FROM Nomirad
     WHERE NikName='$kept_nick'"
mkdir -p "$XDG_CONFIG_HOME/Nomirad"
printf '[General]\nSyncServer=%s\nSyncUser=anna\nSyncAddressBook=%sanna/contacts/\nSyncAddressBookName=Контакты\nSyncDatabase=%s\n' \
  "$SERVER" "$SERVER" "$WORK/Nomirad.mdb" >"$XDG_CONFIG_HOME/Nomirad/Nomirad.conf"

# A desktop without a secret store: the password is asked for once a run.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$WORK/no-session-bus
start_app
win=$(wait_window "Nomirad_") || fail "no main window"
sleep 1
[ -z "$(xdotool search --onlyvisible --name '^Nomirad$' 2>/dev/null || true)" ] || fail "asked for something at start-up"

# The account page, from the options dialog's sync button.
activate "$win"
keys alt+n Return
dialog=$(wait_window "Настройки") || fail "Параметры did not open the dialog"
click_at "$dialog" 221 201
account=$(wait_window "Синхронизация контактов") || fail "no account page"
screenshot sync-account
activate "$account"
keys Escape
for _ in $(seq 30); do xdotool search --onlyvisible --name '^Синхронизация контактов$' >/dev/null 2>&1 || break; sleep 0.1; done
activate "$dialog"
click_at "$dialog" 277 201 # "Отмена"

# "Синхронизировать" (above "Закрыть") asks for the password, then syncs.
open_tray_menu
keys Up Up Return
ask=$(wait_window "Nomirad") || fail "the password was not asked for"
activate "$ask"
type_text "e2e-pass"
keys Return
for _ in $(seq 150); do [ "$(sql 'SELECT count(*) FROM Nomirad')" = $((contacts + 1)) ] && break; sleep 0.2; done
[ "$(sql "SELECT Mobile FROM Nomirad WHERE NikName='Гена'")" = "+7 900 1" ] || fail "the server's contact did not arrive"
for _ in $(seq 150); do [ "$(count_on_server)" = $((contacts + 1)) ] && break; sleep 0.2; done
[ "$(count_on_server)" = $((contacts + 1)) ] || fail "the database did not reach the server: $(count_on_server)"
activate "$win"
click_at "$win" 60 250
keys End
screenshot sync-arrived
grep -q 'e2e-pass' "$XDG_CONFIG_HOME/Nomirad/Nomirad.conf" && fail "the password is in the settings file"
on_server() { peer dump /anna/contacts/ | /usr/bin/python3 -c "import json,sys; c=[c for c in json.load(sys.stdin) if c['nickname']=='$1'][0]; print(c['org'], c['x'], c['tel'], c['note'])"; }
case "$(on_server "$kept_nick")" in "Лютик "*"'x-spouse=Оля'"*) ;; *)
  fail "the kept lines did not go up: $(on_server "$kept_nick")" ;; esac
kept_here=$(sql "SELECT card FROM NomiradKept JOIN Nomirad USING(ID) WHERE NikName='Гена'")
for line in 'TEL;TYPE=WORK:+7 495 9' 'ORG:Ромашка' 'NOTE:Звонить вечером' 'X-PHONETIC-FIRST-NAME:Gena'; do
  case "$kept_here" in *"$line"*) ;; *) fail "the server's $line is not kept here: $kept_here" ;; esac
done
# Changed here: the card on the server keeps what this side has no field for.
sql "UPDATE Nomirad SET Mobile='+7 900 2' WHERE NikName='Гена'"
open_tray_menu
keys Up Up Return
gena_now="Ромашка ['x-phonetic-first-name=Gena'] ['+7 495 9', '+7 900 2'] Звонить вечером"
for _ in $(seq 150); do [ "$(on_server Гена)" = "$gena_now" ] && break; sleep 0.2; done
[ "$(on_server Гена)" = "$gena_now" ] ||
  fail "the server's card lost what has no field here: $(on_server Гена)"

# Маша changed here (by another program) and on another device.
sql "UPDATE Nomirad SET Mobile='здесь' WHERE NikName='Маша'"
peer edit "$(href_of Маша)" tel:cell там
open_tray_menu
keys Up Up Return
question=$(wait_window "Nomirad") || fail "no question about the contact changed on both sides"
sleep 0.3
screenshot sync-conflict
activate "$question"
keys Return # "Оставить здешний и отправить на сервер"
for _ in $(seq 150); do [ "$(mobile_on_server Маша)" = "здесь" ] && break; sleep 0.2; done
[ "$(mobile_on_server Маша)" = "здесь" ] || fail "ours did not go to the server: $(mobile_on_server Маша)"
[ "$(sql "SELECT Mobile FROM Nomirad WHERE NikName='Маша'")" = "здесь" ] || fail "ours changed here"
echo "PASS"
