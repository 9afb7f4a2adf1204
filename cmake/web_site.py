#!/usr/bin/env python3
"""Writes the browser edition's site from the page's sources and the built
program: web_site.py WEB_DIR PROGRAM_DIR ICON_DIR SITE_DIR.

The program's script goes into the page itself, and with it the first part
of the program's WebAssembly (tavimo-first.wasm, which draws the first
screen: cmake/web_split.py), deflated and in base64, and the small module
that inflates it (inflate.wasm), so the page needs no second request before
the program can start; the page's policy then carries the hash of each of
its scripts. The second part (tavimo-later.wasm, the rest), deflated and in
base64 too, is a script of its own, tavimo-later.js, which the page asks for
once its first picture is shown: in the page it would hold that picture
back while the page arrives. The service worker's store is named after the
hash of every file, so each build that changes one is a new version."""
import base64
import hashlib
import json
import pathlib
import re
import sys
import zlib

web, program, icons, site = map(pathlib.Path, sys.argv[1:5])
site.mkdir(parents=True, exist_ok=True)

page = (web / "index.html").read_text(encoding="utf-8")
script = (program / "tavimo.js").read_text(encoding="utf-8")
first = (program / "tavimo-first.wasm").read_bytes()
later = (program / "tavimo-later.wasm").read_bytes()


def deflated(code):
    # Raw DEFLATE at its best: the format hosts/web/web_inflate.cpp reads.
    deflate = zlib.compressobj(9, zlib.DEFLATED, -15, 9)
    return base64.b64encode(deflate.compress(code) + deflate.flush()).decode()


script = "var tavimoCode = {inflater: \"%s\", program: \"%s\", size: %d};\n%s" % (
    base64.b64encode((program / "inflate.wasm").read_bytes()).decode(),
    deflated(first),
    len(first),
    script,
)
# Handed to the page's script, which compiles it.
later_script = 'tavimo.laterCode("%s", %d);\n' % (deflated(later), len(later))
if "</script" in script.lower():
    sys.exit("tavimo.js cannot stand inside the page: it holds </script")
tag = '<script id="program" src="tavimo.js"></script>'
if tag not in page:
    sys.exit("index.html has no " + tag)
page = page.replace(tag, '<script id="program">' + script + "</script>")
hashes = " ".join(
    "'sha256-" + base64.b64encode(hashlib.sha256(body.encode("utf-8")).digest()).decode() + "'"
    for body in re.findall(r"<script[^>]*>(.*?)</script>", page, re.S)
)
page = page.replace("@SCRIPT_HASHES@", hashes)

files = {
    "index.html": page.encode("utf-8"),
    "manifest.webmanifest": (web / "manifest.webmanifest").read_bytes(),
    "icon.svg": (icons / "scalable/apps/tavimo.svg").read_bytes(),
    "icon-256.png": (icons / "256x256/apps/tavimo.png").read_bytes(),
    "tavimo-later.js": later_script.encode("utf-8"),
}
names = sorted(files)
version = hashlib.sha256(b"".join(hashlib.sha256(files[name]).digest() for name in names)).hexdigest()[:16]
worker = (web / "sw.js").read_text(encoding="utf-8")
for mark in ("@TAVIMO_SITE_VERSION@", '"@TAVIMO_SITE_FILES@"'):
    if mark not in worker:
        sys.exit("sw.js has no " + mark)
worker = worker.replace("@TAVIMO_SITE_VERSION@", version)
worker = worker.replace('"@TAVIMO_SITE_FILES@"', ", ".join(json.dumps(name) for name in names))
files["sw.js"] = worker.encode("utf-8")
for name, data in files.items():
    target = site / name
    if not target.exists() or target.read_bytes() != data:
        target.write_bytes(data)
# The site is these files alone: one an earlier build wrote is gone.
for target in site.iterdir():
    if target.name not in files:
        target.unlink()
