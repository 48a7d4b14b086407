"""Starts the development servers on free loopback ports and writes their addresses as JSON.

    python3 tools/devserver/devserver.py --content ROOT --ports FILE

It runs until it is stopped (SIGTERM or Ctrl-C).
"""

import argparse
import json
import os
import signal
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_server  # noqa: E402
import game_server  # noqa: E402
import sdk_server  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", required=True, help="the folder served as the content server")
    parser.add_argument("--ports", required=True, help="where to write the servers' addresses")
    parser.add_argument("--tlog-key", default="", help="the game-log signing key the log endpoint checks")
    args = parser.parse_args()
    if not os.path.isdir(args.content):
        parser.error("--content: no such folder: " + args.content)
    server, _ = content_server.serve(args.content)
    host, port = server.server_address
    game = game_server.serve()
    game_host, game_port = game.server_address
    sdk, _ = sdk_server.serve(args.tlog_key, game=(game_host, game_port))
    sdk_url = "http://%s:%d" % sdk.server_address
    with open(args.ports + ".tmp", "w") as f:
        json.dump({"content": "http://%s:%d/" % (host, port), "game": {"host": game_host, "port": game_port},
                   "sdk": sdk_url}, f)
    os.replace(args.ports + ".tmp", args.ports)
    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    try:
        stop.wait()
    except KeyboardInterrupt:
        pass
    server.shutdown()
    game.shutdown()
    sdk.shutdown()


if __name__ == "__main__":
    main()
