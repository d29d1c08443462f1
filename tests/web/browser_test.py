#!/usr/bin/env python3
"""The web build played in a real browser: Debian's headless Chromium, driven over its DevTools
protocol, in a phone's viewport (412x915 CSS pixels) with touch input.

It serves the site folder on a loopback address with the caching scripts/serve-web.py gives,
taps through the game with touch events, reads the game's state dump through the page, reloads
the page to find the stored progress and coins kept, checks the offline start through the
service worker, and saves screenshots in --out. Then, as a phone user would: the page at four
phone and tablet sizes and densities, a tablet's level in progress turned to landscape and back
(its state kept, laid out as a fresh start at each size), a phone's level in progress turned on
its side (a notice to turn it upright over the level, which stands still as it was) and
upright again, desktop windows wide and short (the centred column, no notice), a notch and a
gesture bar (emulated safe area insets), the system's back through the page's history, the
page hidden and shown, the install offer, and a new build waiting behind its notice. It prints
the bytes of the first load and the times to the first drawn frame.
In the stored progress: a stored settings file or value that cannot be read is set aside, a
full storage quota is survived, and a second tab does not play on the same progress.

  browser_test.py --site build-web/site --out build-web/browser-test [--screenshots DIR]
"""
import argparse
import asyncio
import base64
import functools
import gzip
import http.server
import json
import os
import runpy
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import types
import urllib.parse
import urllib.request

import websockets

PHONE = {"width": 412, "height": 915}
TABLET = {"width": 768, "height": 1024}
# The pack of level files, which the page fetches after its first frame.
LEVELS_PACK = "levels.data"
E2E_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e")
SCRIPTS_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts")
# The sizes a phone user brings: CSS pixels and device pixels per CSS pixel.
VIEWPORTS = ((360, 640, 1.0), (412, 915, 2.625), (390, 844, 3.0), (768, 1024, 1.0))
# A notch above and a gesture bar below, in CSS pixels.
INSETS = {"top": 47, "bottom": 34, "left": 0, "right": 0}


def load_serve_web():
    """The site server's script (its file name is no module name), as a namespace."""
    names = runpy.run_path(os.path.join(SCRIPTS_DIR, "serve-web.py"), run_name="serve_web")
    return types.SimpleNamespace(**names)


SERVE_WEB = load_serve_web()
# Scripts of tests/e2e that start from a fresh install with the shipped levels.
FRESH_INSTALL_SCRIPTS = ("fresh_install.txt", "solve_shipped_level.txt")
START_TIMEOUT = 60.0
# Long enough for a screen's entrance to come to rest before a picture of it.
SETTLE_SECONDS = 0.8
STEP_TIMEOUT = 20.0


class Failure(Exception):
    pass


# ---- The static server: the site folder on a loopback port, counting the bytes it sends.

class SiteHandler(SERVE_WEB.Handler):
    def log_message(self, fmt, *args):
        pass

    def do_GET(self):
        server = self.server
        if server.offline:
            self.send_error(503, "offline")
            return
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if server.next_build and os.path.basename(path) == "sw.js":
            # A new build on the server: its service worker has another version.
            body = open(path, "rb").read().replace(b"const VERSION = '",
                                                   b"const VERSION = 'next-")
            self.send_response(200)
            self.send_header("Content-Type", "text/javascript")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        if os.path.basename(path) == LEVELS_PACK:
            server.hold_levels.wait(START_TIMEOUT)
        if os.path.isfile(path):
            with server.lock:
                server.sent.append((self.path, os.path.getsize(path)))
        super().do_GET()


