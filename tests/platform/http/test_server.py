#!/usr/bin/env python3
"""A loopback web server for the request tests: files with and without a length, ranges, an echo, error
statuses, a stall, a cut body and redirects. Prints "PORTS <plain> <tls>" once listening (tls 0 without a
certificate), then serves until killed."""
import json
import ssl
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

BLOB = bytes((i * 7 + i // 251) % 256 for i in range(40000))


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"  # a body without a length ends when the connection closes

    def log_message(self, *args):
        pass

    def send_blob(self, with_length):
        data, status = BLOB, 200
        ranged = self.headers.get("Range")
        if ranged and with_length:
            first, _, last = ranged.split("=", 1)[1].partition("-")
            first = int(first)
            last = int(last) if last else len(BLOB) - 1
            data, status = BLOB[first:last + 1], 206
        self.send_response(status)
        self.send_header("Content-Type", "application/octet-stream")
        if status == 206:
            self.send_header("Content-Range", "bytes %d-%d/%d" % (first, last, len(BLOB)))
        if with_length:
            self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if self.command != "HEAD":
            for i in range(0, len(data), 4096):
                self.wfile.write(data[i:i + 4096])

    def echo(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length).decode("utf-8", "replace") if length else ""
        answer = json.dumps({
            "method": self.command, "path": self.path, "version": self.request_version,
            "contentType": self.headers.get("Content-Type", ""), "agent": self.headers.get("User-Agent", ""),
            "custom": self.headers.get("X-Custom", ""), "body": body}, ensure_ascii=False).encode("utf-8")
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(answer)))
        self.end_headers()
        self.wfile.write(answer)

    def route(self):
        url = urlsplit(self.path)
        query = parse_qs(url.query)
        if url.path == "/file":
            self.send_blob(True)
        elif url.path == "/nolength":
            self.send_blob(False)
        elif url.path == "/echo":
            self.echo()
        elif url.path.startswith("/status/"):
            self.send_response(int(url.path[len("/status/"):]))
            self.send_header("Content-Length", "4")
            self.end_headers()
            self.wfile.write(b"nope")
        elif url.path in ("/stall", "/stall-nolength"):
            self.send_response(200)
            if url.path == "/stall":
                self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b"0123456789")
            self.wfile.flush()
            time.sleep(60)
        elif url.path == "/short":
            self.send_response(200)
            self.send_header("Content-Length", "100")
            self.end_headers()
            self.wfile.write(b"0123456789")
        elif url.path == "/redirect":
            self.send_response(302)
            self.send_header("Location", query["to"][0])
            self.send_header("Content-Length", "0")
            self.end_headers()
        else:
            self.send_response(404)
            self.end_headers()

    do_GET = do_POST = do_HEAD = route


def serve(server):
    threading.Thread(target=server.serve_forever, daemon=True).start()


def main():
    plain = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    plain.daemon_threads = True
    serve(plain)
    tls_port = 0
    if len(sys.argv) == 3:
        tls = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        tls.daemon_threads = True
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[1], sys.argv[2])
        tls.socket = context.wrap_socket(tls.socket, server_side=True)
        tls_port = tls.server_address[1]
        serve(tls)
    print("PORTS %d %d" % (plain.server_address[1], tls_port), flush=True)
    while True:
        time.sleep(3600)


if __name__ == "__main__":
    main()
