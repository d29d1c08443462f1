#!/usr/bin/env python3
"""Makes the web build's folders.

  make_site.py assets ASSETS SOURCES... --out STAGE
      the assets the game packs: levels, PNG art, WAV sounds, build settings, and the fonts
      (every fonts/*.ttf) cut to the characters the game can draw (printable ASCII and every
      other character in the game's sources), when fontTools is there; otherwise the whole
      fonts. A cut font whose licence reserves its name is renamed, as that licence asks of a
      changed font.
  make_site.py site PAGE BUILD --assets STAGE --out SITE
      the folder a static web server serves: the page, its script, manifest and icons, the
      game's .js/.wasm (the two scripts squeezed by terser), the staged assets in two packs (slotwise.data: what the game needs to
      start; levels.data: the level files, which the page fetches once the first frame is
      drawn), the font's licence, the manifest's screenshots, and the service worker with the
      list of those files and a version made from their contents; the page names each file
      with that version and carries the sizes of the .wasm and the packs. The large files also
      get brotli and gzip copies (NAME.br, NAME.gz) for a server to send as they are.

A pack is "SWPK", the length of its index (4 bytes, little-endian), the index (JSON: a list of
[path, bytes] below the assets folder, in the order of the contents) and the files' contents
one after another.
"""
import argparse
import gzip
import hashlib
import json
import logging
import os
import re
import shutil
import subprocess
import sys

GAME_FILES = ("slotwise.js", "slotwise.wasm")
# The packs of the staged assets: the first one is read before the game starts; the level files
# come after the first frame (only a level's screen reads them).
FIRST_PACK = "slotwise.data"
LEVELS_PACK = "levels.data"
PACK_MAGIC = b"SWPK"
PAGE_FILES = ("index.html", "app.js", "manifest.webmanifest",
              "icons/icon-180.png", "icons/icon-192.png", "icons/icon-512.png")
# The family name a cut font takes when its own name is reserved.
CUT_FONT_FAMILY = "Slotwise Screen"
RESERVED_NAME = re.compile(r'Reserved Font Names? "([^"]+)"')
# The name records that name the font (family, unique id, full name, PostScript name, typographic
# family, WWS family, variations prefix); copyright, trademark and licence records stay as they are.
FONT_NAME_IDS = (1, 3, 4, 6, 16, 18, 21, 25)
SOURCE_SUFFIXES = (".cpp", ".h", ".txt")


def copy_if_changed(src, dst):
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    if os.path.exists(dst) and open(src, "rb").read() == open(dst, "rb").read():
        return
    shutil.copyfile(src, dst)


def write_if_changed(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path) and open(path, "rb").read() == data:
        return
    with open(path, "wb") as f:
        f.write(data)


UNICODE_ESCAPE = re.compile(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})")
BYTE_ESCAPES = re.compile(r"(?:\\x[0-9a-fA-F]{2})+")


def drawn_characters(source_dirs):
    """Printable ASCII, Latin-1's letters and signs, the common punctuation (dashes, quotes,
    bullet, ellipsis), and every other character the sources hold, written out or escaped."""
    chars = {chr(c) for c in range(0x20, 0x7F)}
    chars.update(chr(c) for c in range(0xA0, 0x100))
    chars.update(chr(c) for c in range(0x2010, 0x2028))
    for top in source_dirs:
        for folder, _, names in os.walk(top):
            for name in names:
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                with open(os.path.join(folder, name), encoding="utf-8", errors="ignore") as f:
                    text = f.read()
                chars.update(ch for ch in text if ord(ch) > 0x7F)
                for m in UNICODE_ESCAPE.finditer(text):
                    code = int(m.group(1) or m.group(2), 16)
                    if code <= 0x10FFFF:
                        chars.add(chr(code))
                for m in BYTE_ESCAPES.finditer(text):
                    raw = bytes(int(h, 16) for h in m.group(0).split("\\x")[1:])
                    chars.update(ch for ch in raw.decode("utf-8", errors="ignore") if ord(ch) > 0x7F)
    chars.discard("\ufeff")
    return chars


def rename_reserved(font):
    """Renames a font whose copyright or licence reserves its name."""
    table = font["name"]
    reserved = set()
    for record in table.names:
        if record.nameID in (0, 13):
            reserved.update(RESERVED_NAME.findall(record.toUnicode()))
    for record in table.names:
        if record.nameID not in FONT_NAME_IDS:
            continue
        text = record.toUnicode()
        for name in reserved:
            new = CUT_FONT_FAMILY.replace(" ", "") if record.nameID in (6, 25) else CUT_FONT_FAMILY
            text = text.replace(name, new)
        record.string = text


