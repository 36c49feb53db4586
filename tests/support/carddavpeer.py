#!/usr/bin/python3
"""A second CardDAV client for the tests: changes the server's side as
another device would, and reads back what the server holds.

    carddavpeer.py BASEURL USER PASSWORD COMMAND ARGS...
      mkbook PATH NAME          an address book at PATH
      put HREF                  the vCard on stdin, as a new card
      edit HREF PROPERTY VALUE  one property (fn, nickname, email, tel:cell, …) changed
      delete HREF
      dump PATH                 every card of the book, as JSON
      upload PATH               the cards on stdin as a whole address book (Radicale)
Talks to the loopback only."""
import base64
import json
import os
import ssl
import sys
import urllib.error
import urllib.request
from urllib.parse import urlsplit

import vobject

base, user, password, command, *args = sys.argv[1:]
if urlsplit(base).hostname not in ("127.0.0.1", "localhost", "::1"):
    sys.exit("carddavpeer: loopback addresses only")
# A server of the test's own with a certificate of its own: trusted here by
# that certificate alone.
context = ssl.create_default_context(cafile=os.environ.get("CARDDAV_PEER_CAFILE"))
auth = "Basic " + base64.b64encode(f"{user}:{password}".encode()).decode()


def request(method, path, body=None, headers=None):
    req = urllib.request.Request(base.rstrip("/") + path, data=body, method=method)
    req.add_header("Authorization", auth)
    for name, value in (headers or {}).items():
        req.add_header(name, value)
    try:
        with urllib.request.urlopen(req, timeout=60, context=context) as reply:
            return reply.status, reply.read(), reply.headers
    except urllib.error.HTTPError as error:
        return error.code, error.read(), error.headers


def check(status, what):
    if status >= 300:
        sys.exit(f"carddavpeer: {what}: HTTP {status}")


if command == "mkbook":
    path, name = args
    body = (f'<?xml version="1.0"?><D:mkcol xmlns:D="DAV:" xmlns:C="urn:ietf:params:xml:ns:carddav"><D:set><D:prop>'
            f'<D:resourcetype><D:collection/><C:addressbook/></D:resourcetype><D:displayname>{name}</D:displayname>'
            f'</D:prop></D:set></D:mkcol>')
    status, _, _ = request("MKCOL", path, body.encode(), {"Content-Type": "application/xml"})
    check(status, "mkbook")
elif command == "put":
    status, _, headers = request("PUT", args[0], sys.stdin.buffer.read(),
                                 {"Content-Type": "text/vcard", "If-None-Match": "*"})
    check(status, "put")
    print(headers.get("ETag", ""))
elif command == "edit":
    href, prop, value = args
    status, body, headers = request("GET", href)
    check(status, "get")
    card = vobject.readOne(body.decode())
    name, _, kind = prop.partition(":")
    lines = [line for line in card.contents.get(name, [])
             if not kind or kind.upper() in [t.upper() for t in line.params.get("TYPE", [])]]
    if lines:
        lines[0].value = value
    else:
        line = card.add(name)
        line.value = value
        if kind:
            line.type_param = kind.upper()
    status, _, _ = request("PUT", href, card.serialize().encode(),
                           {"Content-Type": "text/vcard", "If-Match": headers.get("ETag", "*")})
    check(status, "edit")
elif command == "delete":
    status, _, _ = request("DELETE", args[0])
    check(status, "delete")
elif command == "dump":
    body = ('<?xml version="1.0"?><C:addressbook-query xmlns:D="DAV:" xmlns:C="urn:ietf:params:xml:ns:carddav">'
            '<D:prop><D:getetag/><C:address-data/></D:prop></C:addressbook-query>')
    status, reply, _ = request("REPORT", args[0], body.encode(), {"Depth": "1", "Content-Type": "application/xml"})
    check(status, "dump")
    import xml.etree.ElementTree as ET
    cards = []
    for response in ET.fromstring(reply).iter("{DAV:}response"):
        data = response.find(".//{urn:ietf:params:xml:ns:carddav}address-data")
        if data is None or not data.text:
            continue
        card = vobject.readOne(data.text)
        cards.append({
            "href": response.find("{DAV:}href").text,
            "fn": card.fn.value if hasattr(card, "fn") else "",
            "nickname": card.nickname.value if hasattr(card, "nickname") else "",
            "tel": sorted(t.value for t in card.contents.get("tel", [])),
            "email": [e.value for e in card.contents.get("email", [])],
            "photo": "photo" in card.contents,
            "note": card.note.value if hasattr(card, "note") else "",
            "org": card.org.value[0] if hasattr(card, "org") else "",
            "x": sorted(f"{name}={line.value}" for name, lines in card.contents.items() if name.startswith("x-")
                        for line in lines),
        })
    print(json.dumps(sorted(cards, key=lambda c: c["nickname"] or c["fn"]), ensure_ascii=False))
elif command == "upload":
    status, _, _ = request("PUT", args[0], sys.stdin.buffer.read(), {"Content-Type": "text/vcard"})
    check(status, "upload")
else:
    sys.exit(f"carddavpeer: unknown command {command}")