def start_server(site):
    handler = functools.partial(SiteHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.offline = False
    server.next_build = False
    server.lock = threading.Lock()
    server.sent = []
    # Cleared, the level files wait on the server until it is set.
    server.hold_levels = threading.Event()
    server.hold_levels.set()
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
        """The viewport at its CSS size, however dense the emulated screen."""
        view = await self.eval("({w: innerWidth, h: innerHeight})")
        result = await self.send("Page.captureScreenshot", format="png", clip={
            "x": 0, "y": 0, "width": view["w"], "height": view["h"],
            "scale": 1.0 / await self.eval("devicePixelRatio")})
        with open(path, "wb") as f:
            f.write(base64.b64decode(result["data"]))


async def open_page(port):
    targets = json.loads(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list").read())
    target = next(t for t in targets if t["type"] == "page")
    ws = await websockets.connect(target["webSocketDebuggerUrl"], max_size=None)
    page = Page(ws)
    await page.send("Runtime.enable")
    await page.send("Page.enable")
    await set_viewport(page, PHONE["width"], PHONE["height"], 1)
    await page.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    return page


async def set_viewport(page, width, height, ratio):
    orientation = {"type": "portraitPrimary", "angle": 0} if height >= width else \
        {"type": "landscapePrimary", "angle": 90}
    await page.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                    deviceScaleFactor=ratio, mobile=True, screenOrientation=orientation)


# ---- The game, step by step.

def expect(condition, message):
    if not condition:
        raise Failure(message)


# The first drawn frame of every load, in milliseconds after navigation.
FIRST_FRAMES = []


async def load(page, url, whole=True):
    """Navigates and waits for the first drawn frame, and (whole) for the level files, which
    come after it; returns the first frame's time."""
    await page.send("Page.navigate", url=url)
    await page.wait_for("window.slotwise && slotwise.firstFrameMs !== null", START_TIMEOUT,
                        "the first drawn frame")
    first_frame = await page.eval("slotwise.firstFrameMs")
    FIRST_FRAMES.append(first_frame)
    if whole:
        await page.wait_for("slotwise.assetsReadyMs !== null", START_TIMEOUT, "the level files")
    return first_frame


# The files of the site the page asked for before its first drawn frame (the page itself too),
# by the page's own timing of each request.
FILES_BEFORE_FIRST_FRAME = """(() => Array.from(new Set(performance.getEntriesByType('resource')
  .filter((e) => e.startTime < slotwise.firstFrameMs && e.name.startsWith(location.origin))
  .map((e) => new URL(e.name).pathname.replace(/^\\//, '')))).concat(['index.html']))()"""


async def files_before_first_frame(page):
    return await page.eval(FILES_BEFORE_FIRST_FRAME)


def site_bytes(site, names):
    """The files' bytes, raw and as gzip -9 would send them."""
    raw = 0
    packed = 0
    for name in set(names):
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        raw += len(data)
        packed += len(gzip.compress(data, 9))
    return raw, packed


CANVAS_BOX = ("(() => { const r = canvas.getBoundingClientRect();"
              " return {x: r.left, y: r.top, cw: r.width, ch: r.height,"
              " w: canvas.width, h: canvas.height}; })()")


async def to_css(page, dump, x, y):
    """Screen pixels of the game (top-left origin) to the page's CSS pixels: through the frame
    the screen is shown in inside the canvas (the game's window), and the canvas's place."""
    canvas = await page.eval(CANVAS_BOX)
    frame = dump["window"]["frame"]
    wx = frame["x"] + x * frame["width"] / dump["screen"]["width"]
    wy = frame["y"] + y * frame["height"] / dump["screen"]["height"]
    return (canvas["x"] + wx * canvas["cw"] / dump["window"]["width"],
            canvas["y"] + wy * canvas["ch"] / dump["window"]["height"])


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
        await page.touch(*await to_css(page, dump, x, dump["screen"]["height"] - y))
        await page.wait_for(f"slotwise.stateDump().game.selectedSlot === {index}",
                            what=f"slot {index} to be selected")
        rect = await text_rect(page, slot["answer"])
        if rect is None or rect["x"] < 0 or rect["x"] + rect["width"] > dump["screen"]["width"]:
            continue  # its answer is scrolled out of view; try another slot
        if shots:
            await page.shot(os.path.join(shots, "03-slot-selected.png"))
        cx, cy = await to_css(page, dump, rect["x"] + rect["width"] / 2,
                              rect["y"] + rect["height"] / 2)
        await page.touch(cx, cy)
        await page.wait_for(
            f"slotwise.stateDump().game.slots[{index}].placed === {json.dumps(slot['answer'])}",
            what=f"the answer {slot['answer']} in slot {index}")
        return index, slot["answer"]
    raise Failure("no slot could be selected with its answer in view")


async def run(args):
    os.makedirs(args.out, exist_ok=True)
    shots = args.screenshots or args.out
    os.makedirs(shots, exist_ok=True)
    server = start_server(args.site)
    base = f"http://127.0.0.1:{server.server_address[1]}/"
    profile = tempfile.mkdtemp(prefix="slotwise-chromium-")
    proc = None
    page = None
    try:
        proc, port = start_chromium(profile)
        page = await open_page(port)

        # First visit: an empty browser profile, so a fresh install. The level files are held
        # back on the server: a tap made before they are in waits for them, then reaches the game.
        server.hold_levels.clear()
        first_frame = await load(page, base, whole=False)
        first_load = await files_before_first_frame(page)
        expect(LEVELS_PACK not in first_load and
               await page.eval("slotwise.levelsAskedMs === null ||"
                               " slotwise.levelsAskedMs >= slotwise.firstFrameMs"),
               "the level files were asked for before the first frame")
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
        # The loading bar counted every byte of the code and the packed assets; the canvas has a
        # name and a fallback text; the page can be zoomed.
        expect(await page.eval("document.getElementById('progress').getAttribute("
                               "'aria-valuenow')") == "100", "the loading bar did not reach 100%")
        expect(await page.eval("canvas.getAttribute('aria-label') !== null &&"
                               " canvas.textContent.trim().length > 0"),
               "the canvas has no accessible name or fallback text")
        viewport = await page.eval("document.querySelector('meta[name=viewport]').content")
        expect("user-scalable=no" not in viewport and "maximum-scale" not in viewport and
               "viewport-fit=cover" in viewport, f"the viewport is {viewport!r}")
        await page.shot(os.path.join(args.out, "01-title.png"))

        # The title screen, then the pack list, then the first pack's level, by touch.
        expect(dump["scene"] == "StartScene", f"the game opened on {dump['scene']}")
        audio = "(Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : null)"
        expect(await page.eval(audio) == "suspended",
               "the page's audio should wait for the first tap, but is " +
               str(await page.eval(audio)))
        await tap_object(page, "btnPlay")
        await asyncio.sleep(0.5)
        expect((await page.dump())["scene"] == "StartScene",
               "a tap reached the game before the level files were in")
        server.hold_levels.set()
        await page.wait_for("slotwise.assetsReadyMs !== null", START_TIMEOUT, "the level files")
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
        warm_frame = await load(page, base)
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

        # The sizes and densities of phones and a tablet.
        await check_viewports(page, base, args.out, shots)

        # The stored progress: set aside what cannot be read, a full quota, a second tab.
        await page.send("Emulation.setDeviceMetricsOverride", width=PHONE["width"],
                        height=PHONE["height"], deviceScaleFactor=1, mobile=True)
        await storage_cases(page, base, port, args.out)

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

        # As a phone user would: the server's caching, a turn in mid-level, a notch and a
        # gesture bar, the system's back, the page hidden and shown, installing, a new build.
        await check_cache_control(base)
        await check_rotation(page, base, shots)
        await check_turned_phone(page, base, shots)
        await check_desktop_window(page, base, shots)
        await check_safe_area(page, base, args.out)
        await set_viewport(page, PHONE["width"], PHONE["height"], 1)
        await load(page, base)
        await to_level(page)
        await check_back(page)
        await check_hidden(page)
        await check_install(page)
        await check_update(page, server, args.out)

        expect(not page.errors, "the page threw: " + "; ".join(page.errors))
        if args.verbose:
            print("--- page console ---")
            print("\n".join(page.console))
        report(args.site, first_load, first_frame, warm_frame)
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
        await shut_down(page, proc, server, profile)


async def shut_down(page, proc, server, profile):
    """Closes the page's connection, ends the browser, stops the server and removes the
    browser's profile; any of the first three may not have been made yet (None)."""
    if page is not None:
        page.reader.cancel()
        await page.ws.close()
    if proc is not None:
        proc.terminate()
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
    if server is not None:
        server.shutdown()
    shutil.rmtree(profile, ignore_errors=True)


# ---- As a phone user would.

def without_sizes(game):
    """The game screen's dump without what depends on the screen's size (the board's place, and
    whether the room below it takes a banner and so whether one shows: a size change applies the
    banner rule at the new size, as a level opened at that size does)."""
    return {k: v for k, v in game.items()
            if k not in ("boardTopY", "leftoverY", "boardRect", "cellSize", "cellCentres",
                         "bannerAllowed", "bannerShown")}


def differing(a, b):
    """The keys whose values differ, for a failure's message."""
    return sorted(k for k in set(a) | set(b) if a.get(k) != b.get(k))


TOP_BAR = ("btnBack", "btnSetting")


def layout_of(dump, banner_same=True):
    """What a fresh start at the same size lays out the same: the board and the HUD's buttons
    (the lower bar only where both have the banner in the same state, as it keeps off one)."""
    game = dump["game"]
    hud = sorted((b for b in dump["buttons"] if b["name"].startswith("btn") and
                  (banner_same or b["name"] in TOP_BAR)), key=lambda b: b["name"])
    return {"screen": dump["screen"], "window": dump["window"],
            "board": [game[k] for k in ("boardTopY", "boardRect", "cellSize", "cellCentres")],
            "hud": hud}


async def to_level(page):
    """From the title screen to the first pack's level, by touch."""
    await wait_scene(page, "StartScene")
    await tap_object(page, "btnPlay")
    await wait_scene(page, "LevelScene")
    await tap_object(page, "btnPack0")
    await wait_scene(page, "GameScene")
    await page.wait_for("slotwise.stateDump().game.touchAllowed", what="the board to take taps")


async def check_cache_control(base):
    """The server's caching, as scripts/serve-web.py and the README give it."""
    html = urllib.request.urlopen(base).read().decode("utf-8")
    version = html.split('slotwise.wasm?v=')[1].split('"')[0]
    want = {"": "no-cache", "sw.js": "no-cache", "index.html": "no-cache",
            "slotwise.wasm?v=" + version: SERVE_WEB.LONG, "app.js?v=" + version: SERVE_WEB.LONG,
            "icons/icon-192.png": SERVE_WEB.DAY}
    for path, value in want.items():
        response = urllib.request.urlopen(base + path)
        got = response.headers.get("Cache-Control")
        expect(got == value, f"/{path} is sent with Cache-Control {got}, not {value}")
        if path.startswith("slotwise.wasm"):
            expect(response.headers.get("Content-Type") == "application/wasm",
                   "the code is not sent as application/wasm")
    # A browser that accepts brotli or gzip gets the build's compressed copy, which unpacks to
    # the file; one that accepts neither gets the file itself.
    name = "slotwise.wasm?v=" + version
    plain = urllib.request.urlopen(base + name).read()
    for accept, coding in (("gzip, deflate, br", "br"), ("gzip;q=1, br;q=0", "gzip"),
                           ("identity", None)):
        request = urllib.request.Request(base + name, headers={"Accept-Encoding": accept})
        response = urllib.request.urlopen(request)
        body = response.read()
        got = response.headers.get("Content-Encoding")
        expect(got == coding, f"with Accept-Encoding {accept!r} the code came as {got}")
        expect(response.headers.get("Content-Type") == "application/wasm" and
               response.headers.get("Cache-Control") == SERVE_WEB.LONG,
               f"the {coding} copy of the code has other headers")
        if coding == "gzip":
            body = gzip.decompress(body)
        elif coding == "br":
            import brotli
            body = brotli.decompress(body)
        expect(body == plain, f"the {coding} copy of the code is not the code")


async def check_viewports(page, base, out, shots):
    """Each phone and tablet size: the screen is the viewport in device pixels, the canvas fills
    it, and a level is laid out for it."""
    for width, height, ratio in VIEWPORTS:
        await set_viewport(page, width, height, ratio)
        await load(page, base)
        dump = await page.dump()
        canvas = await page.eval(CANVAS_BOX)
        want = (round(width * ratio), round(height * ratio))
        expect((dump["screen"]["width"], dump["screen"]["height"]) == want and
               (canvas["w"], canvas["h"]) == want and abs(canvas["cw"] - width) < 1 and
               abs(canvas["ch"] - height) < 1 and abs(dump["screen"]["dpi"] - 160 * ratio) < 0.01,
               f"at {width}x{height} ({ratio}x): screen {dump['screen']}, canvas {canvas}")
        await tap_object(page, "btnPlay")
        await wait_scene(page, "LevelScene")
        if (width, height) == (360, 640):
            await asyncio.sleep(SETTLE_SECONDS)  # the cards come in one after another
            await page.shot(os.path.join(shots, f"packs-{width}x{height}.png"))
        await tap_object(page, "btnPack0")
        await wait_scene(page, "GameScene")
        await page.wait_for("slotwise.stateDump().game.touchAllowed", what="the board")
        await asyncio.sleep(SETTLE_SECONDS)
        await page.shot(os.path.join(shots, f"game-{width}x{height}.png"))
        # The level's own layout: every HUD button inside the screen.
        dump = await page.dump()
        for button in dump["buttons"]:
            expect(button["x"] >= -0.5 and button["y"] >= -0.5 and
                   button["x"] + button["width"] <= dump["screen"]["width"] + 0.5 and
                   button["y"] + button["height"] <= dump["screen"]["height"] + 0.5,
                   f"at {width}x{height} the button {button} is off the screen")


async def check_rotation(page, base, shots):
    """A tablet's level in progress turned to landscape and back: the state is kept, and the
    layout is the one a fresh start at that size gets."""
    width, height = TABLET["width"], TABLET["height"]
    await set_viewport(page, width, height, 1)
    await load(page, base)
    await to_level(page)
    portrait = await level_in_progress(page)

    await set_viewport(page, height, width, 1)
    await page.wait_for(f"slotwise.stateDump().window.width === {height}", what="the turn")
    await page.wait_for(f"slotwise.stateDump().screen.height === {width}",
                        what="the level laid out for landscape")
    expect(await page.eval(TURN_NOTICE_HIDDEN), "a tablet on its side asks to be turned")
    landscape = await page.dump()
    expect(without_sizes(landscape["game"]) == without_sizes(portrait["game"]),
           "the turn to landscape changed the level's state: " +
           str(differing(without_sizes(landscape["game"]), without_sizes(portrait["game"]))))
    frame = landscape["window"]["frame"]
    expect(frame["height"] == width and frame["width"] == width * 3 // 4 and
           frame["x"] == (height - frame["width"]) // 2,
           f"landscape shows the play area at {frame}, not a 3:4 column in the middle")

    await set_viewport(page, width, height, 1)
    await page.wait_for(f"slotwise.stateDump().screen.height === {height}", what="the turn back")
    back = await page.dump()
    expect(without_sizes(back["game"]) == without_sizes(portrait["game"]),
           "the turn back to portrait changed the level's state: " +
           str(differing(without_sizes(back["game"]), without_sizes(portrait["game"]))))
    expect(layout_of(back) == layout_of(portrait), "the turn back did not restore the layout")
    await page.eval("slotwise.prefsStored()")

    # A fresh start of the same level in landscape lays it out as the turn did.
    await set_viewport(page, height, width, 1)
    await load(page, base)
    await to_level(page)
    fresh = await page.dump()
    same = fresh["ads"]["banner"]["shown"] == landscape["ads"]["banner"]["shown"]
    expect(layout_of(fresh, same) == layout_of(landscape, same),
           "the level laid out after the turn differs from a fresh start at that size: " +
           json.dumps([[a, b] for a, b in zip(json.dumps(layout_of(fresh, same)).split("}"),
                                              json.dumps(layout_of(landscape, same)).split("}"))
                       if a != b]))


async def level_in_progress(page):
    """An answer placed and another slot selected, so that both are part of what must be kept;
    the dump after that."""
    await place_one_answer(page, None)
    dump = await page.dump()
    free = next(i for i, slot in enumerate(dump["game"]["slots"]) if not slot["placed"])
    expect(await page.eval(f"slotwise.runScript('select-slot {free}')") == 0,
           "the page could not select a slot")
    dump = await page.dump()
    expect(dump["game"]["selectedSlot"] == free, "no slot selected")
    return dump


TURN_NOTICE_HIDDEN = "document.getElementById('turn').hidden"


async def check_turned_phone(page, base, shots):
    """A phone held sideways asks to be turned upright, over the play area, which stands still
    under it (no frames, no sound, taps kept from it) with the level as it was; upright again,
    the level goes on exactly as it stood. A page opened sideways asks the same, and starts
    laid out for the phone upright."""
    width, height = PHONE["width"], PHONE["height"]
    await set_viewport(page, width, height, 1)
    await load(page, base)
    expect(await page.eval(TURN_NOTICE_HIDDEN), f"the notice is up at {width}x{height}")
    await to_level(page)
    upright = await level_in_progress(page)
    await page.wait_for("Module.SDL2.audioContext.state === 'running'",
                        what="the audio (started by the taps)")

    await set_viewport(page, height, width, 1)
    await page.wait_for("!" + TURN_NOTICE_HIDDEN, what="the notice to turn the phone")
    await page.wait_for("Module.SDL2.audioContext.state === 'suspended'",
                        what="the audio to stand still")
    text = await page.eval("document.getElementById('turn').textContent")
    expect("Turn your phone upright" in text, f"the notice reads {text!r}")
    box = await page.eval("(() => { const r = document.querySelector('.turn-card')"
                          ".getBoundingClientRect(); return {x: r.left, y: r.top,"
                          " w: r.width, h: r.height}; })()")
    expect(box["x"] >= 0 and box["y"] >= 0 and box["x"] + box["w"] <= height and
           box["y"] + box["h"] <= width, f"the notice {box} is not inside {height}x{width}")
    canvas = await page.eval(CANVAS_BOX)
    expect(abs(canvas["ch"] - width) < 1 and abs(canvas["cw"] - width * width / height) < 1 and
           abs(canvas["x"] + canvas["cw"] / 2 - height / 2) < 1,
           f"the upright play area is not shown in the middle under the notice: {canvas}")
    await asyncio.sleep(SETTLE_SECONDS)
    await page.shot(os.path.join(shots, f"game-{height}x{width}.png"))
    sideways = await page.dump()
    expect(sideways["screen"] == upright["screen"] and sideways["window"] == upright["window"],
           "the game was laid out for the sideways phone")
    # A tap where a cell shows goes nowhere; the frames stand still.
    slot = next(s for s in sideways["game"]["slots"] if not s["placed"])
    cx, cy = sideways["game"]["cellCentres"][slot["cells"][0][0]][slot["cells"][0][1]]
    await page.touch(*await to_css(page, sideways, cx, sideways["screen"]["height"] - cy))
    await asyncio.sleep(0.3)
    still = await page.dump()
    expect(still["frame"] == sideways["frame"], "frames went on under the notice")
    expect(still["game"] == upright["game"], "the level changed while the phone was sideways: " +
           str(differing(still["game"], upright["game"])))

    await set_viewport(page, width, height, 1)
    await page.wait_for(TURN_NOTICE_HIDDEN, what="the notice to go")
    await page.wait_for(f"slotwise.stateDump().frame > {still['frame']}",
                        what="the frames to go on")
    await page.wait_for("Module.SDL2.audioContext.state === 'running'",
                        what="the audio to go on")
    back = await page.dump()
    expect(back["game"] == upright["game"], "upright again, the level is not as it stood: " +
           str(differing(back["game"], upright["game"])))
    expect(layout_of(back) == layout_of(upright), "upright again, the layout moved")

    # Opened sideways: the notice, the game laid out for the phone upright, and upright the
    # title screen takes a tap.
    await set_viewport(page, height, width, 1)
    await load(page, base)
    expect(not await page.eval(TURN_NOTICE_HIDDEN), "a page opened sideways does not ask to turn")
    dump = await page.dump()
    expect(dump["screen"]["width"] == width and dump["screen"]["height"] == height,
           f"a page opened sideways is laid out at {dump['screen']}, not upright")
    await set_viewport(page, width, height, 1)
    await page.wait_for(TURN_NOTICE_HIDDEN, what="the notice to go")
    await to_level(page)


async def check_desktop_window(page, base, shots):
    """A desktop browser window (a mouse, no touch), wide or short: the play area in a 3:4
    column in its middle, and no notice."""
    await page.send("Emulation.setTouchEmulationEnabled", enabled=False)
    try:
        for width, height in ((1280, 720), (PHONE["height"], PHONE["width"])):
            await page.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                            deviceScaleFactor=1, mobile=False)
            await load(page, base)
            expect(await page.eval(TURN_NOTICE_HIDDEN),
                   f"a desktop window of {width}x{height} asks to turn the phone")
            status = await page.eval("slotwise.runScript('tap-object btnPlay\\nwait 1\\n"
                                     "tap-object btnPack0\\nwait 1.5\\n')")
            expect(status == 0, f"the desktop window's level did not open ({status})")
            dump = await page.dump()
            frame = dump["window"]["frame"]
            expect(dump["scene"] == "GameScene" and frame["height"] == height and
                   frame["width"] == height * 3 // 4 and frame["x"] == (width - frame["width"]) // 2,
                   f"at {width}x{height} the play area is at {frame}, not a 3:4 column")
            if width == 1280:
                await asyncio.sleep(SETTLE_SECONDS)
                await page.shot(os.path.join(shots, f"game-{width}x{height}.png"))
    finally:
        await page.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)