def cut_font(src, dst, chars):
    try:
        from fontTools import subset
    except ImportError:
        print("make_site: no fontTools; the whole font is packed", file=sys.stderr)
        copy_if_changed(src, dst)
        return
    # Lato's header dates read as odd to fontTools, which says so on every build.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    font = subset.load_font(src, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in chars))
    subsetter.subset(font)
    rename_reserved(font)
    tmp = dst + ".tmp"
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    subset.save_font(font, tmp, options)
    data = open(tmp, "rb").read()
    os.remove(tmp)
    write_if_changed(dst, data)


def stage_assets(assets, sources, out):
    wanted = []
    fonts = []
    for folder, _, names in os.walk(assets):
        rel_folder = os.path.relpath(folder, assets)
        parts = rel_folder.split(os.sep)
        if "src" in parts:  # the art's SVG sources
            continue
        for name in names:
            rel = os.path.normpath(os.path.join(rel_folder, name))
            top = parts[0]
            if top == "fonts" and name.endswith(".ttf"):
                fonts.append(rel)
            elif (top == "Data" and name.endswith(".txt")) or \
               (top == "images" and name.endswith(".png")) or \
               (top == "sounds" and name.endswith(".wav")) or \
               rel == "build_settings.txt":
                wanted.append(rel)
    for rel in wanted:
        copy_if_changed(os.path.join(assets, rel), os.path.join(out, rel))
    chars = drawn_characters(sources)
    for rel in fonts:
        cut_font(os.path.join(assets, rel), os.path.join(out, rel), chars)
    # Anything left from an earlier stage that is no longer an asset goes.
    keep = set(wanted) | {os.path.normpath(f) for f in fonts}
    for folder, _, names in os.walk(out):
        for name in names:
            rel = os.path.normpath(os.path.relpath(os.path.join(folder, name), out))
            if rel not in keep:
                os.remove(os.path.join(folder, name))


# Squeezes a script with Debian's terser (node-terser): names inside functions shortened, dead
# code and blanks dropped; the names a script shares with others (its top level, every property)
# stay as they are.
TERSER = r"""
const fs = require('fs');
const { minify } = require('terser');
const [src, dst] = process.argv.slice(1);
minify(fs.readFileSync(src, 'utf8'), { compress: true, mangle: true, toplevel: false,
                                        format: { comments: false } })
  .then((out) => fs.writeFileSync(dst, out.code), (err) => { console.error(String(err)); process.exit(1); });
"""
SQUEEZED = ("slotwise.js", "app.js")


def squeeze_script(src, dst):
    """dst is src squeezed by terser, or src itself (with a warning) where node or terser is
    missing or fails."""
    tmp = dst + ".tmp"
    os.makedirs(os.path.dirname(dst), exist_ok=True)  # the site folder of a fresh build
    env = dict(os.environ, NODE_PATH="/usr/share/nodejs")
    node = shutil.which("node") or shutil.which("nodejs")
    result = None
    if node:
        result = subprocess.run([node, "-e", TERSER, src, tmp], env=env, capture_output=True,
                                text=True)
    if result is None or result.returncode != 0 or not os.path.isfile(tmp):
        why = "no node" if result is None else (result.stderr.strip() or "it failed")
        print(f"make_site: {os.path.basename(src)} is not squeezed ({why}); install node-terser",
              file=sys.stderr)
        copy_if_changed(src, dst)
        return
    data = open(tmp, "rb").read()
    os.remove(tmp)
    write_if_changed(dst, data)


# The files a server may send compressed, written beside each as NAME.br (brotli, where
# python3-brotli is there) and NAME.gz; scripts/serve-web.py sends the one the browser accepts.
PRECOMPRESSED = ("slotwise.wasm", "slotwise.js", "app.js", "slotwise.data", "levels.data")


def precompress(out, name):
    path = os.path.join(out, name)
    data = open(path, "rb").read()
    packed = {".gz": gzip.compress(data, 9, mtime=0)}
    try:
        import brotli
        packed[".br"] = brotli.compress(data, quality=11)
    except ImportError:
        print("make_site: no python3-brotli; only gzip copies are written", file=sys.stderr)
    for suffix in (".br", ".gz"):
        target = path + suffix
        if suffix in packed and len(packed[suffix]) < len(data):
            write_if_changed(target, packed[suffix])
        elif os.path.exists(target):
            os.remove(target)


def is_level_file(rel):
    return rel.split("/")[0] == "Data"


