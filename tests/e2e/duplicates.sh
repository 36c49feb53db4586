#!/usr/bin/env bash
# Duplicates as a user finds them: one person written twice (a phone as
# «+7 901 111-22-33» and «89011112233», an e-mail in two cases), another
# with «Ё» and «Е» and the same birthday, and two different people of the
# same name with nothing else in common. «Найти дубликаты…» pairs the first
# two, never the namesakes; «Объединить» on the first leaves one contact
# holding both phones and the e-mail, and the other is in «Корзина…»; its
# export is read back whole by python3-vobject.
. "$(dirname "$0")/ownbus.sh"
. "$(dirname "$0")/lib.sh"

"$MAKEDB" synthetic 0 "$WORK/Nomirad.mdb"
sql "INSERT INTO Nomirad(NikName,Family,Name,Mobile,HomePhone,Mail) VALUES
       ('Ваня','Иванов','Иван','+7 901 111-22-33',NULL,'Ivan.Ivanov@Example.ru'),
       ('Иван','Иванов','Иван','89011112233','+7 495 000-00-01','ivan.ivanov@example.ru');
     INSERT INTO Nomirad(NikName,Family,Name,Date) VALUES
       ('Петя','Семёнов','Пётр','12.05.1980'),('Пётр','Семенов','Петр','12.05.1980');
     INSERT INTO Nomirad(NikName,Family,Name,Mobile) VALUES
       ('Олег','Смирнов','Олег','+7 999 000-00-01'),('Олег С','Смирнов','Олег','+7 999 000-00-02')"
start_app
win=$(wait_window "Nomirad_") || fail "no main window"
activate "$win"
keys alt+n Down Down Down Down Return # "Найти дубликаты…", after the card
found=$(wait_window "Дубликаты") || fail "«Найти дубликаты…» did not open"
sleep 0.3
screenshot duplicates
groups=$(reader cells "Дубликаты") || fail "the groups cannot be read"
echo "$groups" | grep -q 'Иванов Иван · Иванов Иван — тот же телефон, та же почта' ||
  fail "the one person written twice is not paired: $groups"
echo "$groups" | grep -q 'Семёнов Пётр · Семенов Петр — то же имя и день рождения' ||
  fail "Ё and Е with the same birthday are not paired: $groups"
echo "$groups" | grep -q 'Смирнов' && fail "the namesakes were paired: $groups"
reader press "Объединить" || fail "no «Объединить»"
for _ in $(seq 50); do [ "$(sql "SELECT count(*) FROM Nomirad WHERE Family='Иванов'")" = 1 ] && break; sleep 0.1; done
[ "$(sql "SELECT count(*) FROM Nomirad WHERE Family='Иванов'")" = 1 ] || fail "«Объединить» left two"
merged=$(sql "SELECT Mobile || '|' || HomePhone || '|' || Mail || '|' || CAST(k.card AS TEXT)
              FROM Nomirad LEFT JOIN NomiradKept k USING(ID) WHERE Family='Иванов'")
case "$merged" in
  "+7 901 111-22-33|+7 495 000-00-01|Ivan.Ivanov@Example.ru|"*"TEL;TYPE=CELL:89011112233"*"EMAIL;TYPE=INTERNET:ivan.ivanov@example.ru"*) ;;
  *) fail "the merged contact lost something: $merged" ;;
esac
reader press "Закрыть" || fail "no «Закрыть»"
wait_for window_gone "$found" || fail "the duplicates stay open"
activate "$win"
keys alt+n Up Return # "Корзина…", the menu's last
trash=$(wait_window "Корзина") || fail "Корзина… did not open"
cells=$(reader cells "Корзина") || fail "the trash cannot be read"
case "$cells" in *"Иван"*"объединён с другим"*) ;; *) fail "the merged-away contact is not in the trash: $cells" ;; esac
activate "$trash"
keys Escape
wait_for window_gone "$trash" || fail "the trash stays open"

# What goes out of the merged contact is read whole by another program.
export_to "$WORK/merged.vcf"
exported() { [ -s "$WORK/merged.vcf" ]; }
wait_for exported || fail "nothing exported"
read_back=$(/usr/bin/python3 -c '
import sys, vobject
for card in vobject.readComponents(open(sys.argv[1], encoding="utf-8").read()):
    if card.n.value.family == "Иванов":
        print(sorted(t.value for t in card.contents["tel"]), sorted(e.value for e in card.contents["email"]),
              [n.value for n in card.contents.get("note", [])])
' "$WORK/merged.vcf") || fail "python3-vobject cannot read the export"
[ "$read_back" = "['+7 495 000-00-01', '+7 901 111-22-33', '89011112233'] ['Ivan.Ivanov@Example.ru', 'ivan.ivanov@example.ru'] ['Ник (другое значение): Иван']" ] ||
  fail "the merged contact went out as: $read_back"
echo "PASS"
