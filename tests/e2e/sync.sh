#!/usr/bin/env bash
# Sync with a CardDAV server (Radicale, started here on 127.0.0.1): the
# account page opened from the options, "Синхронизировать" in the tray
# menu asking for the password once (no secret store on this desktop), the
# server's contact arriving in the list, and a contact changed on both
# sides asked about, "Оставить здешний и отправить на сервер" sending ours.
. "$(dirname "$0")/lib.sh"
PEER="$(dirname "$0")/../support/carddavpeer.py"
PORT=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
SERVER=http://127.0.0.1:$PORT/
printf 'anna:e2e-pass\n' >"$WORK/users"
cat >"$WORK/radicale.conf" <<CONF
[server]
hosts = 127.0.0.1:$PORT
[auth]
type = htpasswd
htpasswd_filename = $WORK/users
htpasswd_encryption = plain
[rights]
type = owner_only
[storage]
filesystem_folder = $WORK/storage
CONF
/usr/bin/python3 -m radicale --config "$WORK/radicale.conf" >"$WORK/radicale.log" 2>&1 &
RADICALE_PID=$!
trap 'kill $RADICALE_PID 2>/dev/null; wait $RADICALE_PID 2>/dev/null; cleanup' EXIT
peer() { /usr/bin/python3 "$PEER" "$SERVER" anna e2e-pass "$@"; }
for _ in $(seq 100); do peer mkbook /anna/contacts/ Контакты 2>/dev/null && break; sleep 0.1; done
printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nUID:gena\r\nFN:Гена\r\nNICKNAME:Гена\r\nTEL;TYPE=CELL:+7 900 1\r\nEND:VCARD\r\n' |
  peer put /anna/contacts/gena.vcf >/dev/null
count_on_server() { peer dump /anna/contacts/ | /usr/bin/python3 -c 'import json,sys; print(len(json.load(sys.stdin)))'; }
href_of() { peer dump /anna/contacts/ | /usr/bin/python3 -c "import json,sys; print([c['href'] for c in json.load(sys.stdin) if c['nickname']=='$1'][0])"; }
mobile_on_server() { peer dump /anna/contacts/ | /usr/bin/python3 -c "import json,sys; print([c['tel'][0] for c in json.load(sys.stdin) if c['nickname']=='$1'][0])"; }

"$MAKEDB" demo "$WORK/Nomirad.mdb"
contacts=$(sql 'SELECT count(*) FROM Nomirad')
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
