#!/usr/bin/env bash
# Writes fresh seed inputs for one fuzz target into a folder:
#   season      a small sample season packed as fuzz_season reads it
#   season_run  the same, behind the byte that chooses a player or the team
#   scheme      scheme files, the default one among them
#   workbook    workbooks written by this engine, openpyxl, XlsxWriter,
#               LibreOffice and the shared set of other writers' workbooks
#               (when it is there)
# Uses the programs of build/ (scripts/build.sh makes them).
set -euo pipefail
target=$1
out=$2
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$root/build/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

case "$target" in
  season | season_run)
    "$bin/gamelog-sample" "$work/s" --teams 2 --players-per-team 16 --games 3 >/dev/null
    /usr/bin/python3 - "$work/s" "$out" "$target" <<'PY'
import struct, sys
d, out, target = sys.argv[1:4]
parts = [open(f"{d}/{n}", "rb").read() for n in ("xqrteam.dat", "xqrplyr.dat", "xqrorg.dat", "xqrpark.dat")]
# Small enough to mutate quickly: a few players and their first game records.
parts[1], parts[2], parts[3] = parts[1][: 656 * 10], parts[2][:244], parts[3][:154]
games = open(f"{d}/xqrgbg.dat", "rb").read()[: 292 * 20]
packed = struct.pack("<4H", *[min(len(p), 65535) for p in parts]) + b"".join(p[:65535] for p in parts) + games
if target == "season":
    open(f"{out}/sample", "wb").write(packed)
else:  # the first byte chooses the run: the second player, the whole team
    open(f"{out}/sample-player", "wb").write(b"\x01" + packed)
    open(f"{out}/sample-team", "wb").write(b"\x00" + packed)
PY
    ;;
  scheme)
    printf '"DEFAULT",16711680,16767449,12320767,16767449,12320767,16777215,0,0,0,0,"Tahoma","#TRUE#","#FALSE#",8\r\n' >"$out/default"
    printf '"Red",255,"255",255,255,255,0,0,0,0,0,"Ar\xe9al",#FALSE#,#TRUE#,10.5\r\nbroken,line\r\n' >"$out/mixed"
    ;;
  workbook)
    (cd "$work" && "$bin/gamelog-sample" s --teams 2 --players-per-team 16 --games 3 >/dev/null &&
       "$bin/gamelog" write s --team 1 --workbook "$out/engine.xlsx" >/dev/null)
    /usr/bin/python3 - "$out" <<'PY'
import sys, openpyxl, xlsxwriter
out = sys.argv[1]
wb = openpyxl.Workbook(); ws = wb.active; ws.title = "(ALD) Miller, Ángel"; ws["A1"] = "old"
notes = wb.create_sheet("Notes"); notes["B2"] = 3
notes["A1"] = "=SUM('(ALD) Miller, Ángel'!A1:A3)"; notes["A2"] = "=A1*2"  # formulas that read the replaced sheet
wb.save(f"{out}/openpyxl.xlsx")
x = xlsxwriter.Workbook(f"{out}/xlsxwriter.xlsx"); s = x.add_worksheet("Front"); s.write("A1", "x")
s.write_formula("C3", "=SUM('(ALD) Miller, Ángel'!B2)", None, 2); s.write_formula("C4", "=Miller*2", None, 4)
x.add_worksheet("(ALD) Miller, Ángel").write_number("B2", 2); x.define_name("Total", "=Front!$A$1")
x.define_name("Miller", "='(ALD) Miller, Ángel'!$B$2"); x.close()
PY
    (cd "$work" && timeout 120 soffice -env:UserInstallation=file://"$work/profile" --headless \
       --convert-to xlsx --outdir "$work/lo" "$out/openpyxl.xlsx" >/dev/null 2>&1 &&
       cp "$work/lo/openpyxl.xlsx" "$out/libreoffice.xlsx") || true
    shared=$root/../shared/workbooks
    if [ -d "$shared" ]; then cp "$shared"/*.xlsx "$shared"/*.xlsm "$out/"; fi
    ;;
  *) echo "unknown fuzz target $target" >&2; exit 2 ;;
esac
