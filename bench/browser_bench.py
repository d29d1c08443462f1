#!/usr/bin/env python3
"""The browser table of bench/README.md: the web build in Debian's headless Chromium, driven over
its DevTools protocol, as a low-end phone: a 412x915 viewport at 2.625 device pixels per CSS
pixel, touch, and the CPU slowed 4x. Each figure is the median of --runs fresh browser profiles.

A frame is the time between two requestAnimationFrame callbacks of the page; one "over" takes
longer than 17.7 ms. Measured, in this order, in each run:
  first frame      navigation to the game's first drawn frame
  first entry      the first level of the run (pack 7): the worst frame from the tap to 1 s after
  later entry      a level of another board size (pack 1), entered after it: the worst frame
  panel fling      the answer panel flung by a finger and left to coast: frames over 1.8 s
  dialog open      the settings panel opened: the worst frame
  placement        an answer placed: the worst frame
  celebration      the level-complete celebration after the last answer: frames over 2.5 s
  bytes            the first visit's files asked for before the first frame, raw and as gzip -9
                   would send them; then the level files, which the page fetches after it

  bench/browser_bench.py --site build-web/site [--runs 3]

With --first-visit, only the start of a first visit (a fresh profile, the CPU not slowed), each
run's moments after navigation, then their medians: the page's own response, each file's
download (its start and end), the code compiled and the first pack and the progress in (the
runtime ready), the game's main entered, the engine open, the title screen built, and the first
frame drawn; and the machine's load average before and after.

  bench/browser_bench.py --site build-web/site --first-visit [--runs 5]
"""
import argparse
import asyncio
import json
import os
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser_test as bt  # noqa: E402  (the test's server, browser and page helpers)

RATIO = 2.625
THROTTLE = 4
OVER_MS = 17.7

# Records every animation frame's time while window.__recording holds.
RECORDER = """
(() => {
  window.__frames = [];
  window.__recording = true;
  const step = (t) => { if (!window.__recording) return; window.__frames.push(t);
                        requestAnimationFrame(step); };
  requestAnimationFrame(step);
})()
"""


async def record(page, seconds, action=None):
    """Frame deltas (ms) over the given seconds of the page, an action started with them."""
    await page.eval(RECORDER)
    if action is not None:
        await action()
    await asyncio.sleep(seconds)
    # The frame after the window too: a frame still running when it ends is counted whole.
    frames = await page.eval(
        "new Promise((done) => requestAnimationFrame((t) => {"
        " window.__recording = false; window.__frames.push(t); done(window.__frames); }))",
        timeout=60)
    return [b - a for a, b in zip(frames, frames[1:])]


def summary(deltas, seconds):
    over = [d for d in deltas if d > OVER_MS]
    return {"worst": max(deltas) if deltas else 0.0, "frames": len(deltas),
            "over": len(over), "over50": len([d for d in deltas if d > 50.0]),
            "fps": len(deltas) / seconds}


# The test's own mapping from the game's screen pixels to the page's, and its finger tap.
to_css = bt.to_css
tap_object = bt.tap_object


async def touch_box(page, box):
    dump = await page.dump()
    await page.touch(*await to_css(page, dump, box["x"] + box["width"] / 2,
                                   box["y"] + box["height"] / 2))


async def place_answer(page):
    """Selects the first slot whose answer shows in the panel, then touches that answer."""
    game = (await page.dump())["game"]
    for index, slot in enumerate(game["slots"]):
        if slot["placed"]:
            continue
        await page.eval(f"slotwise.runScript('select-slot {index}\\nwait 0.3\\n')")
        rect = await page.eval(f"slotwise.textRect({json.dumps(slot['answer'])})")
        screen = (await page.dump())["screen"]
        if rect is None or rect["x"] < 0 or rect["x"] + rect["width"] > screen["width"]:
            continue
        return lambda: touch_box(page, rect)
    raise bt.Failure("no answer in view")


async def fling(page):
    """A finger flings the answer panel leftwards and lets go."""
    dump = await page.dump()
    box = await page.eval("slotwise.objectRect('scrView')")
    y = box["y"] + box["height"] / 2
    x0 = box["x"] + box["width"] * 0.8
    x1 = box["x"] + box["width"] * 0.2
    steps = 6
    for i in range(steps + 1):
        x = x0 + (x1 - x0) * i / steps
        cx, cy = await to_css(page, dump, x, y)
        point = [{"x": cx, "y": cy, "radiusX": 4, "radiusY": 4, "force": 1, "id": 1}]
        await page.send("Input.dispatchTouchEvent",
                        type="touchStart" if i == 0 else "touchMove", touchPoints=point)
        await asyncio.sleep(0.016)
    await page.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


