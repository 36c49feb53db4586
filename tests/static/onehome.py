#!/usr/bin/env python3
"""Each of these facts has one home in the sources; a second copy that may
come to disagree with the first fails the build's tests.

  - SQLite files are opened only in data/sqlitefile.cpp (flags, busy wait
    and settings in one place).
  - vCard text is escaped only in exchange/vcardline.cpp: no other source
    of the layers that read or write cards writes "\\n", "\\," or "\\;"
    escapes or puts a backslash before a character itself.

Usage: onehome.py SOURCE_FOLDER
"""
import pathlib
import re
import sys

src = pathlib.Path(sys.argv[1])
RULES = [
    ("a second SQLite opener", re.compile(r"\bsqlite3_open(_v2)?\s*\("), {"data/sqlitefile.cpp"},
     None),
    ("a second vCard escaper",
     re.compile(r"""("\\\\[nN,;]")|(=\s*'\\\\'\s*;)|(\+=\s*'\\\\')|(\+=\s*"\\\\")"""),
     {"exchange/vcardline.cpp"},
     ("exchange", "sync", "exchangeui", "syncui", "contacts")),
]

faults = []
for path in sorted(src.rglob("*")):
    if path.suffix not in (".cpp", ".h"):
        continue
    name = path.relative_to(src).as_posix()
    text = path.read_text(encoding="utf-8")
    for what, pattern, homes, folders in RULES:
        if name in homes or (folders and name.split("/")[0] not in folders):
            continue
        for number, line in enumerate(text.splitlines(), 1):
            if pattern.search(line):
                faults.append(f"{name}:{number}: {what}: {line.strip()}")
for fault in faults:
    print(fault)
print("one home for each fact" if not faults else f"{len(faults)} second homes", file=sys.stderr)
sys.exit(1 if faults else 0)
