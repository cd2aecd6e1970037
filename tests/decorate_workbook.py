"""Adds to a workbook what some spreadsheet programs write and openpyxl does not:
a document-properties sheet list (under German headings) and a calculation chain."""
import sys
import zipfile

APP = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
       '<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties" '
       'xmlns:vt="http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes">'
       '<Application>Microsoft Excel</Application><HeadingPairs><vt:vector size="4" baseType="variant">'
       '<vt:variant><vt:lpstr>Arbeitsbl\u00e4tter</vt:lpstr></vt:variant><vt:variant><vt:i4>3</vt:i4></vt:variant>'
       '<vt:variant><vt:lpstr>Benannte Bereiche</vt:lpstr></vt:variant><vt:variant><vt:i4>1</vt:i4></vt:variant>'
       '</vt:vector></HeadingPairs><TitlesOfParts><vt:vector size="4" baseType="lpstr">'
       '<vt:lpstr>Intro</vt:lpstr><vt:lpstr>(NYB) Doe, John</vt:lpstr><vt:lpstr>Data</vt:lpstr>'
       '<vt:lpstr>Total</vt:lpstr></vt:vector></TitlesOfParts></Properties>')
CHAIN = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
         '<calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><c r="B3" i="1"/></calcChain>')

src = zipfile.ZipFile(sys.argv[1])
dst = zipfile.ZipFile(sys.argv[2], "w", zipfile.ZIP_DEFLATED)
for info in src.infolist():
    data = src.read(info.filename)
    if info.filename == "docProps/app.xml":
        data = APP.encode()
    elif info.filename == "xl/_rels/workbook.xml.rels":
        data = data.replace(b"</Relationships>", b'<Relationship Id="rIdChain" Type="http://schemas.openxmlformats.org/'
                            b'officeDocument/2006/relationships/calcChain" Target="calcChain.xml"/></Relationships>')
    elif info.filename == "[Content_Types].xml":
        data = data.replace(b"</Types>", b'<Override PartName="/xl/calcChain.xml" ContentType="application/'
                            b'vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml"/></Types>')
    dst.writestr(info, data)
dst.writestr("xl/calcChain.xml", CHAIN)
dst.close()
