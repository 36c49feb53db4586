#!/usr/bin/python3
"""A CardDAV server of the benchmark's own, on 127.0.0.1, whose answers are
large: every answer chunked, without a length.

    largeanswers.py listing MEGABYTES   the book's listing (sync-collection) is that big
    largeanswers.py photo MEGABYTES     the book holds one card with a photo that big

It prints the port it listens on, then serves until it is ended."""
import base64
import sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

kind, megabytes = sys.argv[1], int(sys.argv[2])
BOOK = "/anna/contacts/"
HEAD = b'<?xml version="1.0" encoding="utf-8"?>\n<D:multistatus xmlns:D="DAV:" xmlns:C="urn:ietf:params:xml:ns:carddav">\n'
TAIL = b"<D:sync-token>http://127.0.0.1/sync/1</D:sync-token></D:multistatus>\n"


def response(href, etag, card=None):
    data = b""
    if card is not None:
        data = b"<C:address-data>" + card + b"</C:address-data>"
    return (b"<D:response><D:href>" + href + b"</D:href><D:propstat><D:prop><D:getetag>\"" + etag + b"\"</D:getetag>"
            + data + b"</D:prop><D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response>\n")


def photo_card():
    photo = base64.b64encode(bytes(range(256)) * (megabytes * 4096))
    folded = b"\r\n ".join(photo[i:i + 74] for i in range(0, len(photo), 74))
    return (b"BEGIN:VCARD\r\nVERSION:3.0\r\nUID:big\r\nFN:Big Photo\r\nN:Photo;Big;;;\r\nNICKNAME:big\r\n"
            b"PHOTO;ENCODING=b;TYPE=JPEG:" + folded + b"\r\nEND:VCARD\r\n")


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def chunks(self, parts):
        self.send_response(207)
        self.send_header("Content-Type", "application/xml; charset=utf-8")
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        try:
            for part in parts:
                if part:
                    self.wfile.write(b"%x\r\n%s\r\n" % (len(part), part))
            self.wfile.write(b"0\r\n\r\n")
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True

    def listing(self):
        yield HEAD
        sent, n, block = 0, 0, []
        while sent < megabytes << 20:
            line = response(b"%scard-%08d.vcf" % (BOOK.encode(), n), b"etag-%08d" % n)
            block.append(line)
            sent += len(line)
            n += 1
            if len(block) == 1000:
                yield b"".join(block)
                block = []
        yield b"".join(block) + TAIL

    def do_REPORT(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        if kind == "listing":
            self.chunks(self.listing())
        elif b"sync-collection" in body:
            self.chunks([HEAD, response(BOOK.encode() + b"big.vcf", b"1"), TAIL])
        else:
            card = photo_card()
            self.chunks([HEAD] + [response(BOOK.encode() + b"big.vcf", b"1", card)] + [TAIL])

    def do_PUT(self):
        self.rfile.read(int(self.headers.get("Content-Length", 0)))
        self.send_response(201)
        self.send_header("ETag", '"new"')
        self.send_header("Content-Length", "0")
        self.end_headers()


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
