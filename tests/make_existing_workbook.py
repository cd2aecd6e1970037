"""Builds a workbook the way a user's might look: several sheets, a formula,
a comment, a chart, global and sheet-local defined names."""
import sys
import openpyxl
from openpyxl.chart import BarChart, Reference
from openpyxl.comments import Comment
from openpyxl.workbook.defined_name import DefinedName

wb = openpyxl.Workbook()
intro = wb.active
intro.title = "Intro"
intro["A1"] = "Season notes"
intro["B1"] = 1
intro["B2"] = 2
intro["B3"] = "=SUM(B1:B2)"
intro["A1"].comment = Comment("keep me", "user")
old = wb.create_sheet("(NYB) Doe, John")
old["A1"] = "last year's sheet"
data = wb.create_sheet("Data")
for i in range(1, 6):
    data.cell(row=i, column=1, value=i * 10)
chart = BarChart()
chart.add_data(Reference(data, min_col=1, min_row=1, max_row=5))
data.add_chart(chart, "C2")
wb.defined_names.append(DefinedName("Total", attr_text="Intro!$B$3"))
wb.defined_names.append(DefinedName("OldCell", localSheetId=1, attr_text="'(NYB) Doe, John'!$A$1"))
wb.defined_names.append(DefinedName("DataStart", localSheetId=2, attr_text="Data!$A$1"))
wb.active = 2
wb.save(sys.argv[1])
