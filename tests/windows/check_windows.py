#!/usr/bin/env python3
"""The Windows programs under Wine, checked against the Linux build.

usage: check_windows.py WINDOWS_DIR LINUX_BIN WORK_DIR [HOLD_FILE_EXE [FILE_PROPERTIES_EXE]]

WINDOWS_DIR holds the unzipped programs and their DLLs, LINUX_BIN the Linux
build's programs. Every run is made by both builds on the same input, each
in its own folder under WORK_DIR, and their workbooks must be equal part for
part (the Linux build's are the reference, checked by the test suite). Also
checked: names beyond ASCII, a workbook replaced, a read-only and a locked
workbook refused with the file left as it was. Prints one line a check and
exits 1 when any failed.
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import time
import zipfile
from pathlib import Path

from wine import ENV, Checks, Run, known_folder, run_windows, win, workbook_differences

WIN_DIR, LINUX_BIN, WORK = (Path(a).resolve() for a in sys.argv[1:4])
HOLD_FILE = Path(sys.argv[4]).resolve() if len(sys.argv) > 4 else None
FILE_PROPERTIES = Path(sys.argv[5]).resolve() if len(sys.argv) > 5 else None
check = Checks()


def linux(program, args, cwd):
    # The Linux programs keep their settings under a home folder of the check's own.
    env = dict(os.environ, HOME=str(WORK / "home"))
    return Run(subprocess.run([str(LINUX_BIN / program)] + [str(a) for a in args], cwd=cwd, env=env,
                              capture_output=True, timeout=600))


def windows(program, args, cwd):
    return run_windows(WIN_DIR / (program + ".exe"), args, cwd)


def both(name, program, args, setup=None):
    """Runs program with args (names relative to the working folder) in
    WORK/linux/name and WORK/windows/name; returns the two folders and runs."""
    dirs = {}
    runs = {}
    for side, runner in (("linux", linux), ("windows", windows)):
        d = WORK / side / name
        d.mkdir(parents=True, exist_ok=True)
        if setup:
            setup(d)
        runs[side] = runner(program, args, d)
        dirs[side] = d
    return dirs, runs


def same_workbooks(name, a, b):
    differences = workbook_differences(a, b)
    check(name, not differences, differences)


def same_trees(name, a, b, skip=()):
    """Every file under a and b: workbooks part for part, others byte for byte."""
    files_a = sorted(p.relative_to(a) for p in a.rglob("*") if p.is_file() and p.name not in skip)
    files_b = sorted(p.relative_to(b) for p in b.rglob("*") if p.is_file() and p.name not in skip)
    if files_a != files_b:
        return check(name, False, f"files differ: {sorted(set(files_a) ^ set(files_b))}")
    for rel in files_a:
        if rel.suffix == ".xlsx":
            same_workbooks(f"{name}: {rel}", a / rel, b / rel)
        else:
            check(f"{name}: {rel}", (a / rel).read_bytes() == (b / rel).read_bytes(), "contents differ")


def same_runs(name, runs):
    l, w = runs["linux"], runs["windows"]
    check(f"{name}: exit {l.code}", l.code == w.code, f"Windows exit {w.code}: {w.err}")
    # Windows names a file in a folder with its own separator.
    check(f"{name}: the same output", l.out == w.out.replace("\\", "/"), f"\nLinux:\n{l.out}\nWindows:\n{w.out}")


def leftovers(d):
    """Unfinished saves and lock files left in folder d."""
    return [p.name for p in d.iterdir() if ".gamelog-save-" in p.name or p.name.startswith(".~lock")]


def sample_season(d):
    shutil.copytree(WORK / "linux" / "sample" / "season", d / "season")


def main():
    # The sample season: the same files from both builds.
    dirs, runs = both("sample", "gamelog-sample", ["season", "--teams", "6", "--games", "60"])
    same_runs("sample season", runs)
    same_trees("sample season", dirs["linux"] / "season", dirs["windows"] / "season")

    # A team into a new workbook, named relative to the working folder.
    dirs, runs = both("team", "gamelog", ["write", "season", "--team", "1", "--workbook", "Team1.xlsx"],
                      sample_season)
    same_runs("a team", runs)
    same_trees("a team", dirs["linux"], dirs["windows"])
    settings = known_folder("APPDATA") / "gamelog"
    last = (settings / "LastDir.txt").read_bytes() if (settings / "LastDir.txt").exists() else b"(none)"
    check("%APPDATA%\\gamelog\\LastDir.txt names the season folder in Windows' form",
          last == (win(dirs["windows"] / "season") + "\r\n").encode(), repr(last))

    # A player into an existing workbook (the team's), with his charts.
    roster = linux("gamelog", ["roster", WORK / "linux" / "sample" / "season", "2"], WORK).out.splitlines()
    player = roster[0].rsplit("#", 1)[1]
    team_book = WORK / "linux" / "team" / "Team1.xlsx"
    dirs, runs = both("player", "gamelog",
                      ["write", "season", "--team", "2", "--player", player, "--workbook", "Book.xlsx",
                       "--charts"],
                      lambda d: (sample_season(d), shutil.copy(team_book, d / "Book.xlsx")))
    same_runs("a player into an existing workbook", runs)
    same_trees("a player into an existing workbook", dirs["linux"], dirs["windows"], skip={"LastDir.txt"})

    # The same team again into that workbook: its sheets are replaced, and the
    # saved copy takes the place of the workbook.
    for side, runner in (("linux", linux), ("windows", windows)):
        d = dirs[side]
        runs[side] = runner("gamelog", ["write", "season", "--team", "1", "--workbook", "Book.xlsx"], d)
    same_runs("a workbook replaced by its saved copy", runs)
    same_workbooks("a workbook replaced by its saved copy", dirs["linux"] / "Book.xlsx", dirs["windows"] / "Book.xlsx")
    left = leftovers(dirs["windows"])
    check("nothing left beside the replaced workbook", not left, str(left))

    # The league into a folder, one workbook a team.
    dirs, runs = both("league", "gamelog", ["write", "season", "--all-teams", "--workbook-dir", "Books"],
                      sample_season)
    same_runs("the league into a folder", runs)
    same_trees("the league into a folder", dirs["linux"] / "Books", dirs["windows"] / "Books")

    # The season as web pages: the same files, byte for byte, from both builds;
    # an earlier site replaced in place by a second run.
    dirs, runs = both("site", "gamelog", ["site", "season", "--out", "Site"], sample_season)
    same_runs("the web site", runs)
    same_trees("the web site", dirs["linux"] / "Site", dirs["windows"] / "Site")
    runs["windows"] = windows("gamelog", ["site", "season", "--out", "Site"], dirs["windows"])
    check("a second site replaces the first", runs["windows"].code == 0, runs["windows"].err)
    same_trees("the replaced web site", dirs["linux"] / "Site", dirs["windows"] / "Site")
    left = [p.name for p in dirs["windows"].iterdir() if ".gamelog-site-" in p.name]
    check("nothing left beside the site", not left, str(left))

    # Names beyond ASCII: the season folder, the workbook, the workbook folder,
    # and a team abbreviation "Aé€" (Windows-1252 in the team file).
    season_name = "Saison é ł € 東京"

    def unusual_season(d):
        shutil.copytree(WORK / "linux" / "sample" / "season", d / season_name)
        team_file = d / season_name / "xqrteam.dat"
        data = bytearray(team_file.read_bytes())
        for at in range(0, len(data) - 745, 746):
            if struct.unpack_from("<H", data, at + 2)[0] == 1:
                data[at + 91:at + 94] = "Aé€".encode("cp1252")
        team_file.write_bytes(bytes(data))

    dirs, runs = both("names", "gamelog",
                      ["write", season_name, "--team", "1", "--workbook", "Böök € 東.xlsx"], unusual_season)
    same_runs("names beyond ASCII: a team", runs)
    check("names beyond ASCII: the workbook is there", (dirs["windows"] / "Böök € 東.xlsx").exists(), runs["windows"].err)
    last = (settings / "LastDir.txt").read_bytes()
    check("names beyond ASCII: LastDir.txt", last == (win(dirs["windows"] / season_name) + "\r\n").encode(), repr(last))
    for side, runner in (("linux", linux), ("windows", windows)):
        d = dirs[side]
        runs[side] = runner("gamelog", ["write", season_name, "--all-teams", "--workbook-dir", "Mappé 東"], d)
    same_runs("names beyond ASCII: the league", runs)
    check("names beyond ASCII: the team's workbook", (dirs["windows"] / "Mappé 東" / "Aé€.xlsx").exists(),
          str(list((dirs["windows"] / "Mappé 東").iterdir()) if (dirs["windows"] / "Mappé 東").exists() else "no folder"))
    same_trees("names beyond ASCII", dirs["linux"], dirs["windows"], skip={"LastDir.txt"})

    # Two runs at one workbook at once: the league's run takes the workbook
    # (there already, so open while the run works); the team's run, started
    # when the lock file appears, waits for it and then writes into what the
    # league's run saved. The league is large enough that its run outlasts
    # the second one's start under Wine, on a busy machine too.
    d = WORK / "windows" / "two runs"
    d.mkdir(parents=True, exist_ok=True)
    league_teams = 30
    made = linux("gamelog-sample", [d / "season", "--teams", league_teams], d)
    check("two runs at one workbook: the league's season is made", made.code == 0, made.err)
    shutil.copy(team_book, d / "Same.xlsx")

    def start(*team):
        return subprocess.Popen(["wine", str(WIN_DIR / "gamelog.exe"), "write", "season", *team, "--workbook",
                                 "Same.xlsx"], cwd=d, env=ENV, stdout=subprocess.PIPE, stderr=subprocess.PIPE)

    league = start("--all-teams")
    deadline = time.monotonic() + 120
    while not (d / ".~lock.Same.xlsx#").exists() and league.poll() is None and time.monotonic() < deadline:
        time.sleep(0.01)
    team = start("--team", "2")
    results = [(p.wait(timeout=600), p.stderr.read().decode("utf-8", "replace")) for p in (league, team)]
    check("two runs at one workbook both finish", all(code == 0 for code, _ in results), str(results))
    check("two runs at one workbook: the second waited for the first",
          "waiting for gamelog" in results[1][1], results[1][1])
    names = re.findall(r'<sheet name="([^"]*)"', zipfile.ZipFile(d / "Same.xlsx").read("xl/workbook.xml").decode())
    teams = {n.split(")")[0] + ")" for n in names}
    check("two runs at one workbook: every team's sheets are in it", len(teams) >= league_teams, str(teams))
    left = leftovers(d)
    check("two runs at one workbook: nothing left beside it", not left, str(left))

    # A read-only workbook is refused and left as it was.
    d = WORK / "windows" / "refused"
    d.mkdir(parents=True, exist_ok=True)
    sample_season(d)
    book = d / "ReadOnly.xlsx"
    shutil.copy(team_book, book)
    book.chmod(0o444)
    before = book.read_bytes()
    r = windows("gamelog", ["write", d / "season", "--team", "2", "--workbook", book], d)
    check("a read-only workbook is refused", r.code != 0 and "is read-only" in r.err, f"exit {r.code}: {r.err}")
    check("a read-only workbook is left as it was", book.read_bytes() == before)

    # A workbook another program holds open, sharing it with nobody or only
    # with readers (as a spreadsheet program holds the workbook it shows).
    for share, how in (([], "with nobody"), (["read"], "with readers")):
        if not HOLD_FILE:
            break
        book = d / "Held.xlsx"
        shutil.copy(team_book, book)
        before = book.read_bytes()
        holder = subprocess.Popen(["wine", str(HOLD_FILE), win(book)] + share, env=ENV, stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE)
        held = holder.stdout.readline().strip() == b"held"
        check(f"the workbook is held by another program, shared {how}", held)
        r = windows("gamelog", ["write", "season", "--team", "2", "--workbook", "Held.xlsx"], d)
        holder.stdin.close()
        holder.wait(timeout=60)
        check(f"a workbook held by another program, shared {how}, is refused",
              r.code != 0 and "Held.xlsx: is open in another program" in r.err, f"exit {r.code}: {r.err}")
        check(f"a workbook held by another program, shared {how}, is left as it was", book.read_bytes() == before)
        left = leftovers(d)
        check(f"nothing left beside the held workbook, shared {how}", not left, str(left))

    settings_where_windows_keeps_them(settings)
    windows_ways_in_messages(d)
    files_as_windows_shows_them()
    return check.summary()


def files_in(folder):
    return sorted(str(p.relative_to(folder)) for p in folder.rglob("*"))


def settings_where_windows_keeps_them(settings):
    """The settings in %APPDATA%\\gamelog, the program folder never written;
    a working folder with its own STAT_COLORS.TXT keeps them (portable use);
    where they cannot be kept, the run goes on and says so once."""
    d = WORK / "windows" / "settings"
    d.mkdir(parents=True, exist_ok=True)
    sample_season(d)
    program_folder = files_in(WIN_DIR)
    r = windows("gamelog", ["write", d / "season", "--team", "1", "--workbook", d / "From program folder.xlsx"], WIN_DIR)
    check("run from the program folder: the workbook is written", r.code == 0, f"exit {r.code}: {r.err}")
    check("run from the program folder: nothing is written into it", files_in(WIN_DIR) == program_folder,
          sorted(set(files_in(WIN_DIR)) ^ set(program_folder)))
    check("run from the program folder: LastDir.txt in %APPDATA%\\gamelog",
          (settings / "LastDir.txt").read_bytes() == (win(d / "season") + "\r\n").encode())

    portable = d / "portable"
    portable.mkdir(exist_ok=True)
    (portable / "STAT_COLORS.TXT").write_bytes(
        b'"Green",65280,16767449,12320767,16767449,12320767,0,0,0,0,0,"Arial",#FALSE#,#FALSE#,9\r\n')
    r = windows("gamelog", ["write", d / "season", "--team", "1", "--workbook", "b.xlsx", "--scheme", "Green"], portable)
    check("portable: a working folder with its own STAT_COLORS.TXT gives the scheme", r.code == 0, f"exit {r.code}: {r.err}")
    check("portable: LastDir.txt kept beside it", (portable / "LastDir.txt").exists(), files_in(portable))

    # %APPDATA%\gamelog taken by a file: no settings can be kept there.
    moved = settings.with_name("gamelog.kept")
    shutil.rmtree(moved, ignore_errors=True)
    settings.rename(moved)
    settings.write_bytes(b"")
    try:
        r = windows("gamelog", ["write", d / "season", "--team", "1", "--workbook", d / "No settings.xlsx"], WIN_DIR)
    finally:
        settings.unlink()
        moved.rename(settings)
    check("no settings folder: the run still writes its workbook", r.code == 0 and (d / "No settings.xlsx").exists(),
          f"exit {r.code}: {r.err}")
    said = [line for line in r.err.splitlines() if "the season folder is not remembered" in line]
    check("no settings folder: said once", len(said) == 1 and "LastDir.txt" in said[0], r.err)


def windows_ways_in_messages(d):
    """Paths with backslashes, DIR\\ALD.xlsx in the usage text, a name Windows
    forbids refused for what it is."""
    r = windows("gamelog", ["write", "season", "--team", "1", "--workbook", "Sub/Shown.xlsx"], d)
    check("a path given with a slash is shown with Windows' backslash", "Sub\\Shown.xlsx" in r.out + r.err,
          r.out + r.err)
    r = windows("gamelog", ["write", "--help"], d)
    check("the usage text names DIR\\ALD.xlsx", "DIR\\ALD.xlsx" in r.out, r.out)
    for name, why in (("bad<name>.xlsx", "Windows does not allow the character < in a file name"),
                      ("what?.xlsx", "Windows does not allow the character ? in a file name"),
                      ("con.xlsx", "Windows keeps this name for a device")):
        r = windows("gamelog", ["write", "season", "--team", "1", "--workbook", name], d)
        check(f"the workbook name {name} is refused for what it is",
              r.code == 1 and f"{name}: {why}" in r.err and "lock file" not in r.err, f"exit {r.code}: {r.err}")
    left = leftovers(d)
    check("nothing left beside the refused names", not left, str(left))


def files_as_windows_shows_them():
    """Each program's icon, version information and manifest, as Windows reads
    them; the text files with Windows' line ends."""
    for program, description in (("gamelog", "gamelog command line: game logs of a season into workbooks"),
                                 ("gamelog-gui", "gamelog: game logs of a season into workbooks"),
                                 ("gamelog-sample", "gamelog sample season maker")):
        if not FILE_PROPERTIES:
            break
        r = run_windows(FILE_PROPERTIES, [WIN_DIR / (program + ".exe")], WORK)
        facts = dict(line.split(": ", 1) for line in r.out.split("manifest:")[0].splitlines() if ": " in line)
        version = facts.get("ProductVersion", "")
        check(f"{program}.exe: product and version", facts.get("ProductName") == "gamelog" and
              re.fullmatch(r"\d+\.\d+\.\d+", version) and facts.get("FileVersion") == version, r.out)
        check(f"{program}.exe: description", facts.get("FileDescription") == description, r.out)
        check(f"{program}.exe: copyright", "MIT License" in facts.get("LegalCopyright", ""), r.out)
        check(f"{program}.exe: its icon", facts.get("icons") == "1", r.out)
        manifest = r.out.split("manifest:", 1)[1] if "manifest:" in r.out else ""
        for part in ("<dpiAwareness", "PerMonitorV2", "<longPathAware", ">true</longPathAware>",
                     "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", 'level="asInvoker"'):
            check(f"{program}.exe: its manifest holds {part}", part in manifest, manifest or r.out)
    for text in sorted(WIN_DIR.rglob("*.txt")):
        data = text.read_bytes()
        bare = data.replace(b"\r\n", b"").count(b"\n")
        check(f"{text.relative_to(WIN_DIR)} has Windows' line ends", data.count(b"\r\n") > 0 and bare == 0,
              f"{bare} lines end in LF alone")


if __name__ == "__main__":
    sys.exit(main())
