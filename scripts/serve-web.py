#!/usr/bin/env python3
"""Serves the web build's site folder on the loopback address, with the caching a static server
should give it:

  index.html (and the folder's own address), sw.js, manifest.webmanifest
      Cache-Control: no-cache      (asked again each time, so a new build is seen at once)
  any file asked for with ?v=VERSION (the page names app.js, slotwise.js, .wasm and .data so)
      Cache-Control: public, max-age=31536000, immutable
  everything else (icons, screenshots, licences)
      Cache-Control: public, max-age=86400

and .wasm as application/wasm, so that the browser compiles the code while it downloads. Where
the build wrote a compressed copy beside a file (NAME.br, NAME.gz) and the browser accepts that
coding, the copy is sent as it is, with Content-Encoding.

  serve-web.py SITE [PORT]
"""
import email.utils
import functools
import http.server
import os
import sys
import urllib.parse

LONG = "public, max-age=31536000, immutable"
DAY = "public, max-age=86400"
ASKED_EACH_TIME = {"", "index.html", "sw.js", "manifest.webmanifest"}
# The codings of the compressed copies, the best first.
CODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted_codings(header):
    """The content codings an Accept-Encoding value accepts (a q of 0 refuses one)."""
    codings = set()
    for part in (header or "").split(","):
        fields = [f.strip() for f in part.split(";")]
        if not fields[0]:
            continue
        q = 1.0
        for field in fields[1:]:
            if field.startswith("q="):
                try:
                    q = float(field[2:])
                except ValueError:
                    q = 0.0
        if q > 0:
            codings.add(fields[0].lower())
    return codings


def cache_control(path):
    """The Cache-Control value for a request path (with its query)."""
    url = urllib.parse.urlsplit(path)
    name = url.path.lstrip("/")
    if name in ASKED_EACH_TIME or name.endswith("/"):
        return "no-cache"
    if "v" in urllib.parse.parse_qs(url.query):
        return LONG
    return DAY


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
    }

    def send_head(self):
        """A file's compressed copy where the browser accepts its coding, else the file."""
        path = self.translate_path(self.path)
        if os.path.isfile(path):
            accepted = accepted_codings(self.headers.get("Accept-Encoding"))
            for coding, suffix in CODINGS:
                if coding in accepted and os.path.isfile(path + suffix):
                    return self.send_copy(path, path + suffix, coding)
        return super().send_head()

    def send_copy(self, path, copy, coding):
        try:
            f = open(copy, "rb")
        except OSError:
            return super().send_head()
        stat = os.fstat(f.fileno())
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", coding)
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.end_headers()
        return f

    def end_headers(self):
        self.send_header("Cache-Control", cache_control(self.path))
        self.send_header("Vary", "Accept-Encoding")
        super().end_headers()


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    site = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 8080
    handler = functools.partial(Handler, directory=site)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"Serving {site} at http://127.0.0.1:{port}/ (Ctrl-C stops)", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
