"""The game server's socket protocol on loopback: packages, handshake, heartbeat, messages and test routes.

Written from the protocol's description alone, so that it checks the client rather than agreeing with it.
Started alone it prints "game PORT" and serves until killed.

The one game route, "entry.enter" {"account"}, answers {"code": 0, "data": {"uid", "account", "server"}} and then
pushes "onWelcome" {"text"}; the "test." routes serve the client's tests.
"""

import json
import os
import socket
import socketserver
import struct
import sys
import threading
import time

HANDSHAKE, HANDSHAKE_ACK, HEARTBEAT, DATA, KICK = 1, 2, 3, 4, 5
REQUEST, NOTIFY, RESPONSE, PUSH = 0, 1, 2, 3

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "game_handshake.json"), encoding="utf-8") as f:
    HANDSHAKE_DATA = json.load(f)
SYS = HANDSHAKE_DATA["sys"]
VERSION = SYS["protos"]["version"]
DICT = SYS["dict"]
ROUTES = {code: route for route, code in DICT.items()}
SIMPLE = {"uInt32", "sInt32", "int32", "uInt64", "sInt64", "float", "double"}


def package(kind, body=b""):
    return bytes([kind]) + len(body).to_bytes(3, "big") + body


def varint(n):
    out = bytearray()
    n &= 0xFFFFFFFF
    while n >= 0x80:
        out.append((n & 0x7F) | 0x80)
        n >>= 7
    out.append(n)
    return bytes(out)


def zigzag(n):
    return ((n << 1) ^ (n >> 31)) & 0xFFFFFFFF


def read_varint(data, pos):
    value, shift = 0, 0
    while True:
        b = data[pos]
        pos += 1
        value |= (b & 0x7F) << shift
        shift += 7
        if b < 0x80:
            return value & 0xFFFFFFFF, pos


def wire(kind):
    return {"uInt32": 0, "sInt32": 0, "int32": 0, "double": 1, "float": 5}.get(kind, 2)


def nested(protos, proto, kind):
    if "__messages" not in proto:
        return None
    return proto["__messages"].get(kind) or protos.get("message " + kind)


def encode_value(protos, proto, kind, value):
    if kind in ("uInt32", "uint32"):
        return varint(int(value))
    if kind in ("int32", "sInt32"):
        return varint(zigzag(int(value)))
    if kind == "bool":
        return varint(zigzag(1 if value else 0))
    if kind == "float":
        return struct.pack("<f", value)
    if kind == "double":
        return struct.pack("<d", value)
    if kind == "string":
        raw = value.encode("utf-8")
        return varint(len(raw)) + raw
    sub = nested(protos, proto, kind)
    if sub is None:
        return b""
    raw = encode_fields(protos, sub, value)
    return varint(len(raw)) + raw


def encode_fields(protos, proto, msg):
    out = bytearray()
    for name, value in msg.items():
        field = proto.get(name)
        if not isinstance(field, dict) or "option" not in field:
            continue
        kind, key = field["type"], varint(field["tag"] * 8 + wire(field["type"]))
        if field["option"] == "repeated":
            if not value:
                continue
            if kind in SIMPLE:
                out += key + varint(len(value)) + b"".join(encode_value(protos, proto, kind, v) for v in value)
            else:
                for v in value:
                    out += key + encode_value(protos, proto, kind, v)
        else:
            out += key + encode_value(protos, proto, kind, value)
    return bytes(out)


def decode_value(protos, proto, kind, data, pos):
    if kind in ("uInt32", "uint32"):
        return read_varint(data, pos)
    if kind in ("int32", "sInt32"):
        n, pos = read_varint(data, pos)
        return (n >> 1) ^ -(n & 1), pos
    if kind == "string":
        n, pos = read_varint(data, pos)
        return data[pos:pos + n].decode("utf-8"), pos + n
    if kind == "float":
        return struct.unpack_from("<f", data, pos)[0], pos + 4
    if kind == "double":
        return struct.unpack_from("<d", data, pos)[0], pos + 8
    if kind == "bool":
        n, pos = read_varint(data, pos)
        return ((n >> 1) ^ -(n & 1)) > 0, pos
    sub = nested(protos, proto, kind)
    if sub is None:
        return {}, pos
    n, pos = read_varint(data, pos)
    return decode_fields(protos, sub, data[pos:pos + n]), pos + n


def decode_fields(protos, proto, data):
    msg, pos = {}, 0
    while pos < len(data):
        key, pos = read_varint(data, pos)
        name = proto["__tags"].get(str(key >> 3))
        field = proto.get(name) if name else None
        if not field:
            continue
        kind = field["type"]
        if field["option"] == "repeated":
            items = msg.setdefault(name, [])
            if kind in SIMPLE:
                count, pos = read_varint(data, pos)
                for _ in range(count):
                    v, pos = decode_value(protos, proto, kind, data, pos)
                    items.append(v)
            else:
                v, pos = decode_value(protos, proto, kind, data, pos)
                items.append(v)
        else:
            msg[name], pos = decode_value(protos, proto, kind, data, pos)
    return msg


