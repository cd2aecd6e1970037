"""Prints one part of a zip file, or MISSING."""
import sys
import zipfile

with zipfile.ZipFile(sys.argv[1]) as z:
    names = z.namelist()
    print(z.read(sys.argv[2]).decode() if sys.argv[2] in names else "MISSING")