async def check_safe_area(page, base, shots):
    """A notch and a gesture bar: the canvas, and with it every button, stays clear of them."""
    width, height, ratio = 390, 844, 3.0
    await set_viewport(page, width, height, ratio)
    try:
        await page.send("Emulation.setSafeAreaInsetsOverride", insets=INSETS)
    except Failure as failure:
        print("skipped the safe area (this browser cannot emulate it):", failure)
        return
    try:
        await load(page, base)
        canvas = await page.eval(CANVAS_BOX)
        top, bottom = INSETS["top"], height - INSETS["bottom"]
        expect(abs(canvas["y"] - top) < 0.5 and abs(canvas["y"] + canvas["ch"] - bottom) < 0.5,
               f"the canvas {canvas} is not inside the safe area {top}..{bottom}")
        dump = await page.dump()
        expect(dump["window"]["height"] == round((bottom - top) * ratio),
               f"the game's window is {dump['window']}, not the safe area")
        await to_level(page)
        await page.shot(os.path.join(shots, "game-390x844-insets.png"))
    finally:
        await page.send("Emulation.setSafeAreaInsetsOverride", insets={})


async def check_back(page):
    """The system's back is the game's back: the settings panel closes, then the game screen
    goes to the pack list, then to the title screen; there one more back would leave, and a
    notice says so. The page is never left on the way."""
    address = await page.eval("location.href")
    await tap_object(page, "btnSetting")
    await page.wait_for("slotwise.stateDump().layers.includes('canvasSetting')",
                        what="the settings panel")
    await page.eval("history.back()")
    await page.wait_for("!slotwise.stateDump().layers.includes('canvasSetting')",
                        what="back to close the settings panel")
    expect((await page.dump())["scene"] == "GameScene", "back did more than close the panel")
    await page.wait_for("slotwise.stateDump().game.touchAllowed", what="the board again")
    await page.eval("history.back()")
    await wait_scene(page, "LevelScene")
    await page.eval("history.back()")
    await wait_scene(page, "StartScene")
    await page.eval("history.back()")
    await page.wait_for("!document.getElementById('leave').hidden", what="the notice to leave")
    expect(await page.eval("location.href") == address and
           await page.eval("slotwise.firstFrameMs !== null"), "back left the page")
    await tap_object(page, "btnPlay")
    await wait_scene(page, "LevelScene")
    expect(await page.eval("document.getElementById('leave').hidden"),
           "the notice to leave stays up on the pack list")
    await page.eval("history.back()")
    await wait_scene(page, "StartScene")


