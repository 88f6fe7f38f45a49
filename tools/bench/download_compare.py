#!/usr/bin/env python3
"""lexorva-import --download of the whole catalogue from a loopback service.

Usage: tools/bench/download_compare.py [BUILD_DIR] [--delay MS]   (a Release build gives the real figures)

Writes an invented document of 50 to 500 KB for every provision of the
built-in catalogue (its rows read from `lexorva-import --missing`), with the
bulletin's rank codes and the state's ambito, and for a few state laws a
regional law of the same rank and number as a decoy; serves them with the
test bulletin server on the loopback address, and times lexorva-import
--download over a fresh demo library three times: from an empty cache (every
row searched and every document downloaded), from the full cache the first
run left (nothing asked), and with --update when nothing changed. For each
run: the wall time, the peak resident size, and the search and document
requests it sent (counted in the server's log). Without a delay the pause
between requests is 0: the pause is what a real run waits, not what the
importer costs. --delay MS makes the server wait MS ms before every answer,
as the real service takes about a second, and the importer keeps its own
pause (half a second between the starts of two requests), as a real run.
The goals, without a delay: under 30 s from an empty cache, under 5 s from a
full one, under 16 MB resident; with --delay 1000: under 6 minutes from an
empty cache and under 30 s for --update when nothing changed.
"""
import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

ARGS = argparse.ArgumentParser(description="lexorva-import --download from a loopback service")
ARGS.add_argument("build", nargs="?", default="build", help="the build folder (default: build)")
ARGS.add_argument("--delay", type=int, default=0, metavar="MS", help="the server's wait before every answer")
OPTIONS = ARGS.parse_args()
BUILD = OPTIONS.build
BIN = os.path.join(BUILD, "bin")
SERVER = os.path.join(BUILD, "tests", "lexorva-test-bulletin-server")
WORDS = ("el la de los las del que por con para sobre cuando según será podrá artículo apartado "
         "régimen jurisdicción órgano sanción procedimiento resolución competencia ejército "
         "disposición tribunal militar penal pena año días público señalado").split()
# The bulletin's rank codes for the catalogue's rank names; a rank not here
# gets a rango element without a code.
RANKS = {"CONSTITUCION": ("1070", "Constitución"), "LEY ORGANICA": ("1290", "Ley Orgánica"), "LEY": ("1300", "Ley"),
         "R.D.LEGISLATIVO": ("1310", "Real Decreto Legislativo"), "REAL DECRETO LEY": ("1320", "Real Decreto-ley"),
         "REAL DECRETO": ("1340", "Real Decreto"), "ORDEN": ("1350", "Orden"), "DECRETO": ("1510", "Decreto"),
         "ACUERDO": ("1020", "Acuerdo"), "CONVENIO": ("1180", "Acuerdo Internacional"),
         "TRATADO": ("1180", "Acuerdo Internacional"), "REGLAMENTO CGPJ": ("1220", "Reglamento")}
STATE = '<ambito codigo="1">Estatal</ambito>'
REGIONAL = '<ambito codigo="2">Autonómico</ambito>'
DECOY_EVERY = 30  # of the numbered state laws, every 30th gets a regional decoy
LINE = re.compile(r"^  (\S+)\s+(.{76})  (falta|de demostración)$")


def rows():
    """{(date AAAAMMDD, rank, number N/AAAA or ""): how many documents it gets}: one, or two where
    two rows of one pack have it, as two laws of one day without a number, which the service
    then gives as two candidates."""
    empty = tempfile.mkdtemp(prefix="lexorva-download-bench-rows-")
    try:
        listing = subprocess.run([os.path.join(BIN, "lexorva-import"), "--missing", "-C", empty],
                                 check=True, capture_output=True, text=True).stdout
    finally:
        shutil.rmtree(empty)
    packs = {}
    for line in listing.splitlines():
        match = LINE.match(line)
        if not match:
            continue
        row = match.group(2)
        day = re.fullmatch(r"(\d{1,2})/(\d{1,2})/(\d{2}|\d{4})", row[:10].strip())
        if not day:
            continue
        year = int(day.group(3)) + (1900 if len(day.group(3)) == 2 else 0)
        tail = row[53:].split()
        number = ""
        if tail and re.fullmatch(r"\d+/\d{2}", tail[-1]):
            number = tail[-1].split("/")[0] + f"/{1900 + int(tail[-1].split('/')[1])}"
        rank = " ".join(t for t in tail if "/" not in t and not t.isdigit())
        key = (f"{year:04d}{int(day.group(2)):02d}{int(day.group(1)):02d}", rank, number)
        packs.setdefault(key, []).append(match.group(1).split(".")[-1])
    return {key: 2 if len(set(p)) < len(p) else 1 for key, p in sorted(packs.items())}


def rank_element(rank):
    if rank in RANKS:
        code, name = RANKS[rank]
        return f'<rango codigo="{code}">{name}</rango>', name
    return f"<rango>{rank or 'Ley'}</rango>", rank or "Ley"


