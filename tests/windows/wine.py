"""What the checks under Wine share: Windows' names for Linux paths, the
environment the Windows programs run in, their runs, and the checks' tally."""
import os
import subprocess
from pathlib import Path

# No start menu entries or file associations made on the Linux desktop, no
# .NET or browser engine offered for download.
ENV = dict(os.environ)
ENV.setdefault("WINEDEBUG", "-all")
ENV.setdefault("WINEDLLOVERRIDES", "mscoree,mshtml=,winemenubuilder.exe=d")


def win(path):
    """A Linux path as Wine's Windows programs name it (drive Z: is /)."""
    return "Z:" + str(Path(path).resolve()).replace("/", "\\")


def linux_path(windows_path):
    """The Linux path of a Windows path under Wine."""
    out = subprocess.run(["winepath", "-u", windows_path], env=ENV, capture_output=True, timeout=120)
    return Path(out.stdout.decode().strip())


def known_folder(variable):
    """Where a Windows environment variable (APPDATA, LOCALAPPDATA) points, as a Linux path."""
    out = subprocess.run(["wine", "cmd", "/c", "echo", f"%{variable}%"], env=ENV, capture_output=True, timeout=120)
    return linux_path(out.stdout.decode().strip())


class Run:
    def __init__(self, result):
        self.code = result.returncode
        self.out = result.stdout.decode("utf-8", "replace").replace("\r\n", "\n")
        self.err = result.stderr.decode("utf-8", "replace").replace("\r\n", "\n")


def run_windows(program, args, cwd):
    """program (a path to an .exe) run under Wine; Path arguments given in Windows' form."""
    native = [win(a) if isinstance(a, Path) else str(a) for a in args]
    return Run(subprocess.run(["wine", str(program)] + native, cwd=cwd, env=ENV, capture_output=True, timeout=600))


class Checks:
    """Prints one line a check; failed() tells whether any failed."""

    def __init__(self):
        self.failures = []

    def __call__(self, name, ok, detail=""):
        print(("ok      " if ok else "FAILED  ") + name + ("" if ok else ": " + str(detail)))
        if not ok:
            self.failures.append(name)
        return ok

    def summary(self):
        print(f"{len(self.failures)} check(s) failed" if self.failures else "all checks passed")
        return 1 if self.failures else 0


def workbook_differences(a, b):
    """"" when the workbooks a and b hold the same parts, byte for byte; else what differs."""
    import zipfile
    try:
        za, zb = zipfile.ZipFile(a), zipfile.ZipFile(b)
    except (OSError, zipfile.BadZipFile) as e:
        return f"cannot open {a} or {b}: {e}"
    if za.namelist() != zb.namelist():
        return f"parts differ: {sorted(set(za.namelist()) ^ set(zb.namelist()))}"
    differ = [n for n in za.namelist() if za.read(n) != zb.read(n)]
    return f"parts differ: {differ}" if differ else ""
