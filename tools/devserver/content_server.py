"""The content server: a folder tree served over HTTP on loopback, with faults that tests switch on per path.

Queries are ignored (the client appends checksums and minute counts to bust caches). Every request is logged.
Faults, set per path through POST /__faults with a JSON object {path: fault}:
  fail N        answer 500 the next N times
  stall S       wait S seconds before answering
  cut N         send only the first N bytes of the body (the declared length stays whole)
  corrupt       flip the bytes of the body
  ignoreRange   answer a ranged request with the whole file
  html          answer 200 with an HTML page instead of the file
  nothing       close the connection without an answer
  hang S        declare the whole body, send its first half, then go silent for S seconds
  times N       (beside any of the above) apply the fault to the next N requests only, then drop it
POST /__clear empties the log and the faults. POST /__device records a device report form (a `fail` fault applies to it too); GET /__log answers the request log as JSON lines.
"""

import json
import os
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


class ContentState:
    def __init__(self, root):
        self.root = os.path.realpath(root)
        self.faults = {}
        self.log = []
        self.devices = []
        self.lock = threading.Lock()

    def take_fault(self, path):
        """The fault for this request, counting down a `fail` budget."""
        with self.lock:
            fault = dict(self.faults.get(path, {}))
            if "times" in fault:
                left = int(fault.pop("times")) - 1
                if left <= 0:
                    self.faults.pop(path, None)
                else:
                    self.faults[path]["times"] = left
                return fault
            if fault.get("fail", 0) > 0:
                self.faults[path]["fail"] -= 1
            else:
                fault.pop("fail", None)
            return fault

    def local_file(self, path):
        """The file a URL path names, or None when it leaves the root or does not exist."""
        relative = urllib.parse.unquote(path).lstrip("/")
        full = os.path.realpath(os.path.join(self.root, relative))
        if full != self.root and not full.startswith(self.root + os.sep):
            return None
        return full if os.path.isfile(full) else None


class ContentHandler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    state = None  # set by serve()

    def log_message(self, fmt, *args):  # the log is kept, not printed
        pass

    def _path(self):
        return urllib.parse.urlsplit(self.path).path

    def _record(self, status):
        with self.state.lock:
            self.state.log.append({"method": self.command, "path": self.path, "status": status,
                                   "range": self.headers.get("Range")})

    def _send(self, status, body, content_type="application/octet-stream", extra=None, declared=None):
        self._record(status)
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body) if declared is None else declared))
        for key, value in (extra or {}).items():
            self.send_header(key, value)
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def _control(self):
        path = self._path()
        length = int(self.headers.get("Content-Length", "0") or 0)
        body = self.rfile.read(length) if length else b""
        if path == "/__faults":
            with self.state.lock:
                self.state.faults = json.loads(body or b"{}")
            return self._send(200, b"ok", "text/plain")
        if path == "/__clear":
            with self.state.lock:
                self.state.faults = {}
                self.state.log = []
            return self._send(200, b"ok", "text/plain")
        if path == "/__device":
            if "fail" in self.state.take_fault(path):
                return self._send(500, b"failing on purpose", "text/plain")
            with self.state.lock:
                self.state.devices.append(urllib.parse.parse_qs(body.decode("utf-8"), keep_blank_values=True))
            return self._send(200, b'{"code":0}', "application/json")
        return self._send(404, b"no such control", "text/plain")

    def do_POST(self):
        return self._control()

    def do_HEAD(self):
        return self.do_GET()

    def do_GET(self):
        path = self._path()
        if path == "/__log":
            with self.state.lock:
                lines = "\n".join(json.dumps(entry) for entry in self.state.log)
            return self._send(200, lines.encode("utf-8"), "application/json")
        fault = self.state.take_fault(path)
        if fault.get("stall"):
            time.sleep(float(fault["stall"]))
        if fault.get("nothing"):
            self._record(0)
            self.close_connection = True
            return
        if "fail" in fault:
            return self._send(500, b"failing on purpose", "text/plain")
        if fault.get("html"):
            return self._send(200, b"<html><body>Welcome to the portal</body></html>", "text/html")
        file = self.state.local_file(path)
        if file is None:
            return self._send(404, b"not found", "text/plain")
        with open(file, "rb") as f:
            data = f.read()
        status, extra = 200, {"Accept-Ranges": "bytes"}
        wanted = self.headers.get("Range")
        if wanted and not fault.get("ignoreRange") and wanted.startswith("bytes="):
            start_text, _, end_text = wanted[len("bytes="):].partition("-")
            start = int(start_text or 0)
            end = int(end_text) if end_text else len(data) - 1
            if start >= len(data):
                return self._send(416, b"", "text/plain", {"Content-Range": "bytes */%d" % len(data)})
            extra["Content-Range"] = "bytes %d-%d/%d" % (start, min(end, len(data) - 1), len(data))
            data = data[start:end + 1]
            status = 206
        if fault.get("hang"):
            self._record(status)
            self.send_response(status)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data[:len(data) // 2])
            self.wfile.flush()
            time.sleep(float(fault["hang"]))
            self.close_connection = True
            return
        if fault.get("corrupt"):
            data = bytes(b ^ 0xFF for b in data)
        if "cut" in fault:
            declared = len(data)
            self._send(status, data[:int(fault["cut"])], extra=extra, declared=declared)
            self.close_connection = True
            return
        return self._send(status, data, extra=extra)


class QuietServer(ThreadingHTTPServer):
    """A client that goes away mid-answer (a killed app) is normal here, not an error to print."""

    def handle_error(self, request, client_address):
        if isinstance(sys.exc_info()[1], (ConnectionError, TimeoutError)):
            return
        super().handle_error(request, client_address)


def serve(root, host="127.0.0.1", port=0):
    """Starts the server on a thread; returns (server, state). Port 0 takes a free one."""
    state = ContentState(root)
    handler = type("BoundContentHandler", (ContentHandler,), {"state": state})
    server = QuietServer((host, port), handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, name="content", daemon=True).start()
    return server, state
