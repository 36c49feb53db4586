#!/usr/bin/env bash
# Finding one contact among 2,000 by its family name: Ctrl+F, the name
# pasted, the list narrows, Enter shows the contact, its mobile number is
# edited and saved, Escape brings back every name, still on that contact.
# Then «по алфавиту» chosen in the options is in force after a restart.
. "$(dirname "$0")/lib.sh"
"$MAKEDB" synthetic 2000 "$WORK/Nomirad.mdb"
sql "UPDATE Nomirad SET Family='Щербакова' WHERE ID=1234"
next_family=$(sql "SELECT Family FROM Nomirad WHERE ID=1235")
start_app
win=$(wait_window "Nomirad_") || fail "no main window"
activate "$win"

family_shown() { copy_text_at "$win" 200 72; }

keys ctrl+f
printf '%s' "Щербакова" | xclip -selection clipboard -i
keys ctrl+v
sleep 1
screenshot search-narrowed
read -r _ _ _ h_search <<<"$(frame "$win")"
keys Return
[ "$(family_shown)" = "Щербакова" ] || fail "Enter did not show the match"
# The list holds that one name: a click under it changes nothing.
click_at "$win" 40 "$(item_y 3)"
[ "$(family_shown)" = "Щербакова" ] || fail "the list holds more than the match"

# The mobile number edited on the browse page, saved when the search closes.
click_at "$win" 200 144
keys ctrl+a
type_text "+7 900 000-00-01"
keys ctrl+f Escape
sleep 0.5
[ "$(sql "SELECT Mobile FROM Nomirad WHERE ID=1234")" = "+7 900 000-00-01" ] || fail "mobile not saved"
read -r _ _ _ h_closed <<<"$(frame "$win")"
[ "$h_closed" -lt "$h_search" ] || fail "the window kept the search line's height ($h_closed)"
screenshot search-closed
[ "$(family_shown)" = "Щербакова" ] || fail "Escape left the contact"
# Every name is back: the next name in the list is the next contact.
click_at "$win" 40 "$(item_y 0)"
keys ctrl+Home
for _ in 1 2 3; do keys End; done
[ "$(family_shown)" = "$(sql "SELECT Family FROM Nomirad WHERE ID=2000")" ] || fail "not every name is back"
[ -z "$(xdotool search --onlyvisible --name '^Nomirad$' 2>/dev/null || true)" ] || fail "an error box is open"

# «по алфавиту» in the options dialog, in force after a restart.
keys alt+n Return
dialog=$(wait_window "Настройки") || fail "Параметры did not open the dialog"
click_at "$dialog" 234 135 # «по алфавиту»
click_at "$dialog" 356 201 # "ОК"
grep -q '^Sort=alphabet' "$XDG_CONFIG_HOME/Nomirad/Nomirad.conf" || fail "order not stored: $(conf)"
activate "$win"; keys alt+F4
wait_exit >/dev/null || fail "program did not end"
start_app
win=$(wait_window "Nomirad_") || fail "no main window after the restart"
activate "$win"
sleep 1
# The first name in Russian order (these names have no «ё»), with its number
# by value: its mobile number is the one the first item shows.
first=$(sql "SELECT NikName FROM Nomirad" | python3 -c '
import sys
names = [l.rstrip("\n") for l in sys.stdin]
print(min(names, key=lambda n: (n.rsplit(" ", 1)[0], int(n.rsplit(" ", 1)[1]))))')
click_at "$win" 40 "$(item_y 0)"
keys ctrl+Home
[ "$(copy_text_at "$win" 200 144)" = "$(sql "SELECT Mobile FROM Nomirad WHERE NikName='$first'")" ] ||
  fail "the first name is not «$first»"
screenshot search-alphabet
echo "PASS"
