#!/usr/bin/python3
"""The vCard export of the files in tests/fixtures/devices, as another
program reads it (python3-vobject): each contact's note, address, phones
with their types and labels, e-mails, organisation, title, birthday and
photo as the file brought them.

Usage: cardexport.py DEVICES_FOLDER EXPORTED.vcf   (prints what differs)"""
import pathlib
import sys

import vobject

devices = pathlib.Path(sys.argv[1])
iphone = next(vobject.readComponents(devices.joinpath("iphone-3.0.vcf").read_text(encoding="utf-8")))

EXPECTED = {
    "Глеб Фёдоров": {
        "note": "Коллега по прошлой работе, очень надёжный; звонить после 18:00",
        "adr": ("Невский проспект, д. 28, кв. 5", "Санкт-Петербург", "191186", "Россия"),
        "tel": {"+79031234567": {"CELL", "PREF"}, "+74951234567": {"HOME"}},
        "email": {"gleb@example.org": {"HOME"}},
    },
    "Света": {
        "org": ["ООО «Вектор»", "Бухгалтерия"],
        "title": "главный бухгалтер",
        "note": "Любит чай, не кофе; день бухгалтера — 21 ноября",
        "adr": ("ул. Гагарина, 5, кв. 12", "Калуга", "248000", "Россия"),
        "tel": {"+7 916 200-30-40": {"CELL", "VOICE", "PREF"}, "+7 495 300-40-50": set(),
                "+7 495 600-70-80": {"WORK", "VOICE"}},
        "labels": {"+7 495 300-40-50": "дача", "sveta@example.ru": "_$!<Other>!$_"},
        "email": {"sveta@example.ru": {"INTERNET", "PREF"}, "s.orlova@vector.example": {"INTERNET", "WORK"}},
        "bday": "1979-11-21",
        "photo": iphone.photo.value,
    },
    "Тима": {
        "org": ["ООО «Север»"],
        "title": "инженер",
        "note": "Сосед, по даче",
        "tel": {"+7 917 111-22-33": {"CELL"}, "+7 843 222-33-44": {"WORK"}},
        "email": {"timur@example.com": {"HOME"}, "t.akhmetov@sever.example": {"WORK"}},
        "bday": "1990-02-14",
    },
    "Ирина Белова": {
        "org": ["АО «Заря»"],
        "title": "юрист",
        "note": "Договор, продление в марте",
        "tel": {"+7 926 700-50-60": {"CELL"}, "+7 495 700-30-40": {"HOME"}, "+7 495 700-10-20": {"WORK"}},
        "email": {"irina@zarya.example": {"INTERNET"}},
        "bday": "1984-03-08",
    },
    "Пётр Соколов": {
        "org": ["ООО «Луч»"],
        "title": "директор",
        "note": "Звонить утром, до 10",
        "tel": {"+7 926 800-50-60": {"CELL"}, "+7 495 800-30-40": {"HOME"}, "+7 495 800-10-20": {"WORK"}},
        "email": {"petr@luch.example": {"INTERNET"}},
        "bday": "1965-09-12",
    },
}


def types(line):
    return {t.upper() for value in line.params.get("TYPE", []) for t in value.split(",")}


def label_of(card, line):
    if not line.group:
        return None
    for other in card.getChildren():
        if other.group == line.group and other.name.upper() == "X-ABLABEL":
            return other.value
    return None


def problems(card, want):
    found = []
    c = card.contents

    def check(what, got, expected):
        if got != expected:
            found.append(f"{what}: {got!r}, not {expected!r}")

    if "note" in want:
        check("note", [n.value for n in c.get("note", [])], [want["note"]])
    if "title" in want:
        check("title", [t.value for t in c.get("title", [])], [want["title"]])
    if "org" in want:
        check("org", [o.value for o in c.get("org", [])], [want["org"]])
    if "adr" in want:
        a = c["adr"][0].value if "adr" in c else None
        check("adr", (a.street, a.city, a.code, a.country) if a else None, want["adr"])
    if "tel" in want:
        check("tel", {t.value: types(t) for t in c.get("tel", [])}, want["tel"])
    if "email" in want:
        check("email", {e.value: types(e) for e in c.get("email", [])}, want["email"])
    for value, label in want.get("labels", {}).items():
        lines = [l for l in c.get("tel", []) + c.get("email", []) if l.value == value]
        check(f"label of {value}", [label_of(card, l) for l in lines], [label])
    if "bday" in want:
        check("bday", [b.value for b in c.get("bday", [])], [want["bday"]])
    if "photo" in want:
        check("photo bytes", [p.value for p in c.get("photo", [])], [want["photo"]])
    # A column another program names (Google's whole name) may travel as
    # the program's own property; a type no longer stays apart from its value.
    types_apart = [x.value for x in c.get("x-nomirad-column", []) if "type" in x.value.split(";")[0].lower()]
    if types_apart:
        found.append(f"types kept apart from their values: {types_apart}")
    return found


cards = {card.nickname.value: card
         for card in vobject.readComponents(pathlib.Path(sys.argv[2]).read_text(encoding="utf-8"))}
faults = []
for nickname, want in EXPECTED.items():
    if nickname not in cards:
        faults.append(f"{nickname}: not exported (exported: {sorted(cards)})")
        continue
    faults += [f"{nickname}: {p}" for p in problems(cards[nickname], want)]
print("\n".join(faults))
sys.exit(1 if faults else 0)
