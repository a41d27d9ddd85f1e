#!/usr/bin/env python3
"""A clear-number service for development: the ending's form POST to
/getclearno.php (app, process=out_num, update=1) counts one more clear of
that app and answers the new count, the player's place, as a decimal number.

The counts live in one JSON file under the user's data folder
($XDG_DATA_HOME/hollowkey/clear-numbers.json, else
~/.local/share/hollowkey/clear-numbers.json). Form values are only ever
keys and numbers in that file: never paths, commands or queries.

    scripts/clear_number_server.py [--host 127.0.0.1] [--port 8765] [--file PATH]

Then point the game at it in the user's configuration
($XDG_CONFIG_HOME/hollowkey/config.yaml):

    clearNumber:
      url: http://127.0.0.1:8765/getclearno.php
"""

import argparse
import json
import os
import tempfile
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path
from urllib.parse import parse_qs

MAX_BODY = 4096


def default_file():
    base = os.environ.get("XDG_DATA_HOME") or str(Path.home() / ".local" / "share")
    return Path(base) / "hollowkey" / "clear-numbers.json"


class Counts:
    """Clears per app, kept in one file that is replaced whole on each change."""

    def __init__(self, path):
        self.path = Path(path)
        self.lock = threading.Lock()

    def _read(self):
        try:
            with open(self.path, encoding="utf-8") as f:
                data = json.load(f)
            return data if isinstance(data, dict) else {}
        except (FileNotFoundError, ValueError):
            return {}

    def _write(self, data):
        self.path.parent.mkdir(parents=True, exist_ok=True)
        fd, tmp = tempfile.mkstemp(dir=self.path.parent, prefix=".clear-numbers-")
        with os.fdopen(fd, "w", encoding="utf-8") as f:
            json.dump(data, f, indent=1, sort_keys=True)
            f.flush()
            os.fsync(f.fileno())
        os.replace(tmp, self.path)

    def next(self, app, count):
        with self.lock:
            data = self._read()
            n = int(data.get(app, 0))
            if count:
                n += 1
                data[app] = n
                self._write(data)
            return n


class Handler(BaseHTTPRequestHandler):
    counts = None

    def _answer(self, status, text):
        body = text.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_POST(self):
        if self.path.split("?", 1)[0] != "/getclearno.php":
            return self._answer(404, "not found")
        try:
            length = int(self.headers.get("Content-Length", "0"))
        except ValueError:
            return self._answer(400, "bad length")
        if length < 0 or length > MAX_BODY:
            return self._answer(413, "too long")
        form = parse_qs(self.rfile.read(length).decode("utf-8", "replace"))
        app = form.get("app", [""])[0]
        if not app or form.get("process", [""])[0] != "out_num":
            return self._answer(400, "bad form")
        n = self.counts.next(app, form.get("update", [""])[0] == "1")
        self._answer(200, str(n))


def main():
    p = argparse.ArgumentParser(description="Clear-number service for development.")
    p.add_argument("--host", default="127.0.0.1")
    p.add_argument("--port", type=int, default=8765)
    p.add_argument("--file", default=str(default_file()), help="where the counts are kept")
    a = p.parse_args()
    Handler.counts = Counts(a.file)
    server = ThreadingHTTPServer((a.host, a.port), Handler)
    print(f"Clear numbers on http://{a.host}:{server.server_port}/getclearno.php, counted in {a.file}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