async def check_hidden(page):
    """Hidden, the page draws no frames and its audio is suspended; shown, both go on."""
    audio = "Module.SDL2.audioContext.state"
    await page.wait_for(audio + " === 'running'", what="the audio (started by a tap)")
    set_visibility = ("Object.defineProperty(document, 'visibilityState', "
                      "{value: '%s', configurable: true});"
                      "document.dispatchEvent(new Event('visibilitychange'))")
    await page.eval(set_visibility % "hidden")
    await page.wait_for(audio + " === 'suspended'", what="the audio to be suspended")
    frame = (await page.dump())["frame"]
    await asyncio.sleep(0.3)
    expect((await page.dump())["frame"] == frame, "frames went on while the page was hidden")
    await page.eval(set_visibility % "visible")
    await page.wait_for(audio + " === 'running'", what="the audio to go on")
    await page.wait_for(f"slotwise.stateDump().frame > {frame}", what="the frames to go on")


async def check_install(page):
    """Where the browser offers installation, the title screen has an install button."""
    await page.eval("""(() => {
        const offer = new Event('beforeinstallprompt', {cancelable: true});
        offer.prompt = () => { window.installAsked = true; };
        offer.userChoice = Promise.resolve({outcome: 'dismissed'});
        window.dispatchEvent(offer);
    })()""")
    expect(await page.eval("!document.getElementById('install').hidden"),
           "no install button on the title screen")
    await page.eval("document.getElementById('install').click()")
    expect(await page.eval("window.installAsked === true"), "the install button asked nothing")
    expect(await page.eval("document.getElementById('install').hidden"),
           "the install button stays after its offer was taken")


