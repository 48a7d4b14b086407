"""The login, order, receipt, product-list, game-log and report endpoints on loopback, standard library only.

Every request is logged; GET /__log answers the log as JSON lines ({"method", "path", "query", "form", "body",
"headers"}). POST /__answers takes {path: [answer, ...]}: the next requests to that path (without its query) get
those answers in turn, each {"status": 200, "body": "...", "stall": seconds, "close": true}; then the defaults:

  /login            {"code": 0, "account": <username or userid>} for cmdID 6001, 6003 and 6007; 6007 also gives
                    "data" {"openid", "open_name", "access_token"}; 6013 gives {"code": 0, "data": {"loginParams"}};
                    with a game server given, the answers of 6001, 6003 and 6007 list it as "servers"
                    [{"id", "name", "host", "port"}], the game servers the player may enter
  /order/@pay       the order server of the server-issued order channels: {"code": 0, "orderId": "S-<orderid>",
                    "paydata", "cpSign", "user_ip", "orderNumber", "data": {"transid"}}
  /order/zhifubao   {"sign": "<digest of the form>"}       /order/weixin  {"code": 0, "mweb_url": ...}
  /order/xima       {"sign": ..., "orderSign": ...}          /order/xima_new {"data": {"trade_no", "pay_url", "sign"}}
  /receipt          "success"        /store  "success"       /products  the product list given by --products
  /game/log         {"ret": 0} when the Authorization header is the Base64 HMAC-SHA1 of the body with --tlog-key,
                    else 401
  /report/register, /report/uproleinfo   {"result": "success"}
"""

import base64
import hashlib
import hmac
import json
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


class SdkState:
    def __init__(self, tlog_key="", products=None, game=None):
        self.tlog_key = tlog_key
        self.game = game
        self.products = products or [{"name": "gem_pack", "productid": "com.wavefall.gems60"}]
        self.answers = {}
        self.log = []
        self.lock = threading.Lock()

    def next_answer(self, path):
        with self.lock:
            queue = self.answers.get(path)
            return queue.pop(0) if queue else None


class SdkHandler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    state = None

    def log_message(self, fmt, *args):
        pass

    def _reply(self, status, body, content_type="text/plain; charset=utf-8"):
        data = body.encode("utf-8") if isinstance(body, str) else body
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def _read_body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length else b""

    def _handle(self, method):
        parts = urllib.parse.urlsplit(self.path)
        path, query = parts.path, parts.query
        body = self._read_body() if method == "POST" else b""
        if path == "/__log":
            with self.state.lock:
                lines = "\n".join(json.dumps(entry, ensure_ascii=False) for entry in self.state.log)
            return self._reply(200, lines)
        if path == "/__answers":
            with self.state.lock:
                for key, answers in json.loads(body or b"{}").items():
                    self.state.answers.setdefault(key, []).extend(answers)
            return self._reply(200, "ok")
        is_form = "x-www-form-urlencoded" in (self.headers.get("Content-Type") or "")
        form = urllib.parse.parse_qsl(body.decode("utf-8", "replace"), keep_blank_values=True) if is_form else []
        entry = {"method": method, "path": path, "query": query, "form": form,
                 "body": body.decode("utf-8", "replace"), "headers": dict(self.headers.items())}
        with self.state.lock:
            self.state.log.append(entry)
        answer = self.state.next_answer(path)
        if answer is not None:
            if answer.get("stall"):
                time.sleep(answer["stall"])
            if answer.get("close"):
                self.close_connection = True
                return
            return self._reply(answer.get("status", 200), answer.get("body", ""))
        status, text = self._default(path, query, form, body)
        self._reply(status, text)

    def _default(self, path, query, form, body):
        fields = dict(form)
        if path == "/login":
            pairs = dict(urllib.parse.parse_qsl(query, keep_blank_values=True))
            if pairs.get("cmdID") == "6013":
                return 200, json.dumps({"code": 0, "data": {"loginParams": "lp-" + pairs.get("checkID", "")}})
            account = pairs.get("username") or pairs.get("userid", "")
            reply = {"code": 0, "account": account}
            if self.state.game:
                host, port = self.state.game
                reply["servers"] = [{"id": 1, "name": "wavefall-dev", "host": host, "port": port}]
            if pairs.get("cmdID") == "6007":
                user = account or "u-" + pairs.get("checkID", "")
                reply["data"] = {"openid": user, "open_name": "player " + user, "access_token": "at-" + user}
            return 200, json.dumps(reply)
        if path == "/order/@pay":
            order = fields.get("orderid") or fields.get("cpOrderId") or ""
            return 200, json.dumps({"code": 0, "orderId": "S-" + order, "paydata": "pd-" + order,
                                    "cpSign": "cs-" + order, "user_ip": "127.0.0.1", "orderNumber": "N-" + order,
                                    "data": {"transid": "T-" + order}})
        if path == "/order/zhifubao":
            return 200, json.dumps({"sign": hashlib.sha256(json.dumps(form).encode()).hexdigest()})
        if path == "/order/weixin":
            return 200, json.dumps({"code": 0, "mweb_url": "http://pay.test/h5?order=" + fields.get("extra", "")})
        if path == "/order/xima":
            return 200, json.dumps({"sign": "s", "orderSign": "o"})
        if path == "/order/xima_new":
            return 200, json.dumps({"data": {"trade_no": "t", "pay_url": "http://pay.test/x", "sign": "s"}})
        if path in ("/receipt", "/store"):
            return 200, "success"
        if path == "/products":
            return 200, json.dumps(self.state.products, ensure_ascii=False)
        if path == "/game/log":
            digest = hmac.new(self.state.tlog_key.encode(), body, hashlib.sha1).digest()
            if self.headers.get("Authorization") != base64.b64encode(digest).decode():
                return 401, "bad signature"
            return 200, json.dumps({"ret": 0})
        if path in ("/report/register", "/report/uproleinfo"):
            return 200, json.dumps({"result": "success"})
        return 404, "no such endpoint"

    def do_GET(self):
        self._handle("GET")

    def do_POST(self):
        self._handle("POST")


def serve(tlog_key="", products=None, host="127.0.0.1", game=None):
    """Starts the server on a free port in a daemon thread; gives (server, state). `game` is the (host, port) of the
    game server the logins name."""
    state = SdkState(tlog_key, products, game)
    handler = type("BoundSdkHandler", (SdkHandler,), {"state": state})
    server = ThreadingHTTPServer((host, 0), handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, state
