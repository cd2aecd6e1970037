"""Prints each entry of a zip file with a digest of its uncompressed bytes,
or with --times the date and time its entry carries."""
import hashlib
import sys
import zipfile

with zipfile.ZipFile(sys.argv[1]) as z:
    for info in z.infolist():
        if "--times" in sys.argv[2:]:
            print(info.filename, "%04d-%02d-%02d %02d:%02d:%02d" % info.date_time)
        else:
            print(info.filename, hashlib.sha256(z.read(info.filename)).hexdigest())