def decode_message(body):
    flag = body[0]
    kind, coded, pos = (flag >> 1) & 7, flag & 1, 1
    msg_id = 0
    if kind == REQUEST:
        msg_id, pos = read_varint(body, pos)
    if coded:
        route, pos = ROUTES[int.from_bytes(body[pos:pos + 2], "big")], pos + 2
    else:
        n = body[pos]
        route, pos = body[pos + 1:pos + 1 + n].decode("utf-8"), pos + 1 + n
    client = SYS["protos"]["client"]
    if route in client:
        data = decode_fields(client, client[route], body[pos:])
    else:
        data = json.loads(body[pos:].decode("utf-8"))
    return kind, msg_id, route, data


def encode_body(route, data):
    server = SYS["protos"]["server"]
    if route in server:
        return encode_fields(server, server[route], data)
    return json.dumps(data, ensure_ascii=False, separators=(",", ":")).encode("utf-8")


def response(msg_id, route, data):
    return package(DATA, bytes([RESPONSE << 1]) + varint(msg_id) + encode_body(route, data))


def push(route, data):
    if route in DICT:
        head = bytes([(PUSH << 1) | 1]) + DICT[route].to_bytes(2, "big")
    else:
        raw = route.encode("utf-8")
        head = bytes([PUSH << 1, len(raw)]) + raw
    return package(DATA, head + encode_body(route, data))


class Session(socketserver.BaseRequestHandler):
    def setup(self):
        self.silent = False
        self.request.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)

    def read_exact(self, n):
        data = b""
        while len(data) < n:
            chunk = self.request.recv(n - len(data))
            if not chunk:
                raise ConnectionError("closed")
            data += chunk
        return data

    def handle(self):
        try:
            while True:
                head = self.read_exact(4)
                body = self.read_exact(int.from_bytes(head[1:4], "big"))
                if not self.on_package(head[0], body):
                    return
        except (ConnectionError, OSError):
            return

    def on_package(self, kind, body):
        if kind == HANDSHAKE:
            return self.on_handshake(json.loads(body.decode("utf-8")))
        if kind == HEARTBEAT and not self.silent:
            self.request.sendall(package(HEARTBEAT))
        if kind == DATA:
            return self.on_message(*decode_message(body))
        return True

    def on_handshake(self, hello):
        assert hello["sys"]["version"] == "0.3.0", hello
        user = hello.get("user") or {}
        mode = user.get("mode", "auto")
        reply = json.loads(json.dumps(HANDSHAKE_DATA))
        reply["sys"]["heartbeat"] = user.get("hb", 0)
        reply["user"] = {"uid": 1, "type": hello["sys"]["type"]}
        if mode == "silent":
            return True
        if mode == "refuse":
            text = json.dumps({"code": 500})
        elif mode == "short" or (mode == "auto" and user.get("vs") == VERSION):
            text = json.dumps({"code": 200})
        elif mode == "pad100":
            prefix = '{"code":200,"pad":"'
            text = prefix + "x" * (100 - len(prefix) - 2) + '"}'
        else:
            text = json.dumps(reply, ensure_ascii=False, separators=(",", ":"))
        self.request.sendall(package(HANDSHAKE, text.encode("utf-8")))
        return True

    def on_message(self, kind, msg_id, route, data):
        sock = self.request
        if route == "entry.enter":
            account = str(data.get("account", ""))
            entered = {"uid": 1, "account": account, "server": "wavefall-dev"}
            sock.sendall(response(msg_id, route, {"code": 0, "data": entered}) +
                         push("onWelcome", {"text": "welcome, " + account}))
        elif route == "test.echo":
            sock.sendall(response(msg_id, route, {"code": 0, "data": data}))
        elif route == "test.code":
            sock.sendall(response(msg_id, route, {"code": 7, "data": {"a": 1}}))
        elif route == "test.nodata":
            sock.sendall(response(msg_id, route, {"code": 0}))
        elif route == "area.info":
            area = {"x": 0.1, "hp": -5, "ok": True, "names": ["a", "b"], "pos": {"x": -1, "y": 2}, "d": 2.5}
            sock.sendall(response(msg_id, route, {"code": 0, "data": area}))
        elif route == "test.push":
            count = int(data.get("count", 1))
            out = b"".join(push(data.get("route", "onPush"), {"n": i}) for i in range(count))
            sock.sendall(out + response(msg_id, route, {"code": 0, "data": {"pushed": count}}))
        elif route == "test.area":
            sock.sendall(push("onArea", {"pos": [{"x": 1, "y": -2}, {"x": 3, "y": 4}]}))
        elif route == "test.bytewise":
            for b in response(msg_id, route, {"code": 0, "data": {"slow": "yes"}}):
                sock.sendall(bytes([b]))
                time.sleep(0.002)
        elif route == "test.raw":
            sock.sendall(bytes.fromhex(data["hex"]))
        elif route == "test.kick":
            sock.sendall(package(KICK))
        elif route == "test.close":
            sock.shutdown(socket.SHUT_RDWR)
            sock.close()
            return False
        elif route == "test.silence":
            self.silent = True
        elif kind == NOTIFY:
            sock.sendall(push("notified", {"route": route, "data": data}))
        return True


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def serve(port=0):
    server = Server(("127.0.0.1", port), Session)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


if __name__ == "__main__":
    srv = serve(int(sys.argv[1]) if len(sys.argv) > 1 else 0)
    print("game", srv.server_address[1], flush=True)
    threading.Event().wait()
