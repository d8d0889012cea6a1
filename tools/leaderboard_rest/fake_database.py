#!/usr/bin/env python3
"""A hosted realtime JSON-tree database on this machine, speaking the REST subset the game uses,
to try the networked leaderboard by hand:

    tools/leaderboard_rest/fake_database.py [--port 8765] [--players 100] [--month 12 --year 2025]
    build/release/app/quirra-jigsaw --database-url http://127.0.0.1:8765 --time-service ...

GET <path>.json[?orderBy="<child>"&limitToLast=N] answers the subtree (ordered children, the
last N); PUT <path>.json stores one player record of the shape the shipped access rules allow
(anything else: 401 Permission denied). The tree lives in memory; every request is printed."""
import argparse
import json
import random
import re
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

BOARD = re.compile(r"all_time|monthly_([1-9]|1[0-2])_[0-9]{4}")
PLAYER = re.compile(r"[0-9a-f]{32}")
tree = {}


def keys_of(path):
    return [urllib.parse.unquote(k) for k in path.strip("/").split("/") if k]


def find(keys):
    node = tree
    for key in keys:
        if not isinstance(node, dict) or key not in node:
            return None
        node = node[key]
    return node


def allowed(keys, value):
    if len(keys) != 3 or keys[0] != "leaderboard_v2" or not BOARD.fullmatch(keys[1]) or not PLAYER.fullmatch(keys[2]):
        return False
    if not isinstance(value, dict) or set(value) != {"score", "data"}:
        return False
    score, data = value["score"], value["data"]
    if not isinstance(score, int) or isinstance(score, bool) or not 0 <= score <= 100_000_000:
        return False
    if not isinstance(data, dict) or set(data) != {"username", "type"}:
        return False
    name, kind = data["username"], data["type"]
    return isinstance(name, str) and 1 <= len(name) <= 50 and kind in (0, 1, 2) and not isinstance(kind, bool)


def rank(value):
    if value is None:
        return (0, 0, "")
    if isinstance(value, bool):
        return (2 if value else 1, 0, "")
    if isinstance(value, (int, float)):
        return (3, value, "")
    if isinstance(value, str):
        return (4, 0, value)
    return (5, 0, "")


class Handler(BaseHTTPRequestHandler):
    def answer(self, status, body):
        data = json.dumps(body).encode()
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def parse(self):
        url = urllib.parse.urlsplit(self.path)
        if not url.path.endswith(".json"):
            return None, None
        return keys_of(url.path[: -len(".json")]), dict(urllib.parse.parse_qsl(url.query))

    def do_GET(self):
        keys, query = self.parse()
        if keys is None:
            return self.answer(404, {"error": "404 Not Found"})
        node = find(keys)
        if "orderBy" not in query:
            return self.answer(200, node)
        child = json.loads(query["orderBy"])
        if not isinstance(node, dict):
            return self.answer(200, {})
        order = sorted(node, key=lambda k: (rank(node[k].get(child) if isinstance(node[k], dict) else None), k))
        limit = int(query.get("limitToLast", len(order)))
        self.answer(200, {k: node[k] for k in order[max(0, len(order) - limit):]})

    def do_PUT(self):
        keys, _ = self.parse()
        try:
            value = json.loads(self.rfile.read(int(self.headers.get("Content-Length", 0))))
        except ValueError:
            return self.answer(400, {"error": "Invalid data; couldn't parse JSON object."})
        if keys is None or not allowed(keys, value):
            return self.answer(401, {"error": "Permission denied"})
        node = tree
        for key in keys[:-1]:
            node = node.setdefault(key, {})
        node[keys[-1]] = value
        self.answer(200, value)

    def log_message(self, format, *args):
        print(self.command, urllib.parse.urlsplit(self.path).path, args[1] if len(args) > 1 else "", flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--port", type=int, default=8765)
    parser.add_argument("--players", type=int, default=100)
    parser.add_argument("--month", type=int, default=12)
    parser.add_argument("--year", type=int, default=2025)
    options = parser.parse_args()
    names = ["Linh", "Amélie", "Jonas", "Lucía", "Minh Anh", "Noah", "Chloé", "Felix", "Mateo", "Hana"]
    shuffle = random.Random(21)
    for board, top in (("all_time", 900), (f"monthly_{options.month}_{options.year}", 60)):
        tree.setdefault("leaderboard_v2", {})[board] = {
            f"{shuffle.getrandbits(128):032x}": {
                "score": shuffle.randint(1, top),
                "data": {"username": f"{shuffle.choice(names)} {shuffle.randint(10, 99)}", "type": i % 3},
            }
            for i in range(options.players)
        }
    print(f"fake hosted database on http://127.0.0.1:{options.port}", flush=True)
    ThreadingHTTPServer(("127.0.0.1", options.port), Handler).serve_forever()


if __name__ == "__main__":
    main()
