"""Checks what every spreadsheet program needs of a written .xlsx package and
prints each problem on a line of its own, or "ok":
every XML part well-formed, no character reference to a control character,
part names and sheet names distinct without regard to case, a content type
for every part, no content type for a part that is not there."""
import re
import struct
import sys
import zipfile
import xml.etree.ElementTree as ET

MAIN = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
problems = []


def local_end(raw, info):
    """Where an entry's bytes end: its local header, data and data descriptor
    (whose sizes take 8 bytes each when the local extra field has a ZIP64 record)."""
    at = info.header_offset
    name_len, extra_len = struct.unpack("<HH", raw[at + 26 : at + 30])
    end = at + 30 + name_len + extra_len + info.compress_size
    if info.flag_bits & 0x08:
        extra, zip64 = raw[at + 30 + name_len : at + 30 + name_len + extra_len], False
        while len(extra) >= 4:
            kind, size = struct.unpack("<HH", extra[:4])
            zip64 |= kind == 1
            extra = extra[4 + size :]
        end += (8 if raw[end : end + 4] == b"PK\x07\x08" else 4) + (16 if zip64 else 8)
    return end


with open(sys.argv[1], "rb") as f:
    raw = f.read()
with zipfile.ZipFile(sys.argv[1]) as z:
    # No bytes between the parts that belong to none (a removed part's data left behind).
    infos = sorted(z.infolist(), key=lambda i: i.header_offset)
    directory = raw.rfind(b"PK\x05\x06")
    directory = struct.unpack("<I", raw[directory + 16 : directory + 20])[0]
    for info, following in zip(infos, infos[1:] + [None]):
        end = local_end(raw, info)
        next_start = following.header_offset if following else directory
        if end != next_start:
            problems.append(f"{next_start - end} bytes after {info.filename} belong to no part")
    names = z.namelist()
    lower = {}
    for n in names:
        if n.lower() in lower:
            problems.append(f"parts {lower[n.lower()]} and {n} differ only in case")
        lower[n.lower()] = n
    for n in names:
        if not (n.endswith(".xml") or n.endswith(".rels")):
            continue
        data = z.read(n)
        for ref in re.findall(rb"&#(x[0-9a-fA-F]+|[0-9]+);", data):
            code = int(ref[1:], 16) if ref.startswith(b"x") else int(ref)
            if code < 0x20 and code not in (9, 10, 13):
                problems.append(f"{n} refers to control character {code}")
                break
        try:
            ET.fromstring(data)
        except ET.ParseError as e:
            problems.append(f"{n} is not well-formed: {e}")
    types = ET.fromstring(z.read("[Content_Types].xml"))
    defaults = {d.get("Extension", "").lower() for d in types if d.tag.endswith("Default")}
    overrides = [o.get("PartName", "") for o in types if o.tag.endswith("Override")]
    seen = set()
    for o in overrides:
        if o.lower() in seen:
            problems.append(f"two content types for {o}")
        seen.add(o.lower())
        if o.lstrip("/").lower() not in lower:
            problems.append(f"a content type for {o}, which is not there")
    for n in names:
        if n.endswith("/") or n == "[Content_Types].xml":
            continue
        ext = n.rsplit(".", 1)[-1].lower()
        if "/" + n.lower() not in seen and ext not in defaults:
            problems.append(f"no content type for {n}")
    book = ET.fromstring(z.read("xl/workbook.xml")) if "xl/workbook.xml" in lower else None
    if book is not None:
        sheets = [s.get("name") for s in book.iter() if s.tag.endswith("}sheet") or s.tag == "sheet"]
        folded = [s.casefold() for s in sheets]
        for s in set(folded):
            if folded.count(s) > 1:
                problems.append(f"sheet names equal without regard to case: {s}")
print("\n".join(problems) if problems else "ok")
