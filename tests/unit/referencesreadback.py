#!/usr/bin/python3
"""The cards the program writes back (the `out:` lines of each vCard
reference, tests/fixtures/vcard/*.ref) as another program reads them:
python3-vobject must read every card, and read each NOTE and each ADR's
street as the whole text the program meant.

Files whose cards other programs still misread are listed in KNOWN_FAULTS;
the test fails when one of them reads right, so the list only shrinks.

Usage: referencesreadback.py FIXTURE_FOLDER"""
import pathlib
import sys

import vobject

# None left; a file added here that other programs misread goes in until
# it is mended.
KNOWN_FAULTS = set()


def meant(value):
    """Our own reading of an escaped value, as one text."""
    out, i = [], 0
    while i < len(value):
        c = value[i]
        if c == "\\" and i + 1 < len(value):
            i += 1
            out.append("\n" if value[i] in "nN" else value[i])
        else:
            out.append(c)
        i += 1
    return "".join(out)


def problems(path):
    lines = [l[5:] for l in path.read_text(encoding="utf-8").split("\n") if l.startswith("out: ")]
    unfolded = []
    for line in lines:
        if line.startswith(" ") and unfolded:
            unfolded[-1] += line[1:]
        else:
            unfolded.append(line)
    try:
        cards = list(vobject.readComponents("\r\n".join(lines) + "\r\n"))
    except Exception as error:  # vobject's own errors have no common base
        return [f"unreadable: {error}"]
    found = []
    notes = [l.split(":", 1)[1] for l in unfolded if l.upper().startswith("NOTE")]
    read_notes = [n.value for c in cards for n in c.contents.get("note", [])]
    for wanted, read in zip(notes, read_notes):
        if meant(wanted) != read:
            found.append(f"NOTE read as {read!r}, meant {meant(wanted)!r}")
    streets = [l.split(":", 1)[1].split(";")[2] if l.count(";") >= 2 else "" for l in unfolded
               if l.split(";")[0].split(":")[0].split(".")[-1].upper() == "ADR"]
    read_streets = [a.value.street for c in cards for a in c.contents.get("adr", [])]
    for wanted, read in zip(streets, read_streets):
        if isinstance(read, list) or (wanted and "\\;" not in wanted and meant(wanted) != read):
            found.append(f"ADR street read as {read!r}")
    return found


faults = []
for reference in sorted(pathlib.Path(sys.argv[1]).glob("*.ref")):
    found = problems(reference)
    if found and reference.name not in KNOWN_FAULTS:
        faults += [f"{reference.name}: {p}" for p in found]
    elif not found and reference.name in KNOWN_FAULTS:
        faults.append(f"{reference.name} now reads right: take it out of KNOWN_FAULTS")
for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
