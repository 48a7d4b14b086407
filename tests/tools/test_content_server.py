"""The content server's files, ranges and switchable faults, as the client's downloads meet them."""

import http.client
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "devserver"))
import content_server  # noqa: E402


class ContentServerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.root = os.path.join(cls.folder.name, "root")
        os.makedirs(os.path.join(cls.root, "down"))
        with open(os.path.join(cls.root, "down", "a.uab"), "wb") as f:
            f.write(bytes(range(256)) * 200)
        with open(os.path.join(cls.root, "..", "outside.txt"), "w") as f:
            f.write("secret")
        cls.server, cls.state = content_server.serve(cls.root)
        cls.port = cls.server.server_address[1]

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()
        cls.folder.cleanup()

    def request(self, method, path, headers=None, body=None):
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=5)
        try:
            conn.request(method, path, body=body, headers=headers or {})
            response = conn.getresponse()
            data = response.read() if method != "HEAD" else b""
            return response, data
        finally:
            conn.close()

    def set_faults(self, faults):
        self.request("POST", "/__faults", body=json.dumps(faults))

    def setUp(self):
        self.set_faults({})

    def test_files_ignore_queries_and_answer_ranges(self):
        response, data = self.request("GET", "/down/a.uab?crc=1234")
        self.assertEqual(response.status, 200)
        self.assertEqual(len(data), 51200)
        response, data = self.request("GET", "/down/a.uab", {"Range": "bytes=100-199"})
        self.assertEqual(response.status, 206)
        self.assertEqual(data, bytes(range(100, 200)))
        response, _ = self.request("HEAD", "/down/a.uab")
        self.assertEqual(response.getheader("Content-Length"), "51200")

    def test_paths_cannot_leave_the_root(self):
        for path in ["/../outside.txt", "/down/../../outside.txt", "/%2e%2e/outside.txt"]:
            response, _ = self.request("GET", path)
            self.assertEqual(response.status, 404, path)

    def test_faults_by_path(self):
        self.set_faults({"/down/a.uab": {"fail": 2}})
        statuses = [self.request("GET", "/down/a.uab")[0].status for _ in range(3)]
        self.assertEqual(statuses, [500, 500, 200])
        self.set_faults({"/down/a.uab": {"html": True}})
        response, data = self.request("GET", "/down/a.uab")
        self.assertEqual(response.getheader("Content-Type"), "text/html")
        self.set_faults({"/down/a.uab": {"corrupt": True, "ignoreRange": True}})
        response, data = self.request("GET", "/down/a.uab", {"Range": "bytes=0-9"})
        self.assertEqual(response.status, 200)
        self.assertEqual(data[1], 0xFE)
        self.set_faults({"/down/a.uab": {"cut": 10}})
        with self.assertRaises(http.client.IncompleteRead):
            self.request("GET", "/down/a.uab")

    def test_counted_faults_and_clearing(self):
        self.set_faults({"/down/a.uab": {"corrupt": True, "times": 2}})
        firsts = [self.request("GET", "/down/a.uab")[1][0] for _ in range(3)]
        self.assertEqual(firsts[0], firsts[1])
        self.assertEqual(firsts[0] ^ 0xFF, firsts[2])
        self.set_faults({"/down/a.uab": {"hang": 0.2, "times": 1}})
        with self.assertRaises(http.client.IncompleteRead):
            self.request("GET", "/down/a.uab")
        self.assertEqual(self.request("GET", "/down/a.uab")[0].status, 200)
        self.set_faults({"/down/a.uab": {"fail": 5}})
        self.request("POST", "/__clear")
        self.assertEqual(self.request("GET", "/down/a.uab")[0].status, 200)
        _, log = self.request("GET", "/__log")
        self.assertEqual(sum("/down/a.uab" in line for line in log.decode().splitlines()), 1)

    def test_device_reports_and_the_log(self):
        self.request("GET", "/down/a.uab?minutes=3")
        self.request("POST", "/__device", body="cmdID=5009&imei=x")
        self.assertEqual(self.state.devices[-1]["cmdID"], ["5009"])
        _, log = self.request("GET", "/__log")
        self.assertIn("/down/a.uab", log.decode())


if __name__ == "__main__":
    unittest.main()