async def one_run(site):
    server = bt.start_server(site)
    base = f"http://127.0.0.1:{server.server_address[1]}/"
    profile = tempfile.mkdtemp(prefix="slotwise-bench-")
    proc = None
    page = None
    out = {}
    try:
        proc, port = bt.start_chromium(profile)
        page = await bt.open_page(port)
        await page.send("Emulation.setDeviceMetricsOverride", width=bt.PHONE["width"],
                        height=bt.PHONE["height"], deviceScaleFactor=RATIO, mobile=True)
        await page.send("Emulation.setCPUThrottlingRate", rate=THROTTLE)
        out["first_frame"] = await bt.load(page, base)
        out["assets_ready"] = await page.eval("slotwise.assetsReadyMs")
        first_load = await bt.files_before_first_frame(page)
        await tap_object(page, "btnPlay")
        await bt.wait_scene(page, "LevelScene")
        await asyncio.sleep(1.0)

        async def enter_pack(name):
            await tap_object(page, name)

        out["first_entry"] = summary(await record(page, 2.0, lambda: enter_pack("btnPack6")), 2.0)
        await bt.wait_scene(page, "GameScene")
        await asyncio.sleep(1.0)
        fling_deltas = await record(page, 1.8, lambda: fling(page))
        out["fling"] = summary(fling_deltas, 1.8)
        await asyncio.sleep(1.5)

        out["dialog"] = summary(await record(page, 1.0, lambda: tap_object(page, "btnSetting")),
                                1.0)
        await page.eval("slotwise.runScript('tap-object canvasSetting/btnClose\\nwait 0.5\\n')")
        await asyncio.sleep(0.5)

        await tap_object(page, "btnBack")
        await bt.wait_scene(page, "LevelScene")
        await asyncio.sleep(1.0)
        out["later_entry"] = summary(await record(page, 2.0, lambda: enter_pack("btnPack0")), 2.0)
        await bt.wait_scene(page, "GameScene")
        await asyncio.sleep(1.0)

        out["placement"] = summary(await record(page, 1.5, await place_answer(page)), 1.5)
        await page.eval("slotwise.runScript('solve\\n')", timeout=120)
        out["celebration"] = summary(await record(page, 2.5), 2.5)
        out["raw"], out["gzip"] = bt.site_bytes(site, first_load)
        out["later_raw"], out["later_gzip"] = bt.site_bytes(site, [bt.LEVELS_PACK])
        return out
    finally:
        await bt.shut_down(page, proc, server, profile)


# The moments of the start, from the page's own timing: navigation and resource entries, the
# game's marks (WebPage's MarkMoment) and the page's figures.
START_MOMENTS = """(() => {
  const nav = performance.getEntriesByType('navigation')[0];
  const out = {'index.html': nav.responseEnd};
  for (const e of performance.getEntriesByType('resource')) {
    const name = new URL(e.name).pathname.replace(/^\\//, '');
    if (name in out) continue;
    out[name + ' asked'] = e.startTime;
    out[name] = e.responseEnd;
  }
  for (const m of performance.getEntriesByType('mark')) out[m.name] = m.startTime;
  out['runtime ready'] = slotwise.runtimeReadyMs;
  out['first frame'] = slotwise.firstFrameMs;
  return out;
})()"""


async def first_visit(site):
    server = bt.start_server(site)
    base = f"http://127.0.0.1:{server.server_address[1]}/"
    profile = tempfile.mkdtemp(prefix="slotwise-bench-")
    proc = None
    page = None
    try:
        proc, port = bt.start_chromium(profile)
        page = await bt.open_page(port)
        await page.send("Emulation.setDeviceMetricsOverride", width=bt.PHONE["width"],
                        height=bt.PHONE["height"], deviceScaleFactor=RATIO, mobile=True)
        await bt.load(page, base, whole=False)
        return await page.eval(START_MOMENTS)
    finally:
        await bt.shut_down(page, proc, server, profile)


async def first_visits(args):
    load_before = os.getloadavg()
    runs = []
    for _ in range(args.runs):
        runs.append(await first_visit(args.site))
        print("  " + ", ".join(f"{k} {v:.0f}" for k, v in sorted(runs[-1].items(),
                                                                    key=lambda kv: kv[1])))
    load_after = os.getloadavg()
    names = sorted({k for r in runs for k in r}, key=lambda k: statistics.median(
        [r[k] for r in runs if k in r]))
    print(f"first visit, CPU not slowed: ms after navigation, median of {len(runs)} fresh "
          f"profiles (load average {load_before[0]:.1f} before, {load_after[0]:.1f} after, "
          f"{os.cpu_count()} cores)")
    for name in names:
        values = [r[name] for r in runs if name in r]
        print(f"  {name:34} {statistics.median(values):6.0f}   "
              f"({min(values):.0f} to {max(values):.0f})")
    return 0


def median(runs, key, field=None):
    values = [r[key] if field is None else r[key][field] for r in runs]
    return statistics.median(values)


async def main_async(args):
    runs = []
    for _ in range(args.runs):
        runs.append(await one_run(args.site))
    print(f"{'moment':34} median of {len(runs)} runs, CPU slowed {THROTTLE}x")
    print(f"{'navigation to first frame':34} {median(runs, 'first_frame'):.0f} ms")
    print(f"{'... to the level files in':34} {median(runs, 'assets_ready'):.0f} ms")
    for key, name in (("first_entry", "first level entry (pack 7)"),
                      ("later_entry", "later entry, new board size"),
                      ("dialog", "opening a dialog"), ("placement", "placing an answer")):
        print(f"{name:34} worst frame {median(runs, key, 'worst'):.0f} ms, "
              f"{median(runs, key, 'over'):.0f} over")
    for key, name in (("fling", "panel fling (1.8 s)"), ("celebration", "celebration (2.5 s)")):
        print(f"{name:34} {median(runs, key, 'fps'):.0f} fps, "
              f"{median(runs, key, 'over'):.0f} of {median(runs, key, 'frames'):.0f} over, "
              f"{median(runs, key, 'over50'):.0f} over 50 ms")
    print(f"{'first-visit bytes raw / gzipped':34} {median(runs, 'raw') / 1e6:.2f} MB / "
          f"{median(runs, 'gzip') / 1e6:.2f} MB before the first frame, then "
          f"{median(runs, 'later_raw') / 1e6:.2f} MB / {median(runs, 'later_gzip') / 1e6:.2f} MB")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--first-visit", action="store_true",
                        help="only a first visit's start, the CPU not slowed")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        print(f"no site in {args.site}")
        return 2
    run = first_visits if args.first_visit else main_async
    return asyncio.get_event_loop().run_until_complete(run(args))


if __name__ == "__main__":
    sys.exit(main())
