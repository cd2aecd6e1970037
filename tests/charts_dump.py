"""Prints each chart openpyxl reads back, one line each:
chart SHEET|TITLE|CATEGORIES|NAME VALUES|NAME VALUES..."""
import sys
import openpyxl

wb = openpyxl.load_workbook(sys.argv[1])
for ws in wb.worksheets:
    for chart in ws._charts:
        title = "".join(r.t for p in chart.title.tx.rich.p for r in (p.r or [])) if chart.title else ""
        series = chart.series
        cats = series[0].cat.strRef.f if series and series[0].cat and series[0].cat.strRef else ""
        parts = [ws.title, type(chart).__name__ + " " + title, cats]
        parts += [f"{s.tx.strRef.f} {s.val.numRef.f}" for s in series]
        print("chart " + "|".join(parts))
