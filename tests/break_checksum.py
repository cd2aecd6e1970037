"""Copies a zip file, giving one part a CRC that does not match its bytes (in
its local header and in the central directory): break_checksum.py SRC DST PART."""
import struct
import sys
import zipfile

src, dst, part = sys.argv[1:4]
raw = bytearray(open(src, "rb").read())
with zipfile.ZipFile(src) as z:
    info = z.getinfo(part)
wrong = struct.pack("<I", info.CRC ^ 0xFFFFFFFF)
raw[info.header_offset + 14 : info.header_offset + 18] = wrong
at = raw.find(b"PK\x01\x02")
while at >= 0:
    name_len = struct.unpack("<H", raw[at + 28 : at + 30])[0]
    if raw[at + 46 : at + 46 + name_len].decode() == part:
        raw[at + 16 : at + 20] = wrong
    at = raw.find(b"PK\x01\x02", at + 46)
open(dst, "wb").write(raw)
