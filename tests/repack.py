"""Writes the parts of workbook SRC again as DST in the zip form FORM, as
other zip writers do:
  zip64     each local header carries a ZIP64 record, however small the part
  stream    written to a stream: sizes in a data descriptor after each part
  stream64  the same with ZIP64 records, so the descriptors hold 8-byte sizes"""
import io
import sys
import zipfile

form, src, dst = sys.argv[1:4]


class Unseekable(io.RawIOBase):
    def __init__(self, f):
        self.f = f

    def writable(self):
        return True

    def write(self, b):
        return self.f.write(b)


with zipfile.ZipFile(src) as z, open(dst, "wb") as raw:
    out = Unseekable(raw) if form.startswith("stream") else raw
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as w:
        for info in z.infolist():
            with w.open(info.filename, "w", force_zip64=form != "stream") as f:
                f.write(z.read(info))
