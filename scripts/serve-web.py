#!/usr/bin/env python3
"""Serves the web build's site folder on the loopback address, with the caching a static server
should give it:

  index.html (and the folder's own address), sw.js, manifest.webmanifest
      Cache-Control: no-cache      (asked again each time, so a new build is seen at once)
  any file asked for with ?v=VERSION (the page names app.js, slotwise.js, .wasm and .data so)
      Cache-Control: public, max-age=31536000, immutable
  everything else (icons, screenshots, licences)
      Cache-Control: public, max-age=86400

and .wasm as application/wasm, so that the browser compiles the code while it downloads.

  serve-web.py SITE [PORT]
"""
import functools
import http.server
import sys
import urllib.parse

LONG = "public, max-age=31536000, immutable"
DAY = "public, max-age=86400"
ASKED_EACH_TIME = {"", "index.html", "sw.js", "manifest.webmanifest"}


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

    def end_headers(self):
        self.send_header("Cache-Control", cache_control(self.path))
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
