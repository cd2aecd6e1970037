"""Formulas that read a gamelog sheet, for the test that they show its new contents.

stale_formulas.py prepare BOOK OUT   the player sheet's D4:D140 set to 0 (an older sheet), and
                                     before it a Summary sheet (=SUM('sheet'!D4:D140), =A1*2) and
                                     a Report sheet (=Summary!A1+1, and one formula of its own)
stale_formulas.py expect BOOK        the sum of the player sheet's D4:D140 as it stands
stale_formulas.py cached BOOK        the stored results of Summary!A1:A2, Report!A1:A2
"""
import sys

import openpyxl

command, book = sys.argv[1], sys.argv[2]
if command == "prepare":
    wb = openpyxl.load_workbook(book)
    player = wb.worksheets[0]
    for row in range(4, 141):
        if isinstance(player.cell(row, 4).value, (int, float)):
            player.cell(row, 4).value = 0
    summary = wb.create_sheet("Summary", 0)
    quoted = player.title.replace("'", "''")
    summary["A1"] = "=SUM('%s'!D4:D140)" % quoted
    summary["A2"] = "=A1*2"
    report = wb.create_sheet("Report", 1)
    report["A1"] = "=Summary!A1+1"
    report["A2"] = "=LEN(\"unrelated\")"
    other = wb.create_sheet("Other", 2)
    other["A1"] = "=1+1"
    wb.active = 0
    wb.save(sys.argv[3])
elif command == "expect":
    wb = openpyxl.load_workbook(book)
    player = [ws for ws in wb.worksheets if ws.title.startswith("(")][0]
    print(sum(c.value for (c,) in player.iter_rows(min_row=4, max_row=140, min_col=4, max_col=4)
              if isinstance(c.value, (int, float))))
elif command == "cached":
    wb = openpyxl.load_workbook(book, data_only=True)
    print(wb["Summary"]["A1"].value, wb["Summary"]["A2"].value, wb["Report"]["A1"].value, wb["Report"]["A2"].value,
          wb["Other"]["A1"].value)
elif command == "edit-keeping-comment":
    # A program that edits one of gamelog's sheet parts in place and keeps its zip entry's comment:
    # the last sheet part gets a formula that reads the sheet named, with a stored result.
    import zipfile
    src = zipfile.ZipFile(book)
    second = [n for n in src.namelist() if n.startswith("xl/worksheets/sheet")][-1]
    title = sys.argv[3].replace("'", "''").replace("&", "&amp;")
    with zipfile.ZipFile(sys.argv[4], "w", zipfile.ZIP_DEFLATED) as dst:
        for info in src.infolist():
            data = src.read(info.filename)
            if info.filename == second:
                assert info.comment.startswith(b"gamelog: no formulas"), info.comment
                data = data.replace(b"<sheetData>", b"<sheetData><row r=\"1000\"><c r=\"A1000\"><f>SUM('" +
                                    title.encode() + b"'!D4:D140)</f><v>12345</v></c></row>", 1)
            dst.writestr(info, data)
elif command == "cell":
    wb = openpyxl.load_workbook(book, data_only=True)
    print(wb.worksheets[int(sys.argv[3])][sys.argv[4]].value)
