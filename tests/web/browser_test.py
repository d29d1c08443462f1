#!/usr/bin/env python3
"""The web build played in a real browser: Debian's headless Chromium, driven over its DevTools
protocol, in a phone's viewport (412x915 CSS pixels) with touch input.

It serves the site folder on a loopback address, taps through the game with touch events, reads
the game's state dump through the page, reloads the page to find the stored progress and coins
kept, checks the offline start through the service worker, and saves screenshots in --out.
It prints the bytes of the first load and the time to the first drawn frame.

  browser_test.py --site build-web/site --out build-web/browser-test
"""
import argparse
import asyncio
import base64
import functools
import gzip
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websockets

PHONE = {"width": 412, "height": 915}
E2E_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e")
# Scripts of tests/e2e that start from a fresh install with the shipped levels.
FRESH_INSTALL_SCRIPTS = ("fresh_install.txt", "solve_shipped_level.txt")
START_TIMEOUT = 60.0
STEP_TIMEOUT = 20.0


class Failure(Exception):
    pass


# ---- The static server: the site folder on a loopback port, counting the bytes it sends.

class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
    }

    def log_message(self, fmt, *args):
        pass

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def do_GET(self):
        server = self.server
        if server.offline:
            self.send_error(503, "offline")
            return
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if os.path.isfile(path):
            with server.lock:
                server.sent.append((self.path, os.path.getsize(path)))
        super().do_GET()


