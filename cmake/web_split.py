#!/usr/bin/env python3
"""Splits the browser edition's WebAssembly in two with Binaryen's
wasm-split: web_split.py WASM_SPLIT PROGRAM.wasm PROGRAM.js.symbols FIRST.wasm LATER.wasm

The first screen, the question whether to explain, is drawn by the app,
the kit, the console, the host and the explanations' question alone; the
code of what comes after the first key (the stages: diagrams, the rest of
the explanations, parameters, the model; the explore and practice modes)
goes into the second module, which the page asks for and compiles once the
first picture is on the screen. A call into it that comes before its code
stops the run, which starts again, its keys replayed, once the code is
compiled (see web/page.js), so the split changes when code is compiled,
never what runs."""
import pathlib
import re
import subprocess
import sys
import tempfile

LATER = ("diagrams::", "explanations::", "parameters::", "model::", "explore::", "practice::")
FIRST = ("explanations::ASK_EXPLANATION(",)
# The first screen shows no number: the console's number formats and
# parsing, and the C library's behind them, come later too.
LATER_FUNCTIONS = (
    "console::format_", "console::why_not_number(", "console::parse_number(", "console::plain_number(",
    "console::as_printed(", "console::shortest_at_least(", "console::(anonymous namespace)::compact(",
    "console::Console::input_number(", "console::Trace::", "console::json_quote(",
    "snprintf", "vsnprintf", "printf_core", "fmt_fp", "pop_arg", "strtof", "decfloat", "hexfloat", "__floatscan",
    "scanexp", "__shgetc", "__multf3", "__divtf3", "__addtf3", "__subtf3", "fmodl",
)


def leb(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def imported_functions(wasm):
    """The number of functions the module imports: the symbol map numbers
    them first, wasm-split numbers only those the module defines."""
    at = 8
    while at < len(wasm):
        section = wasm[at]
        size, at = leb(wasm, at + 1)
        end = at + size
        if section == 2:
            count, at = leb(wasm, at)
            functions = 0
            for _ in range(count):
                for _ in range(2):  # module and field names
                    length, at = leb(wasm, at)
                    at += length
                kind = wasm[at]
                at += 1
                if kind == 0:  # a function: its type
                    functions += 1
                    _, at = leb(wasm, at)
                elif kind in (1, 2):  # a table (with its element type) or a memory: limits
                    at += kind == 1
                    flags = wasm[at]
                    _, at = leb(wasm, at + 1)
                    if flags & 1:
                        _, at = leb(wasm, at)
                else:  # a global: type and mutability
                    at += 2
            return functions
        at = end
    return 0


def unescape(name):
    # Binaryen writes a character outside a name's own as \xx.
    out, i = bytearray(), 0
    while i < len(name):
        if name[i] == "\\" and re.fullmatch("[0-9a-f]{2}", name[i + 1 : i + 3]):
            out.append(int(name[i + 1 : i + 3], 16))
            i += 3
        else:
            out += name[i].encode()
            i += 1
    return out.decode("utf-8", "replace")


def main():
    wasm_split, program, symbols, first, later = sys.argv[1:6]
    wasm = pathlib.Path(program).read_bytes()
    imports = imported_functions(wasm)
    split = []
    for line in pathlib.Path(symbols).read_text().splitlines():
        index, _, name = line.partition(":")
        name = unescape(name)
        deferred = any(p in name for p in LATER) and not name.startswith(FIRST) or name.startswith(LATER_FUNCTIONS)
        if int(index) >= imports and deferred:
            split.append(str(int(index) - imports))
    with tempfile.NamedTemporaryFile("w", suffix=".txt") as listed:
        listed.write("\n".join(split) + "\n")
        listed.flush()
        subprocess.run(
            [wasm_split, "--split", "--quiet", "--split-funcs", "@" + listed.name, program, "-o1", first, "-o2", later,
             "--enable-bulk-memory", "--enable-mutable-globals", "--enable-sign-ext"],
            check=True,
        )


main()
