"""Makes the workbooks of other writers that the tests write into, with the
real programs: XlsxWriter, openpyxl and LibreOffice (headless), and some of
them edited afterwards as other writers lay their parts out:
make_foreign_workbooks.py OUT_DIR

  xw.xlsx, xw.xlsm  XlsxWriter: 6 sheets (one hidden, one a chart sheet),
                    charts, an image on two sheets and in a header, comments,
                    tables, global and sheet-local names, print areas and
                    titles, an autofilter, validation, conditional formats,
                    sparklines, rich text, links, merges, a frozen pane, tab
                    colours, an array formula, properties; the .xlsm with a
                    VBA project
  opx.xlsx          openpyxl: a named style, formats, names, 2 charts (one
                    reading the sheet a run replaces), a table, conditional
                    formats, validation, a comment on that sheet, hidden and
                    very hidden sheets, a tab colour
  lo.xlsx, lo.ods   LibreOffice Calc, from a book with a chart, an image,
                    comments, names and a hidden sheet
  lo_rt.xlsx        xw.xlsx opened and saved again by LibreOffice
  edge.xlsx/.xlsm   XlsxWriter, then edited: 3,000 shared strings, a sheet of
                    inline strings, a calculation chain, the sheet a run
                    replaces as the active tab, hidden and very hidden sheets,
                    a custom XML part
  sdk.xlsx          the main namespace under an "x:" prefix, unusual relationship ids
  excelish.xlsx     a workbook part as recent desktop versions write it
  strict.xlsx       the Strict form of the format (converted from a transitional book)
  capsheet.xlsx     sheet parts named xl/worksheets/Sheet1.xml (capital S)
  case.xlsx         sheet names that differ from a run's beyond ASCII letter case
  hiddentarget.xlsx the sheet a run replaces is hidden
  locked.xlsx       the workbook structure is protected
  discard.xlsx      two player sheets between a front and a back sheet

The sheet a run replaces is "(ALD) Miller, \u00c1ngel". Exits 1 naming what
is missing when a writer cannot be used."""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zipfile
import zlib

REPLACED = "(ALD) Miller, \u00c1ngel"
MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
RELS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"

try:
    import openpyxl
    import xlsxwriter
    from openpyxl.chart import BarChart, LineChart, Reference
    from openpyxl.comments import Comment
    from openpyxl.formatting.rule import CellIsRule, ColorScaleRule
    from openpyxl.styles import Alignment, Border, Font, NamedStyle, PatternFill, Side
    from openpyxl.workbook.defined_name import DefinedName
    from openpyxl.workbook.protection import WorkbookProtection
    from openpyxl.worksheet.datavalidation import DataValidation
    from openpyxl.worksheet.table import Table
except ImportError as e:
    sys.exit(f"make_foreign_workbooks.py: {e}; install python3-openpyxl and python3-xlsxwriter")


