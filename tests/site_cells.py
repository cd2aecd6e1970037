#!/usr/bin/env python3
"""Every cell of every player page of a season, and of its CSV files, against
the workbooks gamelog writes for the same teams, read back by openpyxl: the
title block, the header row, the game log, the splits and the post-season,
each cell shown as a spreadsheet program shows the workbook's value through
its number format.

usage: site_cells.py BIN_DIR WORK_DIR [gamelog-sample options...]
Prints "ok" and a count, or each difference."""
import csv
import decimal
import html.parser
import io
import os
import re
import subprocess
import sys

import openpyxl


def shown(value, fmt):
    """The text a cell shows: its value through its number format."""
    if value is None:
        return ""
    if isinstance(value, str):
        return value
    if fmt == "General":
        if float(value).is_integer() and abs(value) < 1e11:
            return str(int(value))
        text = "%.10G" % value
        if "E" not in text and "." in text:
            text = text.rstrip("0").rstrip(".")
        return text
    m = re.fullmatch(r"([#0]*)(?:\.([0#]*))?", fmt)
    assert m, "a number format this model does not know: " + fmt
    decimals = len(m.group(2) or "")
    zeros_before = m.group(1).count("0")
    d = decimal.Decimal(repr(float(value))).quantize(decimal.Decimal(1).scaleb(-decimals), rounding=decimal.ROUND_HALF_UP)
    negative = d < 0 and d != 0
    whole, _, fraction = format(abs(d), "f").partition(".")
    whole = whole.lstrip("0").rjust(zeros_before, "0")
    return ("-" if negative else "") + whole + ("." + fraction if decimals else "")


class Page(html.parser.HTMLParser):
    """A player page's title block and, by caption id, its tables' rows."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.h1 = self.team = None
        self.sheets = []          # (section id, the sheet's name), in page order
        self.tables = {}          # caption id -> {"head": [...], "rows": [[...]]}
        self.csv = {}             # section id -> CSV file name
        self._text = None         # the text being gathered, or None
        self._where = None
        self._hidden = 0
        self._table = None
        self._row = None
        self._section = None
        self._stack = []

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        self._stack.append(tag)
        if tag == "span" and a.get("class") == "vh":
            self._hidden += 1
        if tag == "section":
            self._section = a.get("aria-labelledby")
        if tag in ("h1", "q") or (tag == "p" and a.get("class") == "team") or tag in ("th", "td", "caption"):
            self._text, self._where = "", tag if tag != "p" else "team"
        if tag == "a" and "download" in a:
            self.csv[self._section] = a["href"]
        if tag == "table":
            self._table = {"head": [], "rows": []}
        if tag == "tr":
            self._row = []

    def handle_endtag(self, tag):
        self._stack.pop()
        if tag == "span" and self._hidden:
            self._hidden -= 1
        if self._text is not None and (tag == self._where or (self._where == "team" and tag == "p")):
            text, self._text = self._text, None
            if tag == "h1":
                self.h1 = text
            elif self._where == "team":
                self.team = text
            elif tag == "q":
                self.sheets.append((self._section, text))
            elif tag == "caption":
                pass
            else:
                self._row.append(text)
        if tag == "tr" and self._table is not None:
            if "thead" in self._stack:
                self._table["head"] = self._row
            else:
                self._table["rows"].append(self._row)
        if tag == "table":
            self.tables[self._caption_id] = self._table
            self._table = None

    def handle_data(self, data):
        if self._text is not None and not self._hidden:
            self._text += data

    def feed_page(self, text):
        # The caption ids, in table order, before the parse proper.
        self._ids = re.findall(r'<caption id="([^"]+)"', text)
        self.feed(text)

    @property
    def _caption_id(self):
        return self._ids[len(self.tables)]


def sheet_rows(ws):
    """The sheet's rows, each cell as shown, columns A to the last."""
    rows = []
    for row in ws.iter_rows():
        rows.append([shown(c.value, c.number_format) for c in row])
    return rows


