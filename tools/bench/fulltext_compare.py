#!/usr/bin/env python3
"""The search in all of a pack's texts against the tools a user would reach for.

Usage: tools/bench/fulltext_compare.py [BUILD_DIR] [ROUNDS]
       (a Release build gives the real figures; ROUNDS defaults to 7)

Writes the demo library and a pack 20 times larger (97 texts of 2.3 MB, a few
of them with words of their own planted near their end) into a temporary
folder. Then, hot cache, one process at a time, every command of a request
run once a round, side by side, for ROUNDS rounds, and the median taken:
cat of the same files (the floor); lexorva-bench-fulltext with one thread
(-j 1) and with the program's own choice of threads; grep -l -i -F
(LC_ALL=C) for one word; rg -j1 -l -i -F and rg -l -i -F with every thread
for one word, and chained (each run reading only the files the one before
listed) for two and three words. The one-thread commands (cat, grep,
lexorva -j 1, rg -j1) run on one processor of their own where taskset is
installed, so that the kernel's read-ahead runs on no other. Prints each time
as a ratio to cat and to the best peer, the peak resident size of lexorva,
and the speed goals.

The words are ordinary Spanish words of 6 to 14 letters, most ending in A, O,
E or S: common ones, ones found in a few texts, one found nowhere, and a
request of three words that all occur in some texts.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build-release"
ROUNDS = int(sys.argv[2]) if len(sys.argv) > 2 else 7
BIN = os.path.join(BUILD, "bin")
LARGE_PACK = 4
LARGE_TEXTS = 97
LARGE_TEXT_BYTES = 2300 * 1024
ENV = dict(os.environ, LC_ALL="C")
# One processor for the one-thread commands: the last this process may use.
ONE = ["taskset", "-c", str(max(os.sched_getaffinity(0)))] if shutil.which("taskset") else []

# Words the demo prose does not hold, planted in a few texts: entry -> words.
PLANTED = {
    5: ["embarcaciones"], 88: ["embarcaciones"],
    11: ["viticultura"], 83: ["viticultura"],
    29: ["ferroviario"], 61: ["ferroviario"],
    20: ["astilleros"], 70: ["pesqueras"],
    47: ["viticultura", "astilleros", "pesqueras"], 90: ["viticultura", "astilleros", "pesqueras"],
}

# (what, words): the requests timed on each pack.
REQUESTS = [
    ("1 word, common", ["procedimiento"]),
    ("1 word, in a few texts", ["viticultura"]),
    ("1 word, in a few texts", ["embarcaciones"]),
    ("1 word, nowhere", ["mariposas"]),
    ("2 words, each in a few texts", ["ferroviario", "embarcaciones"]),
    ("2 words, one nowhere", ["competente", "mariposas"]),
    ("3 words, all in some texts", ["viticultura", "astilleros", "pesqueras"]),
    ("3 words, common", ["procedimiento", "materia", "generales"]),
    ("3 words, one nowhere", ["competente", "ferroviario", "mariposas"]),
]


def run_ms(argv, cwd):
    """Wall time of one process in ms, its output discarded."""
    start = time.perf_counter()
    status = subprocess.run(argv, cwd=cwd, stdout=subprocess.DEVNULL, env=ENV).returncode
    if status not in (0, 1):
        sys.exit(f"{argv[0]} failed")
    return (time.perf_counter() - start) * 1000


def chain_ms(threads, words, texts, cwd):
    """rg once a word, each run given only the files the one before listed."""
    start = time.perf_counter()
    files = texts
    for word in words:
        if not files:
            break
        pinned = ONE if threads == ["-j1"] else []
        done = subprocess.run(pinned + ["rg"] + threads + ["-l", "-i", "-F", word] + files, cwd=cwd,
                              stdout=subprocess.PIPE, env=ENV)
        files = done.stdout.decode().split()
    return (time.perf_counter() - start) * 1000


def peak_kib(argv, cwd):
    """Peak resident size through GNU time (a forked Python would count its own)."""
    if not os.path.exists("/usr/bin/time"):
        return None
    done = subprocess.run(["/usr/bin/time", "-f", "%M"] + argv, cwd=cwd, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, env=ENV, text=True)
    return int(done.stderr.strip().splitlines()[-1])


def write_large_pack(demo, folder):
    """Demo prose without its end bytes, a window of it a text, some words planted."""
    prose = bytearray()
    for name in sorted(os.listdir(demo)):
        with open(os.path.join(demo, name), "rb") as text:
            prose += text.read().replace(b"\x1a", b"")
        if len(prose) > 2 * LARGE_TEXT_BYTES:
            break
    os.makedirs(folder)
    shutil.copy(os.path.join(demo, "0"), folder)
    for entry in range(1, LARGE_TEXTS + 1):
        start = entry * 40993 % len(prose)
        text = (prose[start:] + prose)[:LARGE_TEXT_BYTES]
        for k, word in enumerate(PLANTED.get(entry, [])):
            # On a line of its own near the end: the text is read almost whole.
            at = text.index(b"\r\n", len(text) * (85 + 3 * k) // 100) + 2
            text[at:at] = word.encode() + b"\r\n"
        with open(os.path.join(folder, f"{entry}.{LARGE_PACK}"), "wb") as out:
            out.write(text)


def commands(folder, pack, texts, words):
    """(name, the argv whose peak size is shown or False, is a peer, how to time it once)."""
    scan = os.path.abspath(os.path.join(BIN, "lexorva-bench-fulltext"))
    rows = [("cat (the floor)", False, False, lambda: run_ms(ONE + ["cat"] + texts, folder))]
    for threads, label in ((["-j", "1"], "1 thread"), ([], "all threads")):
        argv = (ONE if threads else []) + [scan] + threads + [".", str(pack)] + words
        rows.append((f"lexorva, {label}", argv, False, lambda argv=argv: run_ms(argv, folder)))
    if len(words) == 1:
        rows.append(("grep -l -i -F", False, True,
                     lambda: run_ms(ONE + ["grep", "-l", "-i", "-F", words[0]] + texts, folder)))
    if shutil.which("rg"):
        for threads, label in ((["-j1"], "rg -j1"), ([], "rg, all threads")):
            name = f"{label} -l -i -F" if len(words) == 1 else f"{label}, chained {len(words)} times"
            rows.append((name, False, True, lambda threads=threads: chain_ms(threads, words, texts, folder)))
    return rows


def compare(title, folder, pack):
    texts = ["0"] + sorted((n for n in os.listdir(folder) if n.endswith(f".{pack}")),
                           key=lambda n: int(n.split(".")[0]))
    size = sum(os.path.getsize(os.path.join(folder, n)) for n in texts)
    print(f"\n{title}: {len(texts)} texts, {size / 1e6:.1f} MB, median of {ROUNDS} rounds, "
          f"load average {os.getloadavg()[0]:.1f} at the start")
    subprocess.run(["cat"] + texts, cwd=folder, stdout=subprocess.DEVNULL)  # warm the cache
    results = []
    for what, words in REQUESTS:
        rows = commands(folder, pack, texts, words)
        times = {name: [] for name, _, _, _ in rows}
        for _ in range(ROUNDS):
            for name, _, _, once in rows:
                times[name].append(once())
        medians = {name: statistics.median(ms) for name, ms in times.items()}
        floor = medians["cat (the floor)"]
        peers = [medians[name] for name, _, peer, _ in rows if peer]
        best_peer = min(peers) if peers else None
        print(f"\n  {what}: {' '.join(words)}")
        for name, lexorva, _, _ in rows:
            ms = medians[name]
            to_peer = f"{ms / best_peer:5.2f} x best peer" if best_peer else ""
            rss = peak_kib(lexorva, folder) if lexorva else None
            peak = f"  {rss:6d} KiB peak" if rss else ""
            print(f"    {name:32} {ms:8.1f} ms  {ms / floor:5.2f} x cat  {to_peer}{peak}")
        results.append((what, words, medians))
    return results


def goals(results):
    """The speed goals of the large pack, each request on its own."""
    print("\n  Goals on the large pack:")
    for what, words, m in results:
        cat = m["cat (the floor)"]
        one, every = m["lexorva, 1 thread"], m["lexorva, all threads"]
        rg_all = m.get("rg, all threads -l -i -F") or m.get(f"rg, all threads, chained {len(words)} times")
        rg_one = m.get(f"rg -j1, chained {len(words)} times")
        checks = [(f"1 thread within {1.3 if len(words) == 1 else 1.5}x of cat",
                   one <= (1.3 if len(words) == 1 else 1.5) * cat)]
        if rg_one and len(words) == 3:
            checks.append(("1 thread at least 2x faster than the rg -j1 chain", 2 * one <= rg_one))
        if rg_all:
            checks.append(("all threads faster than rg with all threads", every < rg_all))
        if (os.cpu_count() or 1) >= 4:
            checks.append(("all threads within 0.6x of cat", every <= 0.6 * cat))
        marks = ", ".join(f"{name}: {'yes' if ok else 'NO'}" for name, ok in checks)
        print(f"    {' '.join(words)}: {marks}")


def main():
    with tempfile.TemporaryDirectory(prefix="lexorva-fulltext-") as work:
        demo = os.path.join(work, "demo")
        subprocess.run([os.path.join(BIN, "lexorva-library"), demo], check=True, stdout=subprocess.DEVNULL)
        print(f"{os.cpu_count()} processors, {len(os.sched_getaffinity(0))} for this run")
        for what, words, m in compare("Pack 1 of the demo library", demo, 1):
            ms = m["lexorva, all threads"]
            print(f"  demo pack, {' '.join(words)}: whole process under 5 ms: {'yes' if ms < 5 else 'NO'} ({ms:.1f} ms)")
        large = os.path.join(work, "large")
        write_large_pack(demo, large)
        goals(compare(f"Pack {LARGE_PACK}, 20 times larger", large, LARGE_PACK))


if __name__ == "__main__":
    main()