def start_server(site):
    handler = functools.partial(SiteHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.offline = False
    server.lock = threading.Lock()
    server.sent = []
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    return server


# ---- The browser and a small DevTools protocol client.

def start_chromium(profile):
    binary = shutil.which("chromium") or "/usr/bin/chromium"
    args = [binary, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--user-data-dir=" + profile, "--remote-debugging-port=0",
            "--remote-allow-origins=*", "about:blank"]
    # Chromium refuses to run as root with its sandbox on.
    if os.geteuid() == 0:
        args.insert(1, "--no-sandbox")
    proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    deadline = time.monotonic() + START_TIMEOUT
    port_file = os.path.join(profile, "DevToolsActivePort")
    while time.monotonic() < deadline:
        if proc.poll() is not None:
            raise Failure("chromium exited: " + proc.stderr.read()[-2000:])
        if os.path.exists(port_file):
            lines = open(port_file).read().split()
            if len(lines) >= 2:
                return proc, int(lines[0])
        time.sleep(0.05)
    proc.kill()
    raise Failure("chromium did not open its DevTools port")


class Page:
    """One page target: commands by id, events to waiting futures, console lines kept."""

    def __init__(self, ws):
        self.ws = ws
        self.next_id = 0
        self.pending = {}
        self.console = []
        self.errors = []
        self.reader = asyncio.ensure_future(self._read())

    async def _read(self):
        async for message in self.ws:
            data = json.loads(message)
            if "id" in data:
                future = self.pending.pop(data["id"], None)
                if future is not None and not future.done():
                    future.set_result(data)
            elif data.get("method") == "Runtime.consoleAPICalled":
                params = data["params"]
                text = " ".join(str(a.get("value", a.get("description", "")))
                                for a in params.get("args", []))
                self.console.append(params.get("type", "log") + ": " + text)
            elif data.get("method") == "Runtime.exceptionThrown":
                details = data["params"]["exceptionDetails"]
                exc = details.get("exception", {})
                self.errors.append(exc.get("description") or details.get("text", "exception"))

    async def send(self, method, **params):
        self.next_id += 1
        future = asyncio.get_event_loop().create_future()
        self.pending[self.next_id] = future
        await self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        reply = await asyncio.wait_for(future, STEP_TIMEOUT)
        if "error" in reply:
            raise Failure(f"{method}: {reply['error']}")
        return reply.get("result", {})

    async def eval(self, expression, timeout=STEP_TIMEOUT):
        result = await self.send("Runtime.evaluate", expression=expression, awaitPromise=True,
                                 returnByValue=True, timeout=int(timeout * 1000))
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise Failure(f"{expression}: " +
                          details.get("exception", {}).get("description", details.get("text")))
        return result["result"].get("value")

    async def wait_for(self, expression, timeout=STEP_TIMEOUT, what=None):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if await self.eval(expression):
                return
            await asyncio.sleep(0.05)
        raise Failure("timed out waiting for " + (what or expression))

    async def touch(self, x, y):
        """One tap of one finger at CSS pixel (x, y), held for a few frames."""
        point = [{"x": x, "y": y, "radiusX": 4, "radiusY": 4, "force": 1, "id": 1}]
        await self.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        await asyncio.sleep(0.08)
        await self.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        await asyncio.sleep(0.08)

    async def dump(self):
        return await self.eval("slotwise.stateDump()")

    async def shot(self, path):
        result = await self.send("Page.captureScreenshot", format="png")
        with open(path, "wb") as f:
            f.write(base64.b64decode(result["data"]))


async def open_page(port):
    targets = json.loads(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list").read())
    target = next(t for t in targets if t["type"] == "page")
    ws = await websockets.connect(target["webSocketDebuggerUrl"], max_size=None)
    page = Page(ws)
    await page.send("Runtime.enable")
    await page.send("Page.enable")
    await page.send("Emulation.setDeviceMetricsOverride", width=PHONE["width"],
                    height=PHONE["height"], deviceScaleFactor=1, mobile=True)
    await page.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    return page


# ---- The game, step by step.

def expect(condition, message):
    if not condition:
        raise Failure(message)


async def load(page, url):
    await page.send("Page.navigate", url=url)
    await page.wait_for("window.slotwise && slotwise.firstFrameMs !== null", START_TIMEOUT,
                        "the first drawn frame")
    return await page.eval("slotwise.firstFrameMs")


def to_css(dump, x, y):
    """Screen pixels of the game (top-left origin) to the page's CSS pixels."""
    return (x * PHONE["width"] / dump["screen"]["width"],
            y * PHONE["height"] / dump["screen"]["height"])


async def text_rect(page, text):
    return await page.eval(f"slotwise.textRect({json.dumps(text)})")


async def place_one_answer(page, shots):
    """Select a slot by touching one of its cells, then touch its answer in the panel."""
    dump = await page.dump()
    game = dump["game"]
    expect(game and game["slots"], "the game screen shows no slots")
    await page.wait_for("slotwise.stateDump().game.touchAllowed", what="the board to take taps")
    for index, slot in enumerate(game["slots"]):
        if slot["placed"]:
            continue
        # A cell no other slot crosses selects this slot at once.
        crossing = {tuple(c) for i, s in enumerate(game["slots"]) if i != index
                    for c in s["cells"]}
        own = [c for c in slot["cells"] if tuple(c) not in crossing]
        if not own:
            continue
        row, col = own[0]
        x, y = game["cellCentres"][row][col]  # origin bottom-left
        await page.touch(*to_css(dump, x, dump["screen"]["height"] - y))
        await page.wait_for(f"slotwise.stateDump().game.selectedSlot === {index}",
                            what=f"slot {index} to be selected")
        rect = await text_rect(page, slot["answer"])
        if rect is None or rect["x"] < 0 or rect["x"] + rect["width"] > dump["screen"]["width"]:
            continue  # its answer is scrolled out of view; try another slot
        await page.shot(os.path.join(shots, "03-slot-selected.png"))
        cx, cy = to_css(dump, rect["x"] + rect["width"] / 2, rect["y"] + rect["height"] / 2)
        await page.touch(cx, cy)
        await page.wait_for(
            f"slotwise.stateDump().game.slots[{index}].placed === {json.dumps(slot['answer'])}",
            what=f"the answer {slot['answer']} in slot {index}")
        return index, slot["answer"]
    raise Failure("no slot could be selected with its answer in view")


async def run(args):
    os.makedirs(args.out, exist_ok=True)
    server = start_server(args.site)
    base = f"http://127.0.0.1:{server.server_address[1]}/"
    profile = tempfile.mkdtemp(prefix="slotwise-chromium-")
    proc = None
    page = None
    try:
        proc, port = start_chromium(profile)
        page = await open_page(port)

        # First visit: an empty browser profile, so a fresh install.
        first_frame = await load(page, base)
        with server.lock:
            first_load = list(server.sent)
        dump = await page.dump()
        canvas = await page.eval(
            "({w: canvas.width, h: canvas.height, cw: canvas.getBoundingClientRect().width,"
            " ch: canvas.getBoundingClientRect().height})")
        expect(dump["screen"]["width"] == PHONE["width"] and
               dump["screen"]["height"] == PHONE["height"],
               f"the game's screen is {dump['screen']}, not the phone's viewport")
        expect(canvas["w"] == PHONE["width"] and canvas["h"] == PHONE["height"] and
               abs(canvas["cw"] - PHONE["width"]) < 1 and abs(canvas["ch"] - PHONE["height"]) < 1,
               f"the canvas {canvas} does not fill the viewport")
        expect(dump["screen"]["dpi"] == 160, f"the density is {dump['screen']['dpi']}, not 160")
        await page.shot(os.path.join(args.out, "01-title.png"))

        # The title screen, then the pack list, then the first pack's level, by touch.
        expect(dump["scene"] == "StartScene", f"the game opened on {dump['scene']}")
        audio = "(Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : null)"
        expect(await page.eval(audio) == "suspended",
               "the page's audio should wait for the first tap, but is " +
               str(await page.eval(audio)))
        await tap_object(page, "btnPlay")
        await wait_scene(page, "LevelScene")
        await page.wait_for(audio + " === 'running'", what="the audio to start at the first tap")
        await page.shot(os.path.join(args.out, "02-pack-list.png"))
        await tap_object(page, "btnPack0")
        await wait_scene(page, "GameScene")

        await place_one_answer(page, args.out)
        await page.shot(os.path.join(args.out, "04-answer-placed.png"))

        # The rest of the level through the page's script runner; the solved level is stored.
        before = (await page.dump())["settings"]
        status = await page.eval("slotwise.runScript('solve\\nwait 2.5\\n')", timeout=120)
        expect(status == 0, f"the page's script runner failed ({status})")
        after = (await page.dump())["settings"]
        coins_before = before.get("TOTAL_COIN", 0)
        expect(after.get("TOTAL_COIN", 0) > coins_before,
               f"no coins for the solved level: {before} -> {after}")
        # The test network's interstitial covers the dialog; its close button comes after a
        # countdown of real time.
        if "adOverlay" in (await page.dump())["layers"]:
            await page.shot(os.path.join(args.out, "05-interstitial.png"))
            await page.wait_for("slotwise.objectRect('adClose') !== null", what="the ad's close")
            await tap_object(page, "adClose")
            await page.wait_for("!slotwise.stateDump().layers.includes('adOverlay')",
                                what="the ad to close")
        await page.shot(os.path.join(args.out, "06-level-complete.png"))

        # The dialog's rate button opens the store page in a new tab (the page's window.open,
        # caught here so that nothing leaves this machine).
        await page.eval("window.open = (url, target) => { window.openedByGame = [url, target]; }")
        await tap_object(page, "btnRate")
        await page.wait_for("window.openedByGame !== undefined", what="the rate button's tab")
        opened = await page.eval("window.openedByGame")
        expect(opened[1] == "_blank" and opened[0] in (await page.dump())["openedUrls"],
               f"the rate button opened {opened}")
        await page.eval("slotwise.prefsStored()")

        # A new visit of the same profile finds the progress and the coins.
        await load(page, base)
        kept = (await page.dump())["settings"]
        await tap_object(page, "btnPlay")
        await wait_scene(page, "LevelScene")
        for key in ("TOTAL_COIN", "CURRENT_PACK", "PACK_0_LEVEL"):
            expect(kept.get(key) == after.get(key),
                   f"{key} was {after.get(key)} before the reload and {kept.get(key)} after")
        await page.shot(os.path.join(args.out, "07-after-reload.png"))

        # Offline: the service worker starts the game with the server refusing everything.
        await page.wait_for("navigator.serviceWorker.controller !== null", START_TIMEOUT,
                            "the service worker to take over the page")
        server.offline = True
        await load(page, base)
        offline = (await page.dump())["settings"]
        expect(offline.get("TOTAL_COIN") == after.get("TOTAL_COIN"),
               "the offline start lost the coins")
        server.offline = False

        # A phone's real density: the canvas has the device's pixels, so text is sharp, and
        # the game knows the density.
        ratio = 2.625
        await page.send("Emulation.setDeviceMetricsOverride", width=PHONE["width"],
                        height=PHONE["height"], deviceScaleFactor=ratio, mobile=True)
        await load(page, base)
        dense = await page.dump()
        canvas = await page.eval(
            "({w: canvas.width, h: canvas.height, cw: canvas.getBoundingClientRect().width})")
        want = (round(PHONE["width"] * ratio), round(PHONE["height"] * ratio))
        expect(abs(dense["screen"]["dpi"] - 160 * ratio) < 0.01,
               f"the density at {ratio}x is {dense['screen']['dpi']} dots per inch")
        expect((dense["screen"]["width"], dense["screen"]["height"]) == want and
               (canvas["w"], canvas["h"]) == want and abs(canvas["cw"] - PHONE["width"]) < 1,
               f"at {ratio} device pixels per CSS pixel: screen {dense['screen']}, canvas {canvas}")
        await page.shot(os.path.join(args.out, "08-title-at-2.625x.png"))

        # The end-to-end scripts of a fresh install run in the page as they do headless.
        await page.send("Emulation.setDeviceMetricsOverride", width=PHONE["width"],
                        height=PHONE["height"], deviceScaleFactor=1, mobile=True)
        for script in FRESH_INSTALL_SCRIPTS:
            await page.send("Storage.clearDataForOrigin", origin=base.rstrip("/"),
                            storageTypes="all")
            await load(page, base)
            text = open(os.path.join(E2E_DIR, script), encoding="utf-8").read()
            status = await page.eval(f"slotwise.runScript({json.dumps(text)})", timeout=120)
            expect(status == 0, f"the script {script} failed in the page ({status})")

        expect(not page.errors, "the page threw: " + "; ".join(page.errors))
        if args.verbose:
            print("--- page console ---")
            print("\n".join(page.console))
        report(args.site, first_load, first_frame)
        print("1 passed, 0 failed")
        return 0
    except Failure as failure:
        print("FAILED:", failure)
        if page is not None:
            print("--- page console ---")
            print("\n".join(page.console[-60:]))
            if page.errors:
                print("--- page errors ---")
                print("\n".join(page.errors))
            try:
                await page.shot(os.path.join(args.out, "failure.png"))
            except Exception:  # the page may be gone
                pass
        print("0 passed, 1 failed")
        return 1
    finally:
        if page is not None:
            page.reader.cancel()
            await page.ws.close()
        if proc is not None:
            proc.terminate()
            try:
                proc.wait(10)
            except subprocess.TimeoutExpired:
                proc.kill()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


async def tap_object(page, name):
    """Touches the middle of a shown object of the game, as a finger would."""
    dump = await page.dump()
    box = await page.eval(f"slotwise.objectRect({json.dumps(name)})")
    expect(box is not None, f"no shown {name} on the {dump['scene']} screen")
    await page.touch(*to_css(dump, box["x"] + box["width"] / 2, box["y"] + box["height"] / 2))


async def wait_scene(page, scene):
    await page.wait_for(f"slotwise.stateDump().scene === {json.dumps(scene)}",
                        what=f"the {scene} screen")


def report(site, first_load, first_frame):
    """The figures of the first visit: each file once (the service worker asks for them again
    to keep them), raw and as gzip -9 would send them."""
    raw = 0
    packed = 0
    seen = set()
    for path, size in first_load:
        name = path.split("?")[0].lstrip("/") or "index.html"
        if name in seen:
            continue
        seen.add(name)
        file = os.path.join(site, name)
        raw += size
        with open(file, "rb") as f:
            packed += len(gzip.compress(f.read(), 9))
    print(f"first load: {len(seen)} files, {raw} bytes raw, {packed} bytes gzipped")
    print(f"first drawn frame: {first_frame:.0f} ms after navigation")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--verbose", action="store_true", help="print the page's console")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        print(f"no site in {args.site}")
        return 2
    return asyncio.get_event_loop().run_until_complete(run(args))


if __name__ == "__main__":
    sys.exit(main())