def png(width=4, height=3):
    """A small RGB picture."""
    rows = b"".join(b"\x00" + b"".join(bytes([60 * x % 256, 90, 200 - 40 * y]) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def xlsxwriter_book(path, image, vba=None, edge=False):
    wb = xlsxwriter.Workbook(path)
    bold = wb.add_format({"bold": True, "bg_color": "#DDEEFF", "num_format": "0.000"})
    red = wb.add_format({"font_color": "#9C0006", "bg_color": "#FFC7CE"})
    front = wb.add_worksheet("Front")
    target = wb.add_worksheet(REPLACED)
    data = wb.add_worksheet("Data")
    hidden = wb.add_worksheet("Hidden")
    hidden.hide()
    notes = wb.add_worksheet("Notes")
    front.write("A1", "Season notes", bold)
    front.write_rich_string("A2", "plain ", bold, "bold", " again")
    front.write_formula("B3", f"=SUM('{REPLACED}'!B2:B5)", None, 10)
    front.write_array_formula("C3:C4", "{=B3*2}", None, 20)
    front.write_url("A5", "internal:Data!A1", string="to the data")
    front.write_url("A6", "https://example.org/season", string="elsewhere")
    front.write_formula("B7", "='[other.xlsx]Sheet1'!A1", None, 1)
    front.merge_range("D1:F1", "merged", bold)
    front.freeze_panes(1, 0)
    front.set_tab_color("#FF9900")
    front.print_area("A1:F20")
    front.repeat_rows(0)
    front.insert_image("H2", "pic.png", {"image_data": image})
    front.set_header("&L&G", {"image_left": "pic.png", "image_data_left": image})
    front.write_comment("A1", "Written by another program")
    target.write_row("A1", ["Date", "AB", "H", "AVG"], bold)
    for r in range(1, 6):
        target.write_row(r, 0, [f"Apr {r:02d}", 4, r % 3, (r % 3) / 4])
    target.autofilter("A1:D6")
    target.print_area("A1:D6")
    target.set_tab_color("#3366FF")
    target.conditional_format("C2:C6", {"type": "cell", "criteria": ">", "value": 1, "format": red})
    target.data_validation("B2:B6", {"validate": "integer", "criteria": "between", "minimum": 0, "maximum": 9})
    target.add_sparkline("E2", {"range": f"'{REPLACED}'!B2:D2"})
    target.write_comment("B2", "old note")
    data.add_table("A1:C4", {"columns": [{"header": "Team"}, {"header": "W"}, {"header": "L"}],
                             "data": [["NYB", 90, 72], ["BOS", 85, 77], ["CHW", 70, 92]]})
    data.add_table("E1:F3", {"columns": [{"header": "Key"}, {"header": "Value"}], "data": [["a", 1], ["b", 2]]})
    data.conditional_format("B2:B4", {"type": "3_color_scale"})
    data.insert_image("H2", "pic.png", {"image_data": image})
    notes.write("A1", "notes")
    wb.define_name("OldWins", "=Front!$A$1")
    wb.define_name(f"'{REPLACED}'!LocalOld", f"='{REPLACED}'!$A$1")
    wb.define_name("Constant", "=42")
    for title, sheet, kind in (("Hits", target, "line"), ("Games", data, "column")):
        chart = wb.add_chart({"type": kind})
        chart.add_series({"values": f"='{REPLACED}'!$C$2:$C$6" if sheet is target else "=Data!$B$2:$B$4", "name": title})
        sheet.insert_chart("G8", chart)
    sheet_chart = wb.add_chart({"type": "bar"})
    sheet_chart.add_series({"values": "=Data!$C$2:$C$4"})
    wb.add_chartsheet("Chart").set_chart(sheet_chart)
    wb.set_properties({"title": "Season", "author": "Someone", "company": "Club"})
    wb.set_custom_property("Checked", True)
    if edge:
        strings = wb.add_worksheet("Strings")
        for i in range(3000):
            strings.write_string(i // 10, i % 10, f"text {i}")
        wb.add_worksheet("Inline").write("A1", "to be inline")
        very = wb.add_worksheet("VeryHidden")
        if hasattr(very, "very_hidden"):
            very.very_hidden()
        else:
            very.hide()
        target.activate()
    if vba:
        wb.add_vba_project(vba)
        front.insert_button("J10", {"macro": "say_hello", "caption": "Hello"})
    wb.close()


def openpyxl_book(path, lo=False):
    wb = openpyxl.Workbook()
    front = wb.active
    front.title = "Front"
    front["A1"] = "Season notes"
    target = wb.create_sheet(REPLACED)
    target.append(["Date", "AB", "H", "AVG"])
    for r in range(1, 6):
        target.append([f"Apr {r:02d}", 4, r % 3, (r % 3) / 4])
    target["A1"].comment = Comment("a note on the sheet a run replaces", "someone")
    target.sheet_properties.tabColor = "1072BA"
    style = NamedStyle(name="club")
    style.font = Font(name="Georgia", bold=True, color="AA0000")
    style.fill = PatternFill("solid", fgColor="FFFFCC")
    style.border = Border(bottom=Side(style="double"))
    wb.add_named_style(style)
    front["A2"] = 0.25
    front["A2"].style = "club"
    front["A3"] = 1234.5
    front["A3"].number_format = "#,##0.00"
    front["A3"].alignment = Alignment(horizontal="right")
    front["A4"] = 0.125
    front["A4"].number_format = "0.0%"
    front["B2"] = f"=SUM('{REPLACED}'!B2:B6)"
    front.merge_cells("D1:F1")
    front.freeze_panes = "A2"
    data = wb.create_sheet("Data")
    for row in (["Team", "W", "L"], ["NYB", 90, 72], ["BOS", 85, 77]):
        data.append(row)
    data.add_table(Table(displayName="Standings", ref="A1:C3"))
    data.conditional_formatting.add("B2:B3", CellIsRule(operator="greaterThan", formula=["80"], fill=PatternFill("solid", fgColor="C6EFCE")))
    data.conditional_formatting.add("C2:C3", ColorScaleRule(start_type="min", start_color="FFFFFF", end_type="max", end_color="FF0000"))
    valid = DataValidation(type="whole", operator="between", formula1="0", formula2="162")
    data.add_data_validation(valid)
    valid.add("B2:C3")
    for anchor, values in (("E2", Reference(target, min_col=3, min_row=2, max_row=6)), ("E20", Reference(data, min_col=2, min_row=2, max_row=3))):
        chart = LineChart() if anchor == "E2" else BarChart()
        chart.add_data(values)
        data.add_chart(chart, anchor)
    wb.create_sheet("Hidden").sheet_state = "hidden"
    if not lo:
        wb.create_sheet("VeryHidden").sheet_state = "veryHidden"
    wb.defined_names.append(DefinedName("Wins", attr_text="Data!$B$2:$B$3"))
    wb.defined_names.append(DefinedName("Rate", attr_text="0.5"))
    wb.defined_names.append(DefinedName("Local", localSheetId=1, attr_text=f"'{REPLACED}'!$A$1"))
    wb.save(path)


def simple_book(path, names, hidden=None, locked=False):
    wb = openpyxl.Workbook()
    wb.active.title = names[0]
    for name in names[1:]:
        wb.create_sheet(name)
    for ws in wb.worksheets:
        ws["A1"] = f"sheet {ws.title}"
    if hidden:
        wb[hidden].sheet_state = "hidden"
    if locked:
        wb.security = WorkbookProtection(lockStructure=True)
    wb.save(path)


def rewrite(path, edit, rename=None):
    """The package again, each part through edit(name, bytes) (None drops it,
    extra parts come from edit("", b"") as a dict), part names through rename."""
    with zipfile.ZipFile(path) as z:
        parts = [(i.filename, z.read(i.filename)) for i in z.infolist()]
    extra = edit("", b"") or {}
    with zipfile.ZipFile(path + ".new", "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in parts:
            data = edit(name, data)
            if data is not None:
                z.writestr(rename(name) if rename else name, data)
        for name, data in extra.items():
            z.writestr(name, data)
    os.replace(path + ".new", path)


def sheet_part(path, title):
    """The part name of the sheet of that title."""
    with zipfile.ZipFile(path) as z:
        book = z.read("xl/workbook.xml").decode()
        rels = z.read("xl/_rels/workbook.xml.rels").decode()
    rid = re.search(r'<sheet [^>]*name="%s"[^>]*r:id="([^"]+)"' % re.escape(title), book).group(1)
    target = re.search(r'<Relationship [^>]*Id="%s"[^>]*Target="([^"]+)"' % rid, rels) or re.search(
        r'<Relationship [^>]*Target="([^"]+)"[^>]*Id="%s"' % rid, rels)
    return "xl/" + target.group(1).lstrip("/").removeprefix("xl/")


def edge_edits(path):
    inline = sheet_part(path, "Inline")
    custom = b'<?xml version="1.0" encoding="UTF-8"?><season xmlns="urn:example:season"><year>2012</year></season>'

    def edit(name, data):
        if name == "":
            return {"customXml/item1.xml": custom,
                    "xl/calcChain.xml": b'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
                                        b'<calcChain xmlns="%s"><c r="B3" i="1"/></calcChain>' % MAIN.encode()}
        if name == inline:
            return re.sub(rb'<c r="A1"[^>]*>.*?</c>', b'<c r="A1" t="inlineStr"><is><t>inline text</t></is></c>', data)
        if name == "[Content_Types].xml":
            return data.replace(b"</Types>", b'<Override PartName="/xl/calcChain.xml" ContentType="application/'
                                             b'vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml"/></Types>')
        if name == "xl/_rels/workbook.xml.rels":
            return data.replace(b"</Relationships>", b'<Relationship Id="rIdCalc" Type="%s/calcChain" Target="calcChain.xml"/>'
                                                     b'<Relationship Id="rIdCustom" Type="%s/customXml" '
                                                     b'Target="../customXml/item1.xml"/></Relationships>' % (RELS.encode(), RELS.encode()))
        return data

    rewrite(path, edit)


def sdk_edits(path):
    """Every part of the main namespace under an "x:" prefix; relationship ids as a code generator makes them."""
    ids = {}

    def code_id(m):
        return b'%s="%s"' % (m.group(1), ids.setdefault(m.group(2), b"R%08x" % (0x5A3C1E7 * (len(ids) + 3))))

    def prefixed(data):
        text = data.decode().replace('xmlns="%s"' % MAIN, 'xmlns:x="%s"' % MAIN)
        return re.sub(r"<(/?)(?![?!])([A-Za-z][\w.]*)(?=[\s/>])", r"<\1x:\2", text).encode()

    def edit(name, data):
        if name == "":
            return None
        if name == "xl/workbook.xml" or re.fullmatch(r"xl/worksheets/sheet\d+\.xml", name):
            data = prefixed(data)
        if name in ("xl/workbook.xml", "xl/_rels/workbook.xml.rels"):
            data = re.sub(rb'(r:id|Id)="(rId\d+)"', code_id, data)
        return data

    rewrite(path, edit)


def excelish_edits(path):
    head = ('<fileVersion appName="xl" lastEdited="7" lowestEdited="7" rupBuild="27425"/>'
            '<workbookPr defaultThemeVersion="166925"/>'
            '<mc:AlternateContent xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006">'
            '<mc:Choice Requires="x15"><x15ac:absPath url="C:\\Users\\someone\\Documents\\" '
            'xmlns:x15ac="http://schemas.microsoft.com/office/spreadsheetml/2010/11/ac"/></mc:Choice></mc:AlternateContent>'
            '<xr:revisionPtr revIDLastSave="0" documentId="8_{6B1F0C52-0C5A-4B7B-9D0A-1B2C3D4E5F60}" '
            'xr6:coauthVersionLast="47" xr6:coauthVersionMax="47" xr10:uidLastSave="{00000000-0000-0000-0000-000000000000}"/>')
    tail = ('<extLst><ext uri="{140A7094-0E35-4892-8432-C4D2E57EDEB5}" '
            'xmlns:x15="http://schemas.microsoft.com/office/spreadsheetml/2010/11/main">'
            '<x15:workbookPr chartTrackingRefBase="1"/></ext></extLst>')
    spaces = ('xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" mc:Ignorable="x15 xr xr6 xr10" '
              'xmlns:x15="http://schemas.microsoft.com/office/spreadsheetml/2010/11/main" '
              'xmlns:xr="http://schemas.microsoft.com/office/spreadsheetml/2014/revision" '
              'xmlns:xr6="http://schemas.microsoft.com/office/spreadsheetml/2016/revision6" '
              'xmlns:xr10="http://schemas.microsoft.com/office/spreadsheetml/2016/revision10"')

    def edit(name, data):
        if name != "xl/workbook.xml":
            return None if name == "" else data
        text = data.decode()
        text = re.sub(r"<workbookPr[^>]*/>", "", text)
        text = re.sub(r"(<workbook [^>]*)>", lambda m: m.group(1) + " " + spaces + ">" + head, text, count=1)
        return text.replace("</workbook>", tail + "</workbook>").encode()

    rewrite(path, edit)


def strict_edits(path):
    """The Strict form's namespaces in place of the transitional ones."""
    pairs = [(b"http://schemas.openxmlformats.org/spreadsheetml/2006/main", b"http://purl.oclc.org/ooxml/spreadsheetml/main"),
             (b"http://schemas.openxmlformats.org/officeDocument/2006/relationships", b"http://purl.oclc.org/ooxml/officeDocument/relationships"),
             (b"http://schemas.openxmlformats.org/drawingml/2006/main", b"http://purl.oclc.org/ooxml/drawingml/main")]

    def edit(name, data):
        if name == "":
            return None
        for old, new in pairs:
            data = data.replace(old, new)
        return data

    rewrite(path, edit)


def capital_sheet_parts(path):
    def edit(name, data):
        if name in ("xl/_rels/workbook.xml.rels", "[Content_Types].xml"):
            return re.sub(rb"worksheets/sheet(\d+)\.xml", rb"worksheets/Sheet\1.xml", data)
        return None if name == "" else data

    rewrite(path, edit, rename=lambda n: re.sub(r"^xl/worksheets/sheet(\d+)\.xml$", r"xl/worksheets/Sheet\1.xml", n))


def libreoffice(work, fmt, books, out):
    """Each book converted by LibreOffice Calc into out (same stem)."""
    profile = os.path.join(work, "profile")
    command = ["soffice", f"-env:UserInstallation=file://{profile}", "--headless", "--convert-to", fmt, "--outdir", out] + books
    try:
        subprocess.run(command, check=True, timeout=240, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=work)
    except (OSError, subprocess.SubprocessError) as e:
        sys.exit(f"make_foreign_workbooks.py: LibreOffice (soffice) could not convert: {e}")
    for book in books:
        made = os.path.join(out, os.path.splitext(os.path.basename(book))[0] + "." + fmt.split(":")[0])
        if not os.path.exists(made):
            sys.exit(f"make_foreign_workbooks.py: LibreOffice wrote no {made}")


def main(final):
    # Made beside the folder and renamed into place: a folder there is complete.
    out = final + ".part"
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    image = png()
    with tempfile.TemporaryDirectory() as work:
        vba = os.path.join(work, "vbaProject.bin")
        with open(vba, "wb") as f:  # an OLE container's signature and an empty directory: a project in name only
            f.write(b"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1" + bytes(504) + bytes(512))
        import io
        xlsxwriter_book(os.path.join(out, "xw.xlsx"), io.BytesIO(image))
        xlsxwriter_book(os.path.join(out, "xw.xlsm"), io.BytesIO(image), vba=vba)
        xlsxwriter_book(os.path.join(out, "edge.xlsx"), io.BytesIO(image), edge=True)
        xlsxwriter_book(os.path.join(out, "edge.xlsm"), io.BytesIO(image), vba=vba, edge=True)
        for edge in ("edge.xlsx", "edge.xlsm"):
            edge_edits(os.path.join(out, edge))
        openpyxl_book(os.path.join(out, "opx.xlsx"))
        for name in ("sdk.xlsx", "excelish.xlsx", "strict.xlsx", "capsheet.xlsx"):
            simple_book(os.path.join(out, name), ["Front", REPLACED, "Back"])
        sdk_edits(os.path.join(out, "sdk.xlsx"))
        excelish_edits(os.path.join(out, "excelish.xlsx"))
        strict_edits(os.path.join(out, "strict.xlsx"))
        capital_sheet_parts(os.path.join(out, "capsheet.xlsx"))
        simple_book(os.path.join(out, "case.xlsx"), ["Front", "(ald) miller, \u00e1ngel", "(ALD) SCHR\u00d6DER, S\u00d8REN"])
        simple_book(os.path.join(out, "hiddentarget.xlsx"), ["Front", REPLACED, "Back"], hidden=REPLACED)
        simple_book(os.path.join(out, "locked.xlsx"), ["Front", REPLACED], locked=True)
        simple_book(os.path.join(out, "discard.xlsx"), ["Front", REPLACED, "(ALD) Hall, Nick", "Back"])
        # LibreOffice: its own save of a book with a chart, and of XlsxWriter's.
        lo_source = os.path.join(work, "lo.xlsx")
        openpyxl_book(lo_source, lo=True)
        shutil.copy(os.path.join(out, "xw.xlsx"), os.path.join(work, "lo_rt.xlsx"))
        converted = os.path.join(work, "converted")
        libreoffice(work, "xlsx:Calc MS Excel 2007 XML", [lo_source, os.path.join(work, "lo_rt.xlsx")], converted)
        libreoffice(work, "ods", [lo_source], converted)
        for name in ("lo.xlsx", "lo_rt.xlsx", "lo.ods"):
            shutil.copy(os.path.join(converted, name), os.path.join(out, name))
    shutil.rmtree(final, ignore_errors=True)
    os.rename(out, final)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make_foreign_workbooks.py OUT_DIR")
    main(sys.argv[1])
