#!/usr/bin/env python3
"""The window of the Windows build under Wine, as a user first sees it.

usage: check_window.py WINDOWS_DIR SEASON_DIR FIRST_PLAYER WORK_DIR

Starts gamelog-gui.exe (on the X display in DISPLAY) in a working folder
whose LastDir.txt names SEASON_DIR, with --grab: it lists the roster of the
season's first team and saves a picture of itself. The picture is then read
back with an OCR reader (ImageMagick to enlarge it, tesseract to read it):
the captions must be there and the roster must list FIRST_PLAYER. Exits 1
when a check fails.
"""
import os
import shutil
import struct
import subprocess
import sys
from pathlib import Path

from wine import ENV, win

WIN_DIR, SEASON, WORK = Path(sys.argv[1]).resolve(), Path(sys.argv[2]).resolve(), Path(sys.argv[4]).resolve()
FIRST_PLAYER = sys.argv[3]
CAPTIONS = ["XQR Season Path", "Create Workbook", "Existing Workbook", "Charts", "Save Color Scheme",
            "Loaded Scheme is DEFAULT", "PROCESS", "Show Workbook"]



def main():
    work = WORK / "window"
    work.mkdir(parents=True, exist_ok=True)
    (work / "LastDir.txt").write_bytes((win(SEASON) + "\r\n").encode())
    picture = work / "window.png"
    run = subprocess.run(["wine", str(WIN_DIR / "gamelog-gui.exe"), "--grab", win(picture)], cwd=work, env=ENV,
                         capture_output=True, timeout=300)
    failures = []
    if run.returncode != 0 or not picture.exists():
        print(f"FAILED  the window saved no picture (exit {run.returncode}): {run.stderr.decode(errors='replace')}")
        return 1
    width, height = struct.unpack(">II", picture.read_bytes()[16:24])  # the PNG header's size
    print(f"ok      the window's picture, {width}x{height}")
    # The reader takes the window's small captions at twice their size.
    larger = work / "window-2x.png"
    subprocess.run(["convert", str(picture), "-resize", "200%", str(larger)], check=True, timeout=120)
    text = subprocess.run(["tesseract", str(larger), "-"], capture_output=True, timeout=120).stdout.decode(errors="replace")
    (work / "window.txt").write_text(text)
    # The reader may part a word where the letters stand apart ("Work book").
    joined = text.replace(" ", "")
    for caption in CAPTIONS + [FIRST_PLAYER]:
        found = caption.replace(" ", "") in joined
        print(("ok      " if found else "FAILED  ") + f"the picture shows \"{caption}\"")
        if not found:
            failures.append(caption)
    if failures:
        print("read from the picture:\n" + text)
    if os.environ.get("GAMELOG_WINDOW_PICTURE"):
        shutil.copy(picture, os.environ["GAMELOG_WINDOW_PICTURE"])
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
