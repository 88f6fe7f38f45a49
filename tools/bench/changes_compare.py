#!/usr/bin/env python3
"""lexorva-import --changes against git's word diff, and over a whole cached catalogue.

Usage: tools/bench/changes_compare.py [BUILD_DIR]   (a Release build gives the real figures)

Writes into a temporary folder invented documents in the bulletin's XML:
- one of 2,000 articles, a third of them reworded by a later reform (words
  changed, added and dropped, a paragraph now and then added), and its two
  wordings as plain text; times, hot cache, best of several runs,
  lexorva-import --changes from the XML against
  git diff --no-index --word-diff=plain on the two plain texts. Goal: at most
  twice git's time.
- a cache of one document for each catalogue row (about 600 texts, from tens
  of kilobytes to several megabytes; most reformed in a share of their
  articles, some never) and a
  library whose texts' heads name them; times lexorva-import --changes over
  the library, from the cache alone, and its peak resident size. Goals:
  under 10 s and under 64 MB.
"""
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build"
IMPORTER = os.path.abspath(os.path.join(BUILD, "bin", "lexorva-import"))
RUNS = 5
ARTICLES = 2000

WORDS = ("el la de los las del que por con para sobre cuando según será podrá artículo apartado "
         "régimen jurisdicción órgano sanción procedimiento resolución competencia Estado "
         "disposición tribunal ley penal pena año días público señalado Cortes Generales").split()

HEAD = ('<?xml version="1.0" encoding="utf-8"?>\n<response><status><code>200</code></status><data>'
        "<metadatos><identificador>{id}</identificador><rango>Ley</rango>"
        "<fecha_disposicion>19781227</fecha_disposicion><numero_oficial>{number}</numero_oficial>"
        "<titulo>Ley {number}, generada para medir.</titulo></metadatos>"
        '<analisis><referencias><posteriores><posterior referencia="BOE-A-2011-90001">'
        "<relacion>SE MODIFICA</relacion><texto>los arts. reformados, por Ley 1/2011.</texto></posterior>"
        "</posteriores></referencias></analisis><texto>\n")


def paragraph(rng):
    words = [rng.choice(WORDS) for _ in range(rng.randint(30, 90))]
    words[0] = words[0].capitalize()
    return " ".join(words) + "."


def reworded(rng, text):
    """The paragraph with a few words changed, added or dropped."""
    words = text.split(" ")
    for _ in range(rng.randint(1, 5)):
        at = rng.randrange(len(words))
        kind = rng.random()
        if kind < 0.4:
            words[at] = rng.choice(WORDS)
        elif kind < 0.7:
            words.insert(at, rng.choice(WORDS))
        elif len(words) > 2:
            del words[at]
    return " ".join(words)


def article(rng, number, reform_share):
    """The article's two wordings (paragraph lists) and its block in XML."""
    first = [f"Artículo {number}."] + [paragraph(rng) for _ in range(rng.randint(2, 6))]
    second = first
    if rng.random() < reform_share:
        second = [first[0]] + [reworded(rng, p) if rng.random() < 0.7 else p for p in first[1:]]
        if rng.random() < 0.2:
            second.append(paragraph(rng))
        if second == first:
            second = first + [paragraph(rng)]
    xml = [f'<bloque id="a{number}" tipo="precepto" titulo="Artículo {number}">']
    for norm, day, wording in (("BOE-A-1978-90001", "19781229", first), ("BOE-A-2011-90001", "20110927", second)):
        if wording is second and second is first:
            break
        xml.append(f'<version id_norma="{norm}" fecha_publicacion="{day}" fecha_vigencia="{day}">')
        xml += [f'<p class="parrafo">{p}</p>' for p in wording]
        xml.append("</version>")
    xml.append("</bloque>\n")
    return first, second, "".join(xml)


def write_document(path, identifier, articles, reform_share, rng, plain=None):
    with open(path, "w", encoding="utf-8") as out:
        out.write(HEAD.format(id=identifier, number=identifier[-5:] + "/1978"))
        before, after = [], []
        for number in range(1, articles + 1):
            first, second, xml = article(rng, number, reform_share)
            out.write(xml)
            before += first
            after += second
        out.write("</texto></data></response>\n")
    if plain:
        for name, wording in zip(plain, (before, after)):
            with open(name, "w", encoding="utf-8") as out:
                out.write("\n".join(wording) + "\n")


