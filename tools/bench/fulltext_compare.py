#!/usr/bin/env python3
"""The search in all of a pack's texts against the tools a user would reach for.

Usage: tools/bench/fulltext_compare.py [BUILD_DIR]   (a Release build gives the real figures)

Writes the demo library and a pack 20 times larger (100 texts of 2 MB) into a
temporary folder, then times, hot cache, one process at a time, best of
several runs: lexorva-bench-fulltext with one word that is nowhere (every
text read to its end), one common word and three words; cat of the same files
(the floor); grep -l -i -F with one word (LC_ALL=C); rg -j1 -l -i -F where
installed. Also the peak resident size of each process (with GNU time).
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build"
BIN = os.path.join(BUILD, "bin")
LARGE_PACK = 4
LARGE_TEXTS = 100
LARGE_TEXT_BYTES = 2 << 20


ENV = dict(os.environ, LC_ALL="C")


def run(argv, cwd):
    """Wall time of one process in ms, its output discarded."""
    start = time.perf_counter()
    status = subprocess.run(argv, cwd=cwd, stdout=subprocess.DEVNULL, env=ENV).returncode
    if status not in (0, 1):
        sys.exit(f"{argv[0]} failed")
    return (time.perf_counter() - start) * 1000


def peak_kib(argv, cwd):
    """Peak resident size through GNU time (a forked Python would count its own)."""
    if not os.path.exists("/usr/bin/time"):
        return None
    done = subprocess.run(["/usr/bin/time", "-f", "%M"] + argv, cwd=cwd, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, env=ENV, text=True)
    return int(done.stderr.strip().splitlines()[-1])


def best(argv, cwd, runs):
    return min(run(argv, cwd) for _ in range(runs)), peak_kib(argv, cwd)


def write_large_pack(demo, folder):
    """Demo prose without its end bytes, repeated to 2 MB a text."""
    prose = bytearray()
    for name in sorted(os.listdir(demo)):
        with open(os.path.join(demo, name), "rb") as text:
            prose += text.read().replace(b"\x1a", b"")
        if len(prose) > LARGE_TEXT_BYTES:
            break
    os.makedirs(folder)
    shutil.copy(os.path.join(demo, "0"), folder)
    for entry in range(1, LARGE_TEXTS + 1):
        with open(os.path.join(folder, f"{entry}.{LARGE_PACK}"), "wb") as text:
            start = entry * 4099 % len(prose)
            text.write((prose[start:] + prose * 2)[:LARGE_TEXT_BYTES])


def compare(title, folder, pack, runs):
    texts = ["0"] + sorted((n for n in os.listdir(folder) if n.endswith(f".{pack}")), key=lambda n: int(n.split(".")[0]))
    size = sum(os.path.getsize(os.path.join(folder, n)) for n in texts)
    print(f"\n{title}: {len(texts)} texts, {size / 1e6:.1f} MB")
    scan = os.path.abspath(os.path.join(BIN, "lexorva-bench-fulltext"))
    rows = [
        ("cat (the floor)", ["cat"] + texts),
        ("lexorva, one word nowhere", [scan, ".", str(pack), "XILOFONISTA"]),
        ("lexorva, one common word", [scan, ".", str(pack), "reglamento"]),
        ("lexorva, three words", [scan, ".", str(pack), "artículo", "régimen", "XILOFONISTA"]),
        ("grep -l -i -F, word nowhere", ["grep", "-l", "-i", "-F", "XILOFONISTA"] + texts),
        ("grep -l -i -F, common word", ["grep", "-l", "-i", "-F", "reglamento"] + texts),
    ]
    if shutil.which("rg"):
        rows.append(("rg -j1 -l -i -F, word nowhere", ["rg", "-j1", "-l", "-i", "-F", "XILOFONISTA"] + texts))
    best(["cat"] + texts, folder, 2)  # warm the cache
    floor = None
    for name, argv in rows:
        ms, rss = best(argv, folder, runs)
        floor = floor or ms
        peak = f"{rss:7d} KiB peak" if rss else ""
        print(f"  {name:34} {ms:8.1f} ms  {ms / floor:5.2f} x cat  {peak}")


def main():
    with tempfile.TemporaryDirectory(prefix="lexorva-fulltext-") as work:
        demo = os.path.join(work, "demo")
        subprocess.run([os.path.join(BIN, "lexorva-library"), demo], check=True, stdout=subprocess.DEVNULL)
        compare("Pack 1 of the demo library", demo, 1, 20)
        large = os.path.join(work, "large")
        write_large_pack(demo, large)
        compare(f"Pack {LARGE_PACK}, 20 times larger", large, LARGE_PACK, 5)


if __name__ == "__main__":
    main()
