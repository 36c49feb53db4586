#!/usr/bin/env bash
# A sync that asks before a mass deletion, with Radicale (started here on
# 127.0.0.1) and a secret store of the test's own, the account set up as a
# user does: 40 contacts go up; 30 cards are deleted on the server; the
# next sync asks, naming 30 and the account, and «Оставить» keeps all 40
# here and sends them back up. A card with a control character beside two
# good new ones: the two arrive, and the message names the bad one.
. "$(dirname "$0")/ownbus.sh"
. "$(dirname "$0")/lib.sh"
start_radicale || fail "Radicale did not start"
# The desktop's secret store: a keyring of the run's own, unlocked.
eval "$(printf 'throwaway' | HOME="$WORK" gnome-keyring-daemon --unlock --components=secrets --daemonize)"
SERVER_PIDS="$SERVER_PIDS ${GNOME_KEYRING_PID:-}"
box_gone() { ! xdotool search --onlyvisible --name '^Nomirad$' >/dev/null 2>&1; }

"$MAKEDB" synthetic 40 "$WORK/Nomirad.mdb"
start_app
win=$(wait_window "Nomirad_") || fail "no main window"

# The account, as a user sets it up: Параметры › the sync button.
activate "$win"
keys alt+n Return
dialog=$(wait_window "Настройки") || fail "Параметры did not open the dialog"
click_at "$dialog" 221 201
account=$(wait_window "Синхронизация контактов") || fail "no account page"
activate "$account"
type_text "$SERVER"
keys Tab
type_text anna
keys Tab
type_text e2e-pass
reader press "Найти адресные книги" || fail "no «Найти адресные книги»"
for _ in $(seq 100); do reader texts "Синхронизация контактов" | grep -q 'Адресных книг на сервере: 1' && break; sleep 0.2; done
activate "$account"
click_at "$account" 286 292 # "OK"
wait_for box_gone >/dev/null || true
for _ in $(seq 150); do [ "$(count_on_server)" = 40 ] && break; sleep 0.2; done
[ "$(count_on_server)" = 40 ] || fail "the 40 contacts did not reach the server: $(count_on_server)"
grep -q 'e2e-pass' "$XDG_CONFIG_HOME/Nomirad/Nomirad.conf" && fail "the password is in the settings file"
activate "$dialog" 2>/dev/null && click_at "$dialog" 277 201 || true # "Отмена" of the options

# 30 cards deleted on the server (by another device).
peer dump /anna/contacts/ | /usr/bin/python3 -c 'import json,sys; [print(c["href"]) for c in json.load(sys.stdin)[:30]]' |
  while read -r href; do peer delete "$href"; done
[ "$(count_on_server)" = 10 ] || fail "the server did not delete 30"
open_tray_menu
keys Up Up Return # "Синхронизировать"
question=$(wait_window "Nomirad") || fail "no question before deleting 30 here"
said=$(reader texts Nomirad) || fail "the question cannot be read"
screenshot sync-mass-deletion
case "$said" in *"«Контакты» (anna на 127.0.0.1)"*"контактов: 30"*) ;; *) fail "the question does not name 30 and the account: $said" ;; esac
reader press "Оставить" || fail "no «Оставить»"
for _ in $(seq 150); do [ "$(count_on_server)" = 40 ] && break; sleep 0.2; done
[ "$(count_on_server)" = 40 ] || fail "«Оставить» did not send them back up: $(count_on_server)"
[ "$(sql 'SELECT count(*) FROM Nomirad')" = 40 ] || fail "contacts went here: $(sql 'SELECT count(*) FROM Nomirad')"

# A card with a control character, beside two good new ones.
for name in Хороший Отличный; do
  printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nUID:%s\r\nFN:%s\r\nNICKNAME:%s\r\nEND:VCARD\r\n' "$name" "$name" "$name" |
    peer put "/anna/contacts/good-$RANDOM.vcf" >/dev/null
done
printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nUID:bad\r\nFN:Плохой\r\nNOTE:line one\vline two\r\nEND:VCARD\r\n' |
  peer put /anna/contacts/bad.vcf >/dev/null
open_tray_menu
keys Up Up Return
for _ in $(seq 150); do [ "$(sql 'SELECT count(*) FROM Nomirad')" = 42 ] && break; sleep 0.2; done
[ "$(sql "SELECT count(*) FROM Nomirad WHERE NikName IN ('Хороший','Отличный')")" = 2 ] ||
  fail "the two good cards did not arrive: $(sql 'SELECT count(*) FROM Nomirad')"
message=$(wait_window "Nomirad") || fail "no message of the card passed over"
said=$(reader texts Nomirad) || fail "the message cannot be read"
screenshot sync-card-passed-over
case "$said" in *"«Плохой» (/anna/contacts/bad.vcf)"*) ;; *) fail "the message does not name the bad card: $said" ;; esac
[ "$(sql "SELECT count(*) FROM Nomirad WHERE NikName='Плохой'")" = 0 ] || fail "the bad card came in"
echo "PASS"
