"""The game server's own codec against byte strings worked out by hand, and one session over a socket."""

import json
import os
import socket
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "devserver"))
import game_server as g  # noqa: E402


def described(fields, messages=None, shared=None):
    proto = dict(fields)
    proto["__messages"] = messages or {}
    proto["__tags"] = {str(f["tag"]): name for name, f in fields.items()}
    protos = dict(shared or {})
    protos["m"] = proto
    return protos


def field(option, kind, tag):
    return {"option": option, "type": kind, "tag": tag}


class CodecTest(unittest.TestCase):
    def test_fields_encode_as_worked_out(self):
        cases = [
            ("uInt32", 300, "08ac02"), ("uint32", 1, "0a01"), ("int32", -1, "0801"),
            ("sInt32", -2147483648, "08ffffffff0f"), ("bool", True, "0a02"), ("bool", False, "0a00"),
            ("float", 1.5, "0d0000c03f"), ("string", "hé", "0a0368c3a9"),
        ]
        for kind, value, hex_bytes in cases:
            protos = described({"f": field("required", kind, 1)})
            raw = g.encode_fields(protos, protos["m"], {"f": value})
            self.assertEqual(raw.hex(), hex_bytes, kind)
            self.assertEqual(g.decode_fields(protos, protos["m"], raw), {"f": value}, kind)

    def test_repeated_and_nested(self):
        point = {"x": field("required", "sInt32", 1), "__messages": {}, "__tags": {"1": "x"}}
        protos = described({"n": field("repeated", "uInt32", 2), "s": field("repeated", "string", 1),
                            "p": field("repeated", "Point", 3)}, shared={"message Point": point})
        msg = {"n": [1, 300], "s": ["x", "y"], "p": [{"x": -1}]}
        raw = g.encode_fields(protos, protos["m"], msg)
        self.assertEqual(raw.hex(), "100201ac02" + "0a01780a0179" + "1a020801")
        self.assertEqual(g.decode_fields(protos, protos["m"], raw), msg)

    def test_message_heads(self):
        self.assertEqual(g.response(300, "x", {}).hex(), "04000005" + "04ac02" + "7b7d")
        self.assertEqual(g.push("p.q", {})[4:7].hex(), "060370")
        kind, msg_id, route, data = g.decode_message(bytes.fromhex("01ac020005") + b"{}")
        self.assertEqual((kind, msg_id, route, data), (g.REQUEST, 300, "area.info", {}))


class SessionTest(unittest.TestCase):
    def test_full_handshake_and_echo(self):
        server = g.serve()
        try:
            sock = socket.create_connection(server.server_address, timeout=5)
            hello = {"sys": {"version": "0.3.0", "type": "veskar-socket"}, "user": {"mode": "full"}}
            sock.sendall(g.package(g.HANDSHAKE, json.dumps(hello).encode()))
            head = sock.recv(4)
            body = b""
            while len(body) < int.from_bytes(head[1:], "big"):
                body += sock.recv(4096)
            reply = json.loads(body)
            self.assertEqual(reply["code"], 200)
            self.assertGreater(len(body), 100)
            sock.sendall(g.package(g.DATA, bytes.fromhex("00010974") + b"est.echo" + b'{"a":1}'))
            data = sock.recv(4096)
            self.assertEqual(data[4:], bytes.fromhex("0401") + b'{"code":0,"data":{"a":1}}')
            sock.close()
        finally:
            server.shutdown()
            server.server_close()

    def test_entry_answers_then_welcomes(self):
        server = g.serve()
        try:
            sock = socket.create_connection(server.server_address, timeout=5)
            hello = {"sys": {"version": "0.3.0", "type": "veskar-socket"}, "user": {"mode": "short"}}
            sock.sendall(g.package(g.HANDSHAKE, json.dumps(hello).encode()))
            self.assertEqual(read_package(sock), (g.HANDSHAKE, b'{"code": 200}'))
            sock.sendall(g.package(g.DATA, bytes([0x00, 0x05, 11]) + b"entry.enter" + b'{"account":"p"}'))
            answer = bytes.fromhex("0405") + b'{"code":0,"data":{"uid":1,"account":"p","server":"wavefall-dev"}}'
            self.assertEqual(read_package(sock), (g.DATA, answer))
            welcome = bytes([0x06, 9]) + b"onWelcome" + b'{"text":"welcome, p"}'
            self.assertEqual(read_package(sock), (g.DATA, welcome))
            sock.close()
        finally:
            server.shutdown()
            server.server_close()


def read_package(sock):
    def exact(n):
        data = b""
        while len(data) < n:
            chunk = sock.recv(n - len(data))
            if not chunk:
                raise ConnectionError("closed")
            data += chunk
        return data
    head = exact(4)
    return head[0], exact(int.from_bytes(head[1:], "big"))


if __name__ == "__main__":
    unittest.main()
