"""Copies a zip file, giving one part new text (added when it is not there; bytes that are
not UTF-8 kept as given): replace_part.py SRC DST PART TEXT."""
import sys
import zipfile

src, dst, part, text = sys.argv[1:5]
with zipfile.ZipFile(src) as zin, zipfile.ZipFile(dst, "w", zipfile.ZIP_DEFLATED) as zout:
    for info in zin.infolist():
        data = text.encode("utf-8", "surrogateescape") if info.filename == part else zin.read(info.filename)
        zout.writestr(info, data)
    if part not in zin.namelist():
        zout.writestr(part, text.encode("utf-8", "surrogateescape"))
