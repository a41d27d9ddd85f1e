#!/usr/bin/python3
"""Serves the built site on this machine for trying it in a browser.

    web/serve.py SITE_DIR [--port N] [--lan]

On one port (8780 unless --port says; 0 takes a free one), so that the
browser keeps the site's saves, installed app and offline copy from one
run to the next. --lan listens on the local network too and prints the
address a phone can open there, with a QR code of it.

The build's .br and .gz files beside each file are sent in its place to a
browser that accepts them (with Content-Encoding and Vary). Any static web
server will do as well; docs/web.md says what a deployment needs.
"""
import argparse
import email.utils
import fcntl
import functools
import http.server
import os
import shutil
import socket
import struct
import subprocess
import sys
import urllib.parse

DEFAULT_PORT = 8780

# The encodings the build writes beside each file, the better first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The content codings an Accept-Encoding header accepts (q > 0)."""
    codings = set()
    refused = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        name = name.strip().lower()
        q = 1.0
        for p in params.split(";"):
            key, _, value = p.strip().partition("=")
            if key.strip().lower() == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        (codings if q > 0 else refused).add(name)
    if "*" in codings:
        codings |= {c for c, _ in ENCODINGS} - refused
    return codings


class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"  # one connection for the page's files
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".data": "application/octet-stream", ".js": "text/javascript"}

    def end_headers(self):
        # A build replaces every file; the service worker does the caching.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass

    def send_head(self):
        """The file asked for (index.html for a folder), in the best encoding
        the browser accepts that the build wrote; never a folder's listing."""
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            parts = urllib.parse.urlsplit(self.path)
            if not parts.path.endswith("/"):
                self.send_response(301)
                self.send_header("Location", urllib.parse.urlunsplit(parts._replace(path=parts.path + "/")))
                self.send_header("Content-Length", "0")
                self.end_headers()
                return None
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):  # also a file's name with a slash after it
            self.send_error(404, "File not found")
            return None
        variants = [(c, path + s) for c, s in ENCODINGS if os.path.isfile(path + s)]
        wanted = accepted(self.headers.get("Accept-Encoding"))
        coding, sent = next(((c, p) for c, p in variants if c in wanted), (None, path))
        try:
            f = open(sent, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        try:
            st = os.fstat(f.fileno())
            modified = int(os.stat(path).st_mtime)
            since = self.headers.get("If-Modified-Since")
            if since and "If-None-Match" not in self.headers:
                try:
                    if modified <= email.utils.parsedate_to_datetime(since).timestamp():
                        self.send_response(304)
                        if variants:
                            self.send_header("Vary", "Accept-Encoding")
                        self.end_headers()
                        f.close()
                        return None
                except (TypeError, ValueError, OverflowError, IndexError):
                    pass
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            if coding:
                self.send_header("Content-Encoding", coding)
            if variants:
                # Caches keep one answer per encoding asked for.
                self.send_header("Vary", "Accept-Encoding")
            self.send_header("Content-Length", str(st.st_size))
            self.send_header("Last-Modified", self.date_time_string(modified))
            self.end_headers()
            return f
        except Exception:
            f.close()
            raise


def lan_addresses():
    """This machine's IPv4 addresses on its networks, the one of the
    default route first."""
    found = []
    # The source address of the default route (a UDP connect sends nothing).
    try:
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
            s.connect(("192.0.2.1", 9))
            found.append(s.getsockname()[0])
    except OSError:
        pass
    SIOCGIFADDR = 0x8915
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        for _, name in socket.if_nameindex():
            try:
                packed = fcntl.ioctl(s.fileno(), SIOCGIFADDR, struct.pack("256s", name.encode()[:15]))
            except OSError:
                continue
            address = socket.inet_ntoa(packed[20:24])
            if not address.startswith("127.") and address not in found:
                found.append(address)
    return [a for a in found if not a.startswith("127.")]


def qr_code(text):
    """The text as a QR code for the terminal, or None without qrencode."""
    if not shutil.which("qrencode"):
        return None
    kind = "ANSIUTF8" if sys.stdout.isatty() else "UTF8"
    try:
        return subprocess.run(["qrencode", "-t", kind, "-m", "2", text], check=True, capture_output=True,
                              text=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return None


def parse(argv):
    parser = argparse.ArgumentParser(prog="./play --web", description="Serves the web version on this machine.")
    parser.add_argument("site", nargs="?", help=argparse.SUPPRESS)
    parser.add_argument("--port", type=int, default=DEFAULT_PORT,
                        help=f"the port to listen on (default {DEFAULT_PORT}; 0: a free one)")
    parser.add_argument("--lan", action="store_true",
                        help="listen on the local network too, printing the address and a QR code for a phone")
    parser.add_argument("--check", action="store_true", help=argparse.SUPPRESS)  # the options only
    a = parser.parse_args(argv)
    if not 0 <= a.port <= 65535:
        parser.error(f"--port {a.port}: a port is 0 to 65535")
    if not a.check and not a.site:
        parser.error("the site's folder is missing")
    return a


def main():
    a = parse(sys.argv[1:])
    if a.check:
        return 0
    host = "0.0.0.0" if a.lan else "127.0.0.1"
    try:
        server = http.server.ThreadingHTTPServer((host, a.port), functools.partial(Handler, directory=a.site))
    except OSError as e:
        print(f"./play --web: port {a.port} cannot be listened on ({e.strerror}); is ./play --web running "
              f"already? Another port: ./play --web --port N", file=sys.stderr)
        return 2
    port = server.server_address[1]
    print(f"http://127.0.0.1:{port}/", flush=True)
    if a.lan:
        addresses = lan_addresses()
        if not addresses:
            print("No network address found: this machine seems to be on no network.", flush=True)
        for address in addresses:
            print(f"On the local network: http://{address}:{port}/", flush=True)
        if addresses:
            code = qr_code(f"http://{addresses[0]}:{port}/")
            print(code if code else "(qrencode draws a QR code of it here when it is installed)", flush=True)
            print("A phone plays the game at that address, but installing it and playing offline need "
                  "HTTPS outside localhost (browsers allow service workers only there): see docs/web.md.",
                  flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