def compare(page_path, page, book_sheets, problems):
    csv_dir = os.path.dirname(page_path)
    for word, name in page.sheets:
        if name not in book_sheets:
            problems.append(f"{page_path}: no sheet {name!r} in the workbooks")
            continue
        ws = book_sheets[name]
        rows = sheet_rows(ws)
        log = page.tables[word + "-log"]
        width = len(log["head"])
        rows = [r + [""] * (width - len(r)) for r in rows]
        where = f"{page_path} ({name})"
        if page.h1 != rows[0][0] or page.team != rows[1][0]:
            problems.append(f"{where}: title {page.h1!r} / {page.team!r}, sheet {rows[0][0]!r} / {rows[1][0]!r}")
        if log["head"] != rows[2][:width]:
            problems.append(f"{where}: header {log['head']} against {rows[2][:width]}")
        at = 3
        expected_csv = []
        for r in log["rows"]:
            if r != rows[at][:width]:
                problems.append(f"{where}: row {at + 1}: page {r} against sheet {rows[at][:width]}")
            expected_csv.append(rows[at][:width])
            at += 1
        first = width - (len(log["head"]) - log["head"].index("AVG" if word == "hitting" else "ERA"))
        for r in page.tables.get(word + "-splits", {"rows": []})["rows"]:
            sheet = [rows[at][2]] + rows[at][first:width]
            if r != sheet:
                problems.append(f"{where}: split row {at + 1}: page {r} against sheet {sheet}")
            at += 1
        post = page.tables.get(word + "-post")
        if post:
            if any(rows[at]):
                problems.append(f"{where}: row {at + 1} should be the empty row above the post-season")
            at += 1
            for r in post["rows"]:
                if r != rows[at][:width]:
                    problems.append(f"{where}: post-season row {at + 1}: page {r} against sheet {rows[at][:width]}")
                expected_csv.append(rows[at][:width])
                at += 1
        if at != len(rows):
            problems.append(f"{where}: the sheet has {len(rows)} rows, the page {at}")
        with open(os.path.join(csv_dir, page.csv[word]), newline="", encoding="utf-8") as f:
            got = list(csv.reader(f))
        header = [c.rstrip(" ") + (" to date" if i >= first else "") for i, c in enumerate(rows[2][:width])]
        unguarded = [[c[1:] if c[:2] in ("'=", "'+", "'-", "'@") else c for c in r] for r in got[1:]]
        if got[0] != header or unguarded != expected_csv:
            problems.append(f"{where}: the CSV file differs from the sheet")
    return len(page.sheets)


def main():
    bin_dir, work = sys.argv[1], sys.argv[2]
    options = sys.argv[3:]
    os.makedirs(work, exist_ok=True)
    env = dict(os.environ, XDG_STATE_HOME=os.path.join(work, "state"))
    run = lambda *args: subprocess.run(args, cwd=work, env=env, check=True, capture_output=True, text=True)
    run(os.path.join(bin_dir, "gamelog-sample"), "season", *options)
    run(os.path.join(bin_dir, "gamelog"), "write", "season", "--all-teams", "--workbook-dir", "books", "-q")
    run(os.path.join(bin_dir, "gamelog"), "site", "season", "--out", "site", "-q")
    book_sheets = {}
    for name in sorted(os.listdir(os.path.join(work, "books"))):
        wb = openpyxl.load_workbook(os.path.join(work, "books", name))
        for ws in wb.worksheets:
            assert ws.title not in book_sheets, "two workbooks hold a sheet named " + ws.title
            book_sheets[ws.title] = ws
    problems, sheets, pages = [], 0, 0
    players = os.path.join(work, "site", "players")
    for name in sorted(os.listdir(players)):
        if not name.endswith(".html"):
            continue
        page = Page()
        with open(os.path.join(players, name), encoding="utf-8") as f:
            page.feed_page(f.read())
        sheets += compare(os.path.join(players, name), page, book_sheets, problems)
        pages += 1
    if sheets != len(book_sheets):
        problems.append(f"the pages show {sheets} sheets, the workbooks hold {len(book_sheets)}")
    if problems:
        print("\n".join(problems[:40]))
        print(f"{len(problems)} differences")
        return 1
    print(f"ok: {pages} pages, {sheets} sheets, every cell as the workbooks show it")
    return 0


if __name__ == "__main__":
    sys.exit(main())
