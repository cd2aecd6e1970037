"""Writes a workbook whose sheets have the names given, each with "earlier <name>" in A1."""
import sys
import openpyxl

wb = openpyxl.Workbook()
wb.remove(wb.active)
for name in sys.argv[2:]:
    wb.create_sheet(name)["A1"] = "earlier " + name
wb.save(sys.argv[1])
