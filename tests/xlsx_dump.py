"""Prints what an independent reader (openpyxl) sees in a workbook, one fact a line."""
import sys
import openpyxl


def colour(c):
    if c is None:
        return "none"
    if c.type == "rgb":
        return c.rgb
    return c.type


def main(path):
    wb = openpyxl.load_workbook(path)
    print("sheets " + "|".join(wb.sheetnames))
    print("active " + wb.active.title)
    for dn in wb.defined_names.definedName:
        print(f"name {dn.name} {dn.localSheetId} {dn.attr_text}")
    for ws in wb.worksheets:
        t = ws.title
        print(f"freeze {t} {ws.freeze_panes}")
        for r in sorted(str(m) for m in ws.merged_cells.ranges):
            print(f"merge {t} {r}")
        for key, dim in sorted(ws.column_dimensions.items()):
            if dim.customWidth:
                print(f"width {t} {key} {dim.width}")
        for row in ws.iter_rows():
            for c in row:
                if c.value is None and not c.has_style:
                    continue
                f, b = c.font, c.border
                print(f"cell {t}!{c.coordinate} {c.data_type} {c.value!r} fmt={c.number_format} "
                      f"font={f.name}/{f.sz}/{int(bool(f.b))}/{int(bool(f.i))}/{colour(f.color)} "
                      f"fill={c.fill.fgColor.rgb if c.fill.fill_type == 'solid' else 'none'} "
                      f"border={b.left.style}/{b.top.style}/{b.right.style}/{b.bottom.style} "
                      f"align={c.alignment.horizontal}/{c.alignment.vertical}/{int(bool(c.alignment.shrink_to_fit))}"
                      f" qp={int(bool(c.quotePrefix))}")


main(sys.argv[1])
