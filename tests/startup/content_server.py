#!/usr/bin/env python3
"""A loopback content server for the download tests: serves the files of a folder, logs every request line, and
per path can fail N times, stall, answer a corrupt body N times. Control: GET /_fault?path=P&mode=M&count=N,
GET /_log (the request paths so far, one a line), GET /_clear. Prints "PORT <port>" once listening."""
import os
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

ROOT = sys.argv[1]
faults = {}
log = []
lock = threading.Lock()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def answer(self, status, body):
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        url = urlsplit(self.path)
        query = parse_qs(url.query)
        if url.path == "/_fault":
            with lock:
                faults[query["path"][0]] = [query["mode"][0], int(query.get("count", ["1"])[0])]
            return self.answer(200, b"ok")
        if url.path == "/_log":
            with lock:
                return self.answer(200, "\n".join(log).encode())
        if url.path == "/_clear":
            with lock:
                log.clear()
                faults.clear()
            return self.answer(200, b"ok")
        with lock:
            log.append(self.path)
            fault = faults.get(url.path)
            mode = None
            if fault and fault[1] > 0:
                fault[1] -= 1
                mode = fault[0]
        if mode == "fail":
            return self.answer(500, b"nope")
        if mode == "stall":
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b"0123")
            self.wfile.flush()
            time.sleep(30)
            return
        path = os.path.join(ROOT, url.path.lstrip("/"))
        if not os.path.isfile(path):
            return self.answer(404, b"missing")
        with open(path, "rb") as f:
            body = f.read()
        if mode == "corrupt":
            body = bytes([body[0] ^ 0xFF]) + body[1:] if body else b"x"
        self.answer(200, body)


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print("PORT %d" % server.server_address[1], flush=True)
    while True:
        time.sleep(3600)


if __name__ == "__main__":
    main()
