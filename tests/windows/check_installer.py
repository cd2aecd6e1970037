#!/usr/bin/env python3
"""The Windows installer under Wine, as a user without administrator rights
meets it.

usage: check_installer.py SETUP_EXE LINUX_BIN WORK_DIR

Installs silently (/S) into %LOCALAPPDATA%\\Programs\\gamelog; the installed
gamelog.exe writes a team's workbook equal, part for part, to the Linux
build's; the Start-menu shortcuts and the Apps & features entry are there.
Then uninstalls silently: nothing of the program is left (files, shortcuts,
entry), the user's settings are. Prints one line a check; exits 1 when any
failed.
"""
import os
import subprocess
import sys
import time
from pathlib import Path

from wine import ENV, Checks, known_folder, run_windows, workbook_differences

SETUP, LINUX_BIN, WORK = (Path(a).resolve() for a in sys.argv[1:4])
UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\gamelog"
check = Checks()


def registry(key):
    r = subprocess.run(["wine", "reg", "query", key], env=ENV, capture_output=True, timeout=120)
    return r.stdout.decode("utf-8", "replace") if r.returncode == 0 else None


def files_in(folder):
    return sorted(str(p.relative_to(folder)) for p in folder.rglob("*")) if folder.exists() else []


def main():
    WORK.mkdir(parents=True, exist_ok=True)
    installed = known_folder("LOCALAPPDATA") / "Programs" / "gamelog"
    menu = known_folder("APPDATA") / "Microsoft" / "Windows" / "Start Menu" / "Programs" / "gamelog"
    settings = known_folder("APPDATA") / "gamelog"

    r = run_windows(SETUP, ["/S"], WORK)
    check("the installer ends without error", r.code == 0, f"exit {r.code}: {r.err}")
    check("the programs are installed into %LOCALAPPDATA%\\Programs\\gamelog",
          all((installed / f).exists() for f in ("gamelog.exe", "gamelog-gui.exe", "gamelog-sample.exe",
                                                 "uninstall.exe", "platforms/qwindows.dll", "README.txt")),
          files_in(installed))
    # Wine's shell may write a shortcut a moment after the installer has ended.
    wanted = ["gamelog Command Prompt.lnk", "gamelog.lnk"]
    for _ in range(50):
        shortcuts = files_in(menu)
        if shortcuts == wanted:
            break
        time.sleep(0.2)
    check("the Start menu has the window and a Command Prompt", shortcuts == wanted,
          f"{shortcuts} in {menu}; the Start menu's programs: {files_in(menu.parent)}")
    entry = registry(UNINSTALL_KEY) or ""
    check("Apps & features lists gamelog with its uninstaller",
          "DisplayName" in entry and "gamelog" in entry and "uninstall.exe" in entry and "DisplayVersion" in entry, entry)

    # The installed programs at work, beside the Linux build's.
    season = WORK / "season"
    made = subprocess.run([str(LINUX_BIN / "gamelog-sample"), str(season), "--teams", "4"], capture_output=True,
                          timeout=600)
    check("a sample season is made", made.returncode == 0, made.stderr)
    linux_env = dict(os.environ, HOME=str(WORK / "home"))
    subprocess.run([str(LINUX_BIN / "gamelog"), "write", str(season), "--team", "1", "--workbook",
                    str(WORK / "linux.xlsx")], env=linux_env, capture_output=True, timeout=600)
    r = run_windows(installed / "gamelog.exe", ["write", season, "--team", "1", "--workbook", WORK / "windows.xlsx"], WORK)
    check("the installed gamelog.exe writes a workbook", r.code == 0, f"exit {r.code}: {r.err}")
    differences = workbook_differences(WORK / "linux.xlsx", WORK / "windows.xlsx")
    check("the installed gamelog.exe writes what the Linux build writes", not differences, differences)
    kept = files_in(settings)

    # The uninstaller copies itself aside and returns at once: wait for it.
    r = run_windows(installed / "uninstall.exe", ["/S"], WORK)
    deadline = time.monotonic() + 120
    while installed.exists() and time.monotonic() < deadline:
        time.sleep(0.5)
    check("the uninstaller removes every file it installed", not installed.exists(), files_in(installed))
    check("the uninstaller removes the Start-menu shortcuts", not menu.exists(), files_in(menu))
    check("the uninstaller removes the Apps & features entry", registry(UNINSTALL_KEY) is None)
    check("the user's settings stay", kept and files_in(settings) == kept, f"before {kept}, after {files_in(settings)}")
    check("the user's workbooks stay", (WORK / "windows.xlsx").exists())
    return check.summary()


if __name__ == "__main__":
    sys.exit(main())