async def check_update(page, server, shots):
    """A new build on the server waits in its service worker; the page says "A new version is
    ready", and its reload takes the new build at once."""
    await page.wait_for("navigator.serviceWorker.controller !== null", START_TIMEOUT,
                        "the service worker to take over the page")
    old = await page.eval("caches.keys()")
    server.next_build = True
    try:
        await page.eval("navigator.serviceWorker.getRegistration().then((r) => r.update())")
        await page.wait_for("!document.getElementById('update').hidden", START_TIMEOUT,
                            "the notice of the new version")
        text = await page.eval("document.getElementById('update').textContent")
        expect("A new version is ready" in text, f"the update notice reads {text!r}")
        await page.shot(os.path.join(shots, "update-notice.png"))
        await page.eval("window.beforeReload = true")
        await page.eval("document.getElementById('update-reload').click()")
        await page.wait_for("window.beforeReload === undefined && window.slotwise &&"
                            " slotwise.firstFrameMs !== null", START_TIMEOUT,
                            "the reload into the new version")
        keys = await page.eval("caches.keys()")
        expect(len(keys) == 1 and keys[0].startswith("slotwise-next-"),
               f"after the reload the kept copies are {keys}, before {old}")
        expect(await page.eval("document.getElementById('update').hidden"),
               "the update notice is still up after the reload")
    finally:
        server.next_build = False