def elapsed_ms(argv, ok=(0,), cwd=None):
    """Wall time of one process, its output discarded."""
    start = time.perf_counter()
    if subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=cwd).returncode not in ok:
        sys.exit(f"{' '.join(argv)} failed")
    return (time.perf_counter() - start) * 1000


def peak_kib(argv, env=None):
    """Peak resident size through GNU time: the child of a forked Python would count the Python."""
    done = subprocess.run(["/usr/bin/time", "-f", "%M"] + argv, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                          text=True, env=env)
    return int(done.stderr.strip().splitlines()[-1])


def catalogue_rows(library):
    """The catalogue's text names, as --missing lists them for an empty library."""
    listing = subprocess.run([IMPORTER, "--missing", "-C", library], capture_output=True, text=True).stdout
    return [line.split()[0] for line in listing.splitlines() if line.startswith("  ") and line.split()[0][0].isdigit()]


def write_catalogue(folder):
    """A cache with a document for each row and a library whose texts name them."""
    library = os.path.join(folder, "biblioteca")
    cache = os.path.join(folder, "cache")
    documents = os.path.join(cache, "lexorva", "boletin")
    os.makedirs(library)
    os.makedirs(documents)
    rng = random.Random(570)
    total = 0
    rows = catalogue_rows(library)
    for index, name in enumerate(rows):
        identifier = f"BOE-A-1978-{90000 + index:05d}"
        size = rng.random()
        articles = rng.randint(20, 150) if size < 0.9 else rng.randint(300, 1000) if size < 0.99 else rng.randint(2000, 4000)
        share = 0 if rng.random() < 0.4 else rng.uniform(0.05, 0.4)  # many provisions never reformed
        path = os.path.join(documents, identifier + ".xml")
        write_document(path, identifier, articles, share, rng)
        total += os.path.getsize(path)
        head = f"  Ley {index}\r\n\r\n{identifier}\r\nTexto consolidado\r\nVigente a 01/01/1998\r\n\r\nTexto.\r\n"
        with open(os.path.join(library, name), "wb") as out:
            out.write(head.encode("cp850") + b"\x1a")
    return library, cache, len(rows), total


def main():
    if not os.path.exists("/usr/bin/time"):
        sys.exit("GNU time is not installed (time, tools/install-packages)")
    if not shutil.which("git"):
        sys.exit("git is not installed")
    folder = tempfile.mkdtemp(prefix="lexorva-changes-bench-")
    try:
        document = os.path.join(folder, "ley.xml")
        before, after = os.path.join(folder, "antes.txt"), os.path.join(folder, "despues.txt")
        write_document(document, "BOE-A-1978-90001", ARTICLES, 1 / 3, random.Random(35), (before, after))
        changes = [IMPORTER, "--changes", "--from", "1979-01-01", "--to", "2020-01-01", document]
        ours = min(elapsed_ms(changes) for _ in range(RUNS))
        git = ["git", "diff", "--no-index", "--word-diff=plain", before, after]
        theirs = min(elapsed_ms(git, ok=(0, 1), cwd=folder) for _ in range(RUNS))
        print(f"document {os.path.getsize(document) / (1 << 20):.1f} MB, {ARTICLES} articles, a third reworded")
        print(f"lexorva-import --changes      {ours:8.0f} ms  {peak_kib(changes) / 1024:6.1f} MB resident")
        print(f"git diff --word-diff=plain    {theirs:8.0f} ms  {peak_kib(git) / 1024:6.1f} MB resident")
        print(f"ratio {ours / theirs:.2f} (goal: at most 2)")

        library, cache, rows, total = write_catalogue(folder)
        env = {"PATH": "/usr/bin:/bin", "HOME": folder, "XDG_CACHE_HOME": cache, "LANG": "C.UTF-8"}
        listing = [IMPORTER, "--changes", "--from", "1998-01-01", "-C", library]
        start = time.perf_counter()
        done = subprocess.run(listing, capture_output=True, text=True, env=env)
        whole = (time.perf_counter() - start) * 1000
        if done.returncode != 0:
            sys.exit(f"the catalogue's comparison failed: {done.stderr}")
        print(f"catalogue: {rows} documents, {total / (1 << 20):.0f} MB; {done.stdout.strip().splitlines()[-1]}")
        print(f"lexorva-import --changes (library) {whole:8.0f} ms (goal: under 10000)  "
              f"{peak_kib(listing, env) / 1024:6.1f} MB resident (goal: under 64)")
    finally:
        shutil.rmtree(folder)


main()
