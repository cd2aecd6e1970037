"""Prints each entry of a zip file with a digest of its uncompressed bytes."""
import hashlib
import sys
import zipfile

with zipfile.ZipFile(sys.argv[1]) as z:
    for info in z.infolist():
        print(info.filename, hashlib.sha256(z.read(info.filename)).hexdigest())