# ---- The stored progress in the browser's storage.

# A stored settings file that the game must set aside, and a stored value that is not a file's
# bytes at all: either is kept under a free name, the game starts from defaults, and saving
# works again afterwards.
STRAY_RECORDS = (
    ("torn settings file", "{timestamp: new Date(), mode: 33188, "
     "contents: new TextEncoder().encode('TOTAL_COIN=7')}", "moved aside"),
    ("value that is not bytes", "{timestamp: new Date(), mode: 33188, contents: null}",
     "set aside as /prefs/settings.txt.bad"),
)
SETTINGS_KEY = "/prefs/settings.txt"


async def put_stored_record(page, base, key, record_js):
    """Writes one record into the game's IndexedDB store from a page of the same origin that
    does not run the game (which would copy its own folder over it when hidden)."""
    await page.send("Storage.clearDataForOrigin", origin=base.rstrip("/"), storageTypes="all")
    await page.send("Page.navigate", url=base + "manifest.webmanifest")
    await page.wait_for("document.readyState === 'complete' && !window.slotwise")
    await page.eval(f"""new Promise((resolve, reject) => {{
        const open = indexedDB.open('/prefs', 21);
        open.onupgradeneeded = () => {{
          open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp',
                                                                 {{unique: false}});
        }};
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {{
          const tx = open.result.transaction(['FILE_DATA'], 'readwrite');
          tx.objectStore('FILE_DATA').put({record_js}, {json.dumps(key)});
          tx.oncomplete = () => {{ open.result.close(); resolve(true); }};
          tx.onabort = () => reject(tx.error);
        }};
    }})""")


