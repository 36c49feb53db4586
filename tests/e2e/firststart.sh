#!/usr/bin/env bash
# A new user's way in: started in an empty folder, the first-start dialog
# makes an empty database; a phone's vCard 2.1 (quoted-printable Cyrillic)
# is imported through "Импорт…" and is there after a restart; contacts
# picked in the list go out as a vCard that another reader takes, with what
# the table has no field for (a work phone, a second e-mail, organisation,
# note, a property of the phone's own) as it came.
. "$(dirname "$0")/lib.sh"
DB=$XDG_DATA_HOME/Nomirad/Nomirad.mdb

start_app
dialog=$(wait_window "Nomirad") || fail "no first-start dialog"
screenshot first-start
activate "$dialog"
keys Return # "Создать пустую базу"
win=$(wait_window "Nomirad_") || fail "no main window after create"
[ -f "$DB" ] || fail "no database at $DB"
[ "$(sqlite3 "$DB" 'SELECT count(*) FROM Nomirad')" = 0 ] || fail "the new database is not empty"

# A phone's export: vCard 2.1, quoted-printable UTF-8, a soft line break.
printf '%s\r\n' "BEGIN:VCARD" "VERSION:2.1" \
  "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=D0=9F=D0=B5=D1=82=D1=80=D0=BE=D0=B2;=D0=98=D0=B2=D0=B0=D0=BD;=D0=A1=" \
  "=D0=B5=D1=80=D0=B3=D0=B5=D0=B5=D0=B2=D0=B8=D1=87;;" \
  "TEL;CELL:+79161234567" "TEL;HOME:84951112233" "EMAIL;INTERNET:ivan@example.ru" "TEL;WORK:+74950000001" \
  "EMAIL;INTERNET;WORK:i.petrov@work.example" "ORG:Рога и копыта" "X-SIP:ivan@sip.example" \
  "NOTE;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=D0=97=D0=B0=D0=BC=D0=B5=D1=82=D0=BA=D0=B0" "END:VCARD" \
  "BEGIN:VCARD" "VERSION:2.1" "N:Smith;Anna;;;" "FN:Anna Smith" "TEL;CELL;PREF:+15550100" "END:VCARD" \
  "BEGIN:VCARD" "VERSION:2.1" "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=D0=AF;;;;" "END:VCARD" >"$WORK/phone.vcf"
activate "$win"
click_at "$win" 28 9 # the "Файл" menu
keys Down Down Down Down Return # "Импорт…"
picker=$(wait_window "Импорт контактов") || fail "no file dialog for the import"
activate "$picker"
type_text "$WORK/phone.vcf"
keys Return
summary=$(wait_window "Nomirad") || fail "no import summary"
screenshot import-summary
activate "$summary"
keys Return
# (empty fields are NULL, as the editor leaves them)
got=$(sqlite3 -separator '|' "$DB" "SELECT NikName, Family, Name, Lastname, Mobile, HomePhone, Mail FROM Nomirad ORDER BY ID")
expected="Иван Петров|Петров|Иван|Сергеевич|+79161234567|84951112233|ivan@example.ru
Anna Smith|Smith|Anna||+15550100||
Я|Я|||||"
[ "$got" = "$expected" ] || fail "imported: $got"

# After a restart in the same empty folder: the same file, no dialog.
kill -TERM "$APP_PID"
wait_exit >/dev/null || fail "the program did not end"
start_app
win=$(wait_window "Nomirad_") || fail "no main window after the restart"
screenshot after-restart
list_x=40
click_at "$win" $list_x "$(item_y 0)"
keys ctrl+a
click_at "$win" 28 9
keys Down Down Down Return # "Экспорт"
saver=$(wait_window "Экспорт контактов") || fail "no file dialog for the export"
activate "$saver"
type_text "$WORK/out.vcf"
keys Return
for _ in $(seq 50); do [ -s "$WORK/out.vcf" ] && break; sleep 0.1; done
[ -s "$WORK/out.vcf" ] || fail "nothing exported"
read_back=$(/usr/bin/python3 - "$WORK/out.vcf" <<'PY'
import sys, vobject
for card in vobject.readComponents(open(sys.argv[1], encoding="utf-8").read()):
    n = card.n.value
    tels = {t.params.get("TYPE", [""])[0].upper(): t.value for t in card.contents.get("tel", [])}
    print("|".join([card.nickname.value, n.family, n.given, n.additional, tels.get("CELL", ""), tels.get("HOME", ""),
                    card.email.value if "email" in card.contents else ""]))
PY
) || fail "python3-vobject could not read the export"
[ "$read_back" = "$expected" ] || fail "read back: $read_back"
kept=$(/usr/bin/python3 - "$WORK/out.vcf" <<'PY'
import sys, vobject
card = next(vobject.readComponents(open(sys.argv[1], encoding="utf-8").read()))
tels = sorted(t.value + "/" + ",".join(t.params.get("TYPE", [])) for t in card.contents["tel"])
print(tels, [e.value for e in card.contents["email"]], card.org.value, card.note.value, card.contents["x-sip"][0].value)
PY
) || fail "python3-vobject could not read the kept properties"
[ "$kept" = "['+74950000001/WORK', '+79161234567/CELL', '84951112233/HOME'] ['ivan@example.ru', 'i.petrov@work.example'] ['Рога и копыта'] Заметка ivan@sip.example" ] ||
  fail "what no field holds did not come back: $kept"
echo "PASS"