def write_document(rng, path, identifier, ambito, day, rank, number):
    element, name = rank_element(rank)
    size = rng.randint(50 << 10, 500 << 10)
    with open(path, "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="utf-8"?>\n<response><status><code>200</code></status><data>'
                  f"<metadatos><identificador>{identifier}</identificador>{ambito}{element}"
                  f"<fecha_disposicion>{day}</fecha_disposicion><numero_oficial>{number}</numero_oficial>"
                  f"<titulo>{name} {number} generada para medir.</titulo>"
                  "<fecha_actualizacion>20200101</fecha_actualizacion></metadatos><texto>\n")
        article = 0
        while out.tell() < size:
            article += 1
            paragraph = " ".join(rng.choice(WORDS) for _ in range(rng.randint(40, 120)))
            out.write(f'<bloque id="a{article}" tipo="precepto"><version fecha_vigencia="{day}">'
                      f'<p class="articulo">Artículo {article}.</p><p class="parrafo">{paragraph}.</p>'
                      "</version></bloque>\n")
        out.write("</texto></data></response>\n")


def write_documents(folder):
    """The documents and, of them, the regional decoys."""
    rng = random.Random(26)
    keys = [key for key, documents in rows().items() for _ in range(documents)]
    decoys = 0
    state_laws = 0
    for n, (day, rank, number) in enumerate(keys):
        identifier = f"BOE-A-{day[:4]}-{90000 + n}"
        write_document(rng, os.path.join(folder, identifier + ".xml"), identifier, STATE, day, rank, number)
        if rank == "LEY" and number:
            state_laws += 1
            if state_laws % DECOY_EVERY == 0:
                decoy = f"BOE-A-{day[:4]}-{95000 + n}"
                write_document(rng, os.path.join(folder, decoy + ".xml"), decoy, REGIONAL, day, rank, number)
                decoys += 1
    return len(keys) + decoys, decoys


def requests(log, start):
    """The search and the document requests the log holds past `start` bytes."""
    with open(log, "rb") as lines:
        lines.seek(start)
        sent = [line for line in lines.read().decode("utf-8", "replace").splitlines() if line.startswith("GET ")]
    documents = sum(1 for line in sent if "/id/" in line.split("?")[0])
    return len(sent) - documents, documents


def run(argv, env):
    """Wall time and peak resident size (GNU time) of one download."""
    start = time.perf_counter()
    done = subprocess.run(["/usr/bin/time", "-f", "%M"] + argv, env=env, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, text=True)
    seconds = time.perf_counter() - start
    summary = done.stdout.strip().splitlines()[-1] if done.stdout.strip() else "(nothing)"
    return seconds, int(done.stderr.strip().splitlines()[-1]) / 1024, summary


def main():
    if not os.path.exists("/usr/bin/time"):
        sys.exit("GNU time is not installed (time, tools/install-packages)")
    folder = tempfile.mkdtemp(prefix="lexorva-download-bench-")
    server = None
    try:
        documents = os.path.join(folder, "docs")
        os.makedirs(documents)
        count, decoys = write_documents(documents)
        megabytes = sum(os.path.getsize(os.path.join(documents, f)) for f in os.listdir(documents)) / (1 << 20)
        log = os.path.join(folder, "log")
        server = subprocess.Popen([SERVER, documents, log, "--delay", str(OPTIONS.delay)], stdout=subprocess.PIPE,
                                  text=True)
        port = server.stdout.readline().strip()
        env = {"PATH": "/nonexistent", "HOME": folder, "XDG_CACHE_HOME": os.path.join(folder, "cache"),
               "LANG": "C.UTF-8", "LEXORVA_BULLETIN_URL": f"http://127.0.0.1:{port}/api"}
        if OPTIONS.delay == 0:
            env["LEXORVA_BULLETIN_PAUSE"] = "0"
        print(f"{count} documents ({decoys} of them regional decoys), {megabytes:.0f} MB, "
              f"the server waits {OPTIONS.delay} ms before each answer")
        library = None
        slow = OPTIONS.delay >= 1000
        runs = (("empty cache", [], 360 if slow else 30), ("full cache", [], None if slow else 5),
                ("--update", ["--update"], 30 if slow else None))
        for what, extra, goal in runs:
            if what != "--update":  # --update runs on the library the full cache filled
                library = os.path.join(folder, what.replace(" ", "-"))
                subprocess.run([os.path.join(BIN, "lexorva-library"), library], check=True, stdout=subprocess.DEVNULL)
            start = os.path.getsize(log) if os.path.exists(log) else 0
            seconds, resident, summary = run([os.path.join(BIN, "lexorva-import"), "--download"] + extra +
                                             ["-C", library], env)
            searches, downloads = requests(log, start) if os.path.exists(log) else (0, 0)
            goals = f" (goal: under {goal})" if goal and (OPTIONS.delay == 0 or slow) else ""
            print(f"{what:12} {seconds:7.1f} s{goals:17} {resident:5.1f} MB resident"
                  f"{' (goal: under 16)' if OPTIONS.delay == 0 else ''}  {searches:4} searches"
                  f" {downloads:4} documents  {summary}")
    finally:
        if server:
            server.kill()
            server.wait()
        shutil.rmtree(folder)


main()
