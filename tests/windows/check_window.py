#!/usr/bin/env python3
"""The window of the Windows build under Wine, as a user first sees it.

usage: check_window.py WINDOWS_DIR SEASON_DIR FIRST_PLAYER WORK_DIR

Starts gamelog-gui.exe (on the X display in DISPLAY) in a working folder
whose LastDir.txt names SEASON_DIR, with --grab: it lists the roster of the
season's first team and saves a picture of itself. The picture is then read
back with an OCR reader (ImageMagick to enlarge it, tesseract to read it):
the captions must be there and the roster must list FIRST_PLAYER. Then the
window is started again and met through the X server with xdotool: it shows
with its title, fits the screen, and Alt+X ends it. Exits 1 when a check
fails.
"""
import os
import shutil
import struct
import subprocess
import sys
import time
from pathlib import Path

from wine import ENV, Checks, win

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
    check = Checks()
    if not check("the window saves its picture", run.returncode == 0 and picture.exists(),
                 f"exit {run.returncode}: {run.stderr.decode(errors='replace')}"):
        return check.summary()
    width, height = struct.unpack(">II", picture.read_bytes()[16:24])  # the PNG header's size
    print(f"        the window's picture is {width}x{height}")
    # The reader takes the window's small captions at twice their size.
    larger = work / "window-2x.png"
    subprocess.run(["convert", str(picture), "-resize", "200%", str(larger)], check=True, timeout=120)
    text = subprocess.run(["tesseract", str(larger), "-"], capture_output=True, timeout=120).stdout.decode(errors="replace")
    (work / "window.txt").write_text(text)
    # The reader may part a word where the letters stand apart ("Work book").
    joined = text.replace(" ", "")
    shown = [check(f"the picture shows \"{caption}\"", caption.replace(" ", "") in joined)
             for caption in CAPTIONS + [FIRST_PLAYER]]
    if not all(shown):
        print("read from the picture:\n" + text)
    if os.environ.get("GAMELOG_WINDOW_PICTURE"):
        shutil.copy(picture, os.environ["GAMELOG_WINDOW_PICTURE"])
    driven(work, check)
    return check.summary()


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, timeout=60).stdout.decode().split()


def driven(work, check):
    """The window as a user meets it, through the X server: it shows with its
    title, fits the screen, takes the keyboard, and Alt+X (EXIT) ends it."""
    gui = subprocess.Popen(["wine", str(WIN_DIR / "gamelog-gui.exe")], cwd=work, env=ENV,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        found = []
        deadline = time.monotonic() + 120
        while not found and gui.poll() is None and time.monotonic() < deadline:
            found = xdotool("search", "--onlyvisible", "--name", "^Talvex Game Log")
            time.sleep(0.2)
        check("the window shows, titled \"Talvex Game Log\"", bool(found), f"exit {gui.poll()}")
        if not found:
            return
        window = found[0]
        geometry = dict(line.strip().split(": ", 1) for line in subprocess.run(
            ["xdotool", "getwindowgeometry", window], capture_output=True, timeout=60).stdout.decode().splitlines()[1:]
            if ": " in line)
        width, height = (int(v) for v in geometry.get("Geometry", "0x0").split("x"))
        screen_width, screen_height = (int(v) for v in xdotool("getdisplaygeometry"))
        check("the window fits the screen", 0 < width <= screen_width and 0 < height <= screen_height,
              f"{width}x{height} on {screen_width}x{screen_height}")
        xdotool("windowactivate", "--sync", window)
        xdotool("key", "--window", window, "alt+x")
        try:
            code = gui.wait(timeout=60)
        except subprocess.TimeoutExpired:
            code = None
        check("Alt+X (EXIT) ends the program", code == 0, f"exit {code}")
    finally:
        if gui.poll() is None:
            gui.kill()


if __name__ == "__main__":
    sys.exit(main())
