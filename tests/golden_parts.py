"""Compares a workbook, part by part, with the reference folder of a golden
test: the list of its zip entries in order (entries.txt) and each XML part
pretty-printed, in a file named as the part. Prints "ok", or a unified diff
for each part that differs. With --update, writes the references instead.
golden_parts.py BOOK REFERENCE_DIR [--update]"""
import difflib
import os
import sys
import zipfile
from xml.dom import minidom


def pretty(data):
    return minidom.parseString(data).toprettyxml(indent="  ")


def texts(book):
    with zipfile.ZipFile(book) as z:
        names = [i.filename for i in z.infolist()]
        parts = {"entries.txt": "".join(n + "\n" for n in names)}
        for name in names:
            parts[name] = pretty(z.read(name))
    return parts


def main(book, reference, update):
    parts = texts(book)
    if update:
        for name, text in parts.items():
            path = os.path.join(reference, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
        return
    differences = []
    for name, text in parts.items():
        path = os.path.join(reference, name)
        stored = open(path, encoding="utf-8").read() if os.path.exists(path) else ""
        if stored != text:
            differences += difflib.unified_diff(stored.splitlines(True), text.splitlines(True), "stored/" + name,
                                                "written/" + name, n=2)
    sys.stdout.write("".join(differences) if differences else "ok\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], "--update" in sys.argv[3:])
