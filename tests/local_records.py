"""Prints each entry of a zip file with a digest of its local record: the
stored bytes from its local header up to the next entry or the central
directory (header, name, extra field, data, data descriptor)."""
import hashlib
import struct
import sys
import zipfile

raw = open(sys.argv[1], "rb").read()
with zipfile.ZipFile(sys.argv[1]) as z:
    infos = sorted(z.infolist(), key=lambda i: i.header_offset)
end = raw.rfind(b"PK\x05\x06")
directory = struct.unpack("<I", raw[end + 16 : end + 20])[0]
for info, following in zip(infos, infos[1:] + [None]):
    stop = following.header_offset if following else directory
    print(info.filename, hashlib.sha256(raw[info.header_offset : stop]).hexdigest())