async def stored_keys(page):
    return await page.eval("""new Promise((resolve, reject) => {
        const open = indexedDB.open('/prefs');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const all = open.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').getAllKeys();
          all.onsuccess = () => { open.result.close(); resolve(all.result.map(String)); };
        };
    })""")


async def choose_pack(page, pack):
    """From the title screen or the game screen, through the pack list into a pack."""
    scene = (await page.dump())["scene"]
    if scene == "StartScene":
        await tap_object(page, "btnPlay")
    elif scene == "GameScene":
        await tap_object(page, "btnBack")
    await wait_scene(page, "LevelScene")
    await tap_object(page, f"btnPack{pack}")
    await wait_scene(page, "GameScene")


async def storage_cases(page, base, port, out):
    for name, record, logged in STRAY_RECORDS:
        await put_stored_record(page, base, SETTINGS_KEY, record)
        console_from = len(page.console)
        await load(page, base)
        expect(any(logged in line for line in page.console[console_from:]),
               f"{name}: nothing logged of setting it aside")
        expect((await page.dump())["settings"] == {}, f"{name}: the game did not start afresh")
        await choose_pack(page, 1)
        await page.eval("slotwise.prefsStored()")
        await load(page, base)
        expect((await page.dump())["settings"].get("CURRENT_PACK") == 1,
               f"{name}: a save after setting it aside did not last")
        keys = await stored_keys(page)
        expect(SETTINGS_KEY + ".bad" in keys, f"{name}: nothing was kept aside ({keys})")

    # A full quota: the copy fails, the player is told once, the game keeps its progress and
    # copies it at the next save once there is room again. (The browser checks the quota
    # when an origin first writes, so it is set on a fresh origin.)
    origin = base.rstrip("/")
    await page.send("Storage.clearDataForOrigin", origin=origin, storageTypes="all")
    await page.send("Storage.overrideQuotaForOrigin", origin=origin, quotaSize=1)
    await load(page, base)
    persisted = await page.eval("slotwise.storage.persisted")
    expect(persisted in (True, False), f"the page did not ask to keep its storage ({persisted})")
    console_from = len(page.console)
    await choose_pack(page, 1)
    await page.wait_for("slotwise.storage.copyFailures > 0", what="the refused copy")
    await page.wait_for("slotwise.stateDump().notice.shown", what="the notice to the player")
    await page.shot(os.path.join(out, "09-save-refused-notice.png"))
    expect(any("could not be copied to browser storage" in line
               for line in page.console[console_from:]), "the refused copy was not logged")
    kept = (await page.dump())["settings"]
    expect(kept.get("CURRENT_PACK") == 1, f"the game lost its state: {kept}")
    # The next save copies again: choosing the same pack stores nothing new, but copies what
    # the refused copy held.
    await page.send("Storage.overrideQuotaForOrigin", origin=origin)
    await choose_pack(page, 1)
    await page.eval("slotwise.prefsStored()")
    expect(await page.eval("slotwise.storage.lastCopyError") is None,
           "the copy after the quota was lifted failed: " +
           str(await page.eval("slotwise.storage.lastCopyError")))
    await load(page, base)
    expect((await page.dump())["settings"] == kept,
           "the progress made while the quota was full was lost")

    # A second tab of the game: it says the game is open in another tab and starts nothing
    # (so it writes nothing) until the first one has gone.
    request = urllib.request.Request(
        f"http://127.0.0.1:{port}/json/new?{urllib.parse.quote(base, safe='')}", method="PUT")
    target = json.loads(urllib.request.urlopen(request).read())
    ws = await websockets.connect(target["webSocketDebuggerUrl"], max_size=None)
    second = Page(ws)
    try:
        await second.send("Runtime.enable")
        await second.send("Page.enable")
        await second.send("Emulation.setDeviceMetricsOverride", width=PHONE["width"],
                          height=PHONE["height"], deviceScaleFactor=1, mobile=True)
        await second.wait_for("window.slotwise && slotwise.storage.openElsewhere", START_TIMEOUT,
                              "the second tab to find the game open")
        status = await second.eval("document.getElementById('status-text').textContent")
        expect("open in another tab" in status, f"the second tab shows {status!r}")
        await asyncio.sleep(1.0)
        expect(await second.eval("slotwise.firstFrameMs") is None, "the second tab started the game")
        await second.shot(os.path.join(out, "10-second-tab.png"))
        await page.send("Page.navigate", url=base + "manifest.webmanifest")
        await second.wait_for("slotwise.firstFrameMs !== null", START_TIMEOUT,
                              "the second tab to start once the first had gone")
        expect((await second.dump())["settings"] == kept,
               "the second tab did not find the stored progress")
    finally:
        second.reader.cancel()
        await ws.close()
        urllib.request.urlopen(f"http://127.0.0.1:{port}/json/close/{target['id']}").read()