def pack_bytes(stage, names):
    """The pack of these files below the stage folder (see the module's comment)."""
    index = []
    contents = []
    for rel in names:
        data = open(os.path.join(stage, rel), "rb").read()
        index.append([rel, len(data)])
        contents.append(data)
    head = json.dumps(index, separators=(",", ":")).encode("utf-8")
    return PACK_MAGIC + len(head).to_bytes(4, "little") + head + b"".join(contents)


def write_packs(stage, out):
    names = []
    for folder, _, files in os.walk(stage):
        for name in files:
            names.append(os.path.relpath(os.path.join(folder, name), stage).replace(os.sep, "/"))
    names.sort()
    first = [n for n in names if not is_level_file(n)]
    levels = [n for n in names if is_level_file(n)]
    write_if_changed(os.path.join(out, FIRST_PACK), pack_bytes(stage, first))
    write_if_changed(os.path.join(out, LEVELS_PACK), pack_bytes(stage, levels))


def copy_screenshots(page, screenshots, out):
    """The pictures the manifest names (screenshots/NAME), from the screenshots folder."""
    manifest = json.load(open(os.path.join(page, "manifest.webmanifest"), encoding="utf-8"))
    for entry in manifest.get("screenshots", []):
        name = os.path.basename(entry["src"])
        src = os.path.join(screenshots, name)
        if os.path.isfile(src):
            copy_if_changed(src, os.path.join(out, "screenshots", name))
        else:
            print(f"make_site: no {src} for the manifest's screenshots", file=sys.stderr)


def make_site(page, build, assets, licence, out, screenshots=None):
    files = []
    for name in PAGE_FILES:
        if name in SQUEEZED:
            squeeze_script(os.path.join(page, name), os.path.join(out, name))
        elif name != "index.html":
            copy_if_changed(os.path.join(page, name), os.path.join(out, name))
        files.append(name)
    for name in GAME_FILES:
        if name in SQUEEZED:
            squeeze_script(os.path.join(build, name), os.path.join(out, name))
        else:
            copy_if_changed(os.path.join(build, name), os.path.join(out, name))
        files.append(name)
    write_packs(assets, out)
    files += [FIRST_PACK, LEVELS_PACK]
    copy_if_changed(licence, os.path.join(out, "licences", os.path.basename(licence)))
    if screenshots:
        copy_screenshots(page, screenshots, out)
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode())
        source = page if name == "index.html" else out
        digest.update(open(os.path.join(source, name), "rb").read())
    version = digest.hexdigest()[:16]
    # The page names every file with the version, so that a server may keep them for long, and
    # tells the loading screen how many bytes the code and the packs have.
    sizes = {name: os.path.getsize(os.path.join(out, name))
             for name in ("slotwise.wasm", FIRST_PACK, LEVELS_PACK)}
    build_info = json.dumps({"version": version, "bytes": sizes}, separators=(",", ":"))
    html = open(os.path.join(page, "index.html"), encoding="utf-8").read()
    html = html.replace("@SLOTWISE_SITE_VERSION@", version) \
               .replace("@SLOTWISE_SITE_BUILD@", build_info)
    write_if_changed(os.path.join(out, "index.html"), html.encode("utf-8"))
    template = open(os.path.join(page, "sw.js"), encoding="utf-8").read()
    listed = ["./"] + files
    worker = template.replace("@SLOTWISE_SITE_VERSION@", version) \
                     .replace("@SLOTWISE_SITE_FILES@", json.dumps(listed))
    write_if_changed(os.path.join(out, "sw.js"), worker.encode("utf-8"))
    for name in PRECOMPRESSED:
        precompress(out, name)


def main():
    parser = argparse.ArgumentParser()
    sub = parser.add_subparsers(dest="what", required=True)
    a = sub.add_parser("assets")
    a.add_argument("assets")
    a.add_argument("sources", nargs="*")
    a.add_argument("--out", required=True)
    a.add_argument("--stamp")
    s = sub.add_parser("site")
    s.add_argument("page")
    s.add_argument("build")
    s.add_argument("--assets", required=True, help="the staged assets folder")
    s.add_argument("--licence", required=True)
    s.add_argument("--screenshots", help="the folder of the manifest's screenshots")
    s.add_argument("--out", required=True)
    args = parser.parse_args()
    if args.what == "assets":
        stage_assets(args.assets, args.sources, args.out)
        if args.stamp:
            with open(args.stamp, "w") as f:
                f.write("staged\n")
    else:
        make_site(args.page, args.build, args.assets, args.licence, args.out, args.screenshots)


if __name__ == "__main__":
    main()
