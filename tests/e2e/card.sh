#!/usr/bin/env bash
# Files as phones and mail programs write them (an Android vCard 2.1, an
# iPhone's 3.0, Google's CSV, Outlook's in English and in Russian) imported
# through the window and exported as vCard: python3-vobject reads back each
# note, address, phone with its type and label, e-mail, organisation and
# the photo's bytes as they came. The iPhone contact's card, through
# AT-SPI: organisation, title, note, three phones, two e-mails and the
# photo, each named; its e-mail opens the desktop's handler with mailto:;
# a photo set from a file is in the next export. An export onto a FIFO is
# refused and the FIFO stays one.
. "$(dirname "$0")/ownbus.sh"
. "$(dirname "$0")/lib.sh"
DEVICES=$(cd "$(dirname "$0")/../fixtures/devices" && pwd)

# The desktop's handler, as a stand-in that notes what it was asked to open.
mkdir -p "$WORK/bin"
printf '#!/bin/sh\necho "$@" >>"%s/opened"\n' "$WORK" >"$WORK/bin/xdg-open"
chmod +x "$WORK/bin/xdg-open"
export PATH="$WORK/bin:$PATH"

"$MAKEDB" synthetic 0 "$WORK/Nomirad.mdb"
start_app
win=$(wait_window "Nomirad_") || fail "no main window"

summary_gone() { ! xdotool search --onlyvisible --name '^Nomirad$' >/dev/null 2>&1; }
for file in iphone-3.0.vcf android-2.1.vcf google.csv outlook-en.csv outlook-ru.csv; do
  activate "$win"
  click_at "$win" 28 9 # the "Файл" menu
  keys Down Down Down Down Return # "Импорт…"
  picker=$(wait_window "Импорт контактов") || fail "no file dialog for the import of $file"
  activate "$picker"
  type_text "$DEVICES/$file"
  keys Return
  if [ "$file" = outlook-ru.csv ]; then
    # Not UTF-8: the code page it most likely is in is offered first, Windows-1251.
    question=$(wait_window "Nomirad") || fail "no question of the code page of $file"
    screenshot card-codepage-question
    activate "$question"
    keys Return
    wait_for window_gone "$question" || fail "the question of the code page stays"
  fi
  wait_window "Nomirad" >/dev/null || fail "no summary of the import of $file"
  reader press OK || fail "the summary of the import of $file cannot be closed"
  wait_for summary_gone || fail "the summary of the import of $file stays"
done
[ "$(sql 'SELECT count(*) FROM Nomirad')" = 5 ] || fail "imported: $(sql 'SELECT group_concat(NikName) FROM Nomirad')"

exported() { [ -s "$WORK/$1" ]; }
export_to "$WORK/out.vcf"
wait_for exported out.vcf || fail "nothing exported"
differences=$(/usr/bin/python3 "$(dirname "$0")/cardexport.py" "$DEVICES" "$WORK/out.vcf") ||
  fail "the export differs from what came in: $differences"

# The iPhone contact's card, as a screen reader meets it.
activate "$win"
click_at "$win" 40 "$(item_y 0)"
keys ctrl+i
wait_window "Карточка контакта — Света" >/dev/null || fail "no card of the iPhone contact"
card=$(reader card) || fail "the card is not there for a screen reader: $card"
screenshot card-iphone
for line in "text Организация=ООО «Вектор»" "text Отдел=Бухгалтерия" "text Должность=главный бухгалтер" \
  "text Заметки=Любит чай, не кофе; день бухгалтера — 21 ноября" \
  "text Мобильный=+7 916 200-30-40" "text дача=+7 495 300-40-50" "text Рабочий=+7 495 600-70-80" \
  "text Почта=sveta@example.ru" "text Рабочая почта=s.orlova@vector.example" \
  "text Домашний адрес: Улица, дом=ул. Гагарина, 5, кв. 12" "button Написать: sveta@example.ru" \
  "button Позвонить: +7 495 300-40-50" "picture Фото контакта, 64×64"; do
  grep -qxF "$line" <<<"$card" || fail "the card lacks «$line»: $card"
done
reader press "Написать: sveta@example.ru" || fail "the e-mail cannot be activated"
asked() { grep -qx "mailto:sveta@example.ru" "$WORK/opened" 2>/dev/null; }
wait_for asked || fail "the desktop's handler was not asked for mailto: ($(cat "$WORK/opened" 2>/dev/null))"

# A photo from a file: 600×400, kept at 512 pixels wide.
convert -size 600x400 xc:SteelBlue "$WORK/new-photo.png"
reader press "Выбрать фото…" & # answered once its file dialog closes
pressing=$!
picker=$(wait_window "Фото контакта") || fail "no file dialog for the photo"
activate "$picker"
type_text "$WORK/new-photo.png"
keys Return
wait "$pressing" || fail "the photo button cannot be pressed"
photo_taken() { local shown; shown=$(reader card) && grep -qx "picture Фото контакта, 512×341" <<<"$shown"; }
wait_for photo_taken || fail "the photo was not taken: $(reader card | grep picture)"
reader press "Сохранить" || fail "the card cannot be saved"
for _ in $(seq 50); do xdotool search --onlyvisible --name '^Карточка контакта' >/dev/null 2>&1 || break; sleep 0.1; done
export_to "$WORK/after.vcf"
wait_for exported after.vcf || fail "nothing exported after the photo"
width=$(/usr/bin/python3 - "$WORK/after.vcf" <<'PY'
import io, subprocess, sys, vobject
card = [c for c in vobject.readComponents(open(sys.argv[1], encoding="utf-8").read()) if c.nickname.value == "Света"][0]
open(sys.argv[1] + ".photo", "wb").write(card.photo.value)
print(subprocess.run(["identify", "-format", "%m %w", sys.argv[1] + ".photo"], capture_output=True, text=True).stdout)
PY
)
[ "$width" = "JPEG 512" ] || fail "the photo set from a file went out as «$width»"

# An export onto a FIFO is refused, and the FIFO stays one.
mkfifo "$WORK/pipe.vcf"
export_to "$WORK/pipe.vcf"
reader press "Да" & # the file dialog's own question: the name is taken
pressing=$!
refusal=$(wait_window "Nomirad") || fail "no message for the export onto a FIFO"
told=$(reader texts Nomirad)
grep -q "это не обычный файл" <<<"$told" || fail "the message says: $told"
screenshot export-fifo-refused
activate "$refusal"
keys Return
wait "$pressing" || true
[ -p "$WORK/pipe.vcf" ] || fail "the FIFO was replaced"
echo "PASS"