async def tap_object(page, name):
    """Touches the middle of a shown object of the game, as a finger would."""
    dump = await page.dump()
    box = await page.eval(f"slotwise.objectRect({json.dumps(name)})")
    expect(box is not None, f"no shown {name} on the {dump['scene']} screen")
    await page.touch(*await to_css(page, dump, box["x"] + box["width"] / 2,
                                   box["y"] + box["height"] / 2))


async def wait_scene(page, scene):
    await page.wait_for(f"slotwise.stateDump().scene === {json.dumps(scene)}",
                        what=f"the {scene} screen")


def report(site, first_load, first_frame, warm_frame):
    """The figures of the first visit: the files before the first frame, raw and as gzip -9
    would send them, and the level files after it."""
    raw, packed = site_bytes(site, first_load)
    levels_raw, levels_packed = site_bytes(site, [LEVELS_PACK])
    print(f"first load: {len(set(first_load))} files, {raw} bytes raw, {packed} bytes gzipped "
          f"before the first frame; then the levels, {levels_raw} bytes raw, {levels_packed} "
          "gzipped")
    later = sorted(FIRST_FRAMES[1:])
    print(f"first drawn frame: {first_frame:.0f} ms after navigation on the first visit, "
          f"{warm_frame:.0f} ms on the next (from the service worker's copy); over all "
          f"{len(later)} later loads {later[0]:.0f} ms at best, {later[len(later) // 2]:.0f} ms "
          "in the middle")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--screenshots", help="where the shots of each size go (default --out)")
    parser.add_argument("--verbose", action="store_true", help="print the page's console")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        print(f"no site in {args.site}")
        return 2
    return asyncio.get_event_loop().run_until_complete(run(args))


if __name__ == "__main__":
    sys.exit(main())
