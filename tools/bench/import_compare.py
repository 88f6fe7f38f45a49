#!/usr/bin/env python3
"""lexorva-import on a generated 20 MB consolidated text against xmllint --noout.

Usage: tools/bench/import_compare.py [BUILD_DIR]   (a Release build gives the real figures)

Writes into a temporary folder an invented consolidated-text document of
20 MB in the bulletin's XML (blocks with one to three versions, articles,
paragraphs with accents and typographic quotes, tables, notes), then times,
hot cache, best of several runs: lexorva-import --replace of it into a
library folder, and xmllint --noout of the same file (reading and checking
it, the floor). Also the peak resident size of each process. The goals: at
most twice the time of xmllint, and under 16 MB resident.
"""
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build"
IMPORTER = os.path.join(BUILD, "bin", "lexorva-import")
TARGET_BYTES = 20 << 20
RUNS = 5

WORDS = ("el la de los las del que por con para sobre cuando según será podrá artículo apartado "
         "régimen jurisdicción órgano sanción procedimiento resolución competencia ejército "
         "disposición tribunal militar penal pena año días público señalado").split()


def sentence(rng):
    words = [rng.choice(WORDS) for _ in range(rng.randint(12, 40))]
    words[0] = words[0].capitalize()
    if rng.random() < 0.3:
        words.insert(rng.randint(1, len(words) - 1), "“" + rng.choice(WORDS) + "”")
    if rng.random() < 0.1:
        words.insert(rng.randint(1, len(words) - 1), "–")
    return " ".join(words) + "."


def version(rng, day, number):
    parts = [f'<version id_norma="BOE-A-1985-90001" fecha_publicacion="{day}" fecha_vigencia="{day}">',
             f'<p class="articulo">Artículo {number}.</p>']
    for _ in range(rng.randint(1, 4)):
        parts.append(f'<p class="parrafo">{" ".join(sentence(rng) for _ in range(rng.randint(1, 3)))}</p>')
    if rng.random() < 0.05:
        parts.append("<table><tr><th><p>Clase</p></th><th><p>Plazo</p></th></tr>"
                     "<tr><td><p>Leve</p></td><td><p>Un mes</p></td></tr></table>")
    if rng.random() < 0.1:
        parts.append('<p class="nota_pie">Redactado conforme a la Ley 1/1990.</p>')
    parts.append("</version>")
    return "".join(parts)


def write_document(path):
    rng = random.Random(20)
    with open(path, "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="utf-8"?>\n<response><status><code>200</code></status><data>'
                  "<metadatos><identificador>BOE-A-1985-90001</identificador><rango>Ley Orgánica</rango>"
                  "<fecha_disposicion>19851209</fecha_disposicion><numero_oficial>13/1985</numero_oficial>"
                  "<titulo>Ley Orgánica 13/1985, de 9 de diciembre, generada para medir.</titulo></metadatos>"
                  "<texto>\n")
        number = 0
        while out.tell() < TARGET_BYTES:
            number += 1
            out.write(f'<bloque id="a{number}" tipo="precepto" titulo="Artículo {number}">')
            for day in sorted(rng.sample(["19860601", "19900101", "19950101", "20100101"], rng.randint(1, 3))):
                out.write(version(rng, day, number))
            out.write("</bloque>\n")
        out.write("</texto></data></response>\n")


def elapsed_ms(argv):
    """Wall time of one process, its output discarded."""
    start = time.perf_counter()
    if subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode != 0:
        sys.exit(f"{' '.join(argv)} failed")
    return (time.perf_counter() - start) * 1000


def peak_kib(argv):
    """Peak resident size through GNU time: the child of a forked Python would count the Python."""
    done = subprocess.run(["/usr/bin/time", "-f", "%M"] + argv, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                          text=True)
    return int(done.stderr.strip().splitlines()[-1])


def best(argv):
    return min(elapsed_ms(argv) for _ in range(RUNS)), peak_kib(argv)


def main():
    if not shutil.which("xmllint"):
        sys.exit("xmllint is not installed (libxml2-utils, tools/install-packages)")
    if not os.path.exists("/usr/bin/time"):
        sys.exit("GNU time is not installed (time, tools/install-packages)")
    folder = tempfile.mkdtemp(prefix="lexorva-import-bench-")
    try:
        document = os.path.join(folder, "ley.xml")
        write_document(document)
        library = os.path.join(folder, "biblioteca")
        os.makedirs(library)
        size = os.path.getsize(document) / (1 << 20)
        imported, imported_kib = best([IMPORTER, "-C", library, "--replace", document])
        checked, checked_kib = best(["xmllint", "--noout", document])
        text = os.path.getsize(os.path.join(library, "10.1")) / (1 << 20)
        print(f"document {size:.1f} MB, text written {text:.1f} MB (twice: 10.1 and 88.2)")
        print(f"lexorva-import  {imported:8.0f} ms  {imported_kib / 1024:6.1f} MB resident")
        print(f"xmllint --noout {checked:8.0f} ms  {checked_kib / 1024:6.1f} MB resident")
        print(f"ratio {imported / checked:.2f} (goal: at most 2), resident {imported_kib / 1024:.1f} MB (goal: under 16)")
    finally:
        shutil.rmtree(folder)


main()
