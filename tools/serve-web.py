#!/usr/bin/env python3
"""Serves the browser edition's site on a free port of this machine only
and prints the address to open; Ctrl+C ends.

    tools/serve-web.py SITE_DIR [OPTIONS]

The program's options that the page takes from its address go into it
(--explore, --practice, --speed F, --keys TEXT, --clock HH:MM:SS); any
other is said to be left out.
"""
import functools
import http.server
import sys
import urllib.parse

# The options the page takes, as its address's names; True: with a value.
PAGE_OPTIONS = {"--explore": ("mode", "explore"), "--practice": ("mode", "practice"),
                "--speed": ("speed", True), "--keys": ("keys", True), "--clock": ("clock", True)}
# The desktop's own, of no use in a browser; their values are skipped too.
WITH_VALUE = {"--scale", "--hardcopy-dir", "--hardcopy-format", "--keys-file", "--trace", "--screen",
              "--screenshot"}


def address_query(args):
    query, left_out = [], []
    i = 0
    while i < len(args):
        a = args[i]
        if a in PAGE_OPTIONS:
            name, value = PAGE_OPTIONS[a]
            if value is True:
                if i + 1 >= len(args):
                    sys.exit(f"tavimo: {a} needs a value")
                i += 1
                value = args[i]
            query.append((name, value))
        else:
            left_out.append(a)
            if a in WITH_VALUE:
                i += 1
        i += 1
    if left_out:
        print(f"tavimo: the browser edition leaves out {' '.join(left_out)}", file=sys.stderr)
    return urllib.parse.urlencode(query, quote_via=urllib.parse.quote)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    # The page asks for a handful of files: no line for each of them.
    def log_message(self, format, *args):
        pass


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: tools/serve-web.py SITE_DIR [OPTIONS]")
    site = sys.argv[1]
    query = address_query(sys.argv[2:])
    handler = functools.partial(QuietHandler, directory=site)
    # Port 0: the system picks one that is free; 127.0.0.1: no other machine
    # reaches it.
    with http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler) as server:
        port = server.server_address[1]
        url = f"http://127.0.0.1:{port}/" + (f"index.html?{query}" if query else "")
        print(f"tavimo: open {url} in a browser on this machine (Ctrl+C ends)", flush=True)
        print(f"  from another machine: ssh -L {port}:127.0.0.1:{port} to this one, then the same address",
              flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    print("tavimo: the browser edition is no longer served", flush=True)


if __name__ == "__main__":
    main()
