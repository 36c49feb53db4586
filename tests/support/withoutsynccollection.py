#!/usr/bin/python3
"""A CardDAV server without the sync-collection report, for the tests: a
proxy on 127.0.0.1 that answers that report with 403, as servers that do
not offer it do, and passes every other request to the real server.

    withoutsynccollection.py PORT SERVER_PORT
Prints "ready" once it listens. Talks to the loopback only."""
import http.client
import sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

port, server_port = int(sys.argv[1]), int(sys.argv[2])


class Proxy(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def handle_any(self):
        body = self.rfile.read(int(self.headers.get("Content-Length") or 0))
        if self.command == "REPORT" and b"sync-collection" in body:
            self.send_response(403)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        upstream = http.client.HTTPConnection("127.0.0.1", server_port, timeout=60)
        headers = {k: v for k, v in self.headers.items() if k.lower() not in ("host", "connection")}
        upstream.request(self.command, self.path, body=body, headers=headers)
        reply = upstream.getresponse()
        data = reply.read()
        self.send_response(reply.status)
        for name, value in reply.getheaders():
            if name.lower() not in ("content-length", "connection", "transfer-encoding", "server", "date"):
                self.send_header(name, value)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)
        upstream.close()

    do_GET = do_PUT = do_DELETE = do_PROPFIND = do_REPORT = do_MKCOL = do_OPTIONS = handle_any

    def log_message(self, *args):
        pass


httpd = ThreadingHTTPServer(("127.0.0.1", port), Proxy)
print("ready", flush=True)
httpd.serve_forever()
