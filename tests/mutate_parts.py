"""Writes, for each workbook given, copies in which one of the parts a run
rewrites (the workbook part and its relationships, the content types, the
extended properties, the styles) carries one flaw that lenient XML readers
let pass and strict ones refuse: mutate_parts.py OUT_DIR WORKBOOK...
Each copy is OUT_DIR/<workbook>--<n>--<flaw>.xlsx."""
import os
import re
import sys
import zipfile

FLAWS = {
    "control-character": lambda x: in_first_value(x, b"\x01"),
    "control-reference": lambda x: in_first_value(x, b"&#1;"),
    "not-utf8": lambda x: in_first_value(x, b"\xff"),
    "second-root": lambda x: x + b"<again/>",
    "attribute-twice": lambda x: in_root_tag(x, b' twice="1" twice="2"'),
    "unbound-prefix": lambda x: in_root_tag(x, b' nowhere:bound="1"'),
    "other-encoding": lambda x: b'<?xml version="1.0" encoding="ISO-8859-1"?>' + re.sub(rb"^<\?xml[^>]*\?>", b"", x),
}


def root_tag(x):
    return re.search(rb"<[A-Za-z][^<>?!]*>", x)


def in_root_tag(x, text):
    m = root_tag(x)
    end = m.end() - (2 if x[m.end() - 2 : m.end()] == b"/>" else 1)
    return x[:end] + text + x[end:]


def in_first_value(x, text):
    at = x.index(b'="', root_tag(x).start()) + 2
    return x[:at] + text + x[at:]


def rewritten_parts(z):
    names = z.namelist()
    parts = [n for n in ("[Content_Types].xml", "docProps/app.xml") if n in names]
    rels = z.read("_rels/.rels").decode()
    main = re.search(r'Target="/?([^"]+)"[^>]*Type="[^"]*/officeDocument"|Type="[^"]*/officeDocument"[^>]*Target="/?([^"]+)"', rels)
    book = main.group(1) or main.group(2)
    folder, name = os.path.split(book)
    book_rels = f"{folder}/_rels/{name}.rels"
    parts += [book, book_rels]
    styles = re.search(r'Type="[^"]*/styles"[^>]*Target="([^"]+)"|Target="([^"]+)"[^>]*Type="[^"]*/styles"', z.read(book_rels).decode())
    if styles:
        parts.append(os.path.normpath(os.path.join(folder, styles.group(1) or styles.group(2))))
    return [p for p in parts if p in names]


out = sys.argv[1]
for src in sys.argv[2:]:
    with zipfile.ZipFile(src) as z:
        for n, part in enumerate(rewritten_parts(z)):
            for flaw, mutate in FLAWS.items():
                dst = os.path.join(out, f"{os.path.basename(src)}--{n}--{flaw}.xlsx")
                with zipfile.ZipFile(dst, "w", zipfile.ZIP_DEFLATED) as w:
                    for info in z.infolist():
                        data = z.read(info.filename)
                        w.writestr(info.filename, mutate(data) if info.filename == part else data)
