/*
 * Supplies the page script as one JavaScript text in a raw string. The script numbers each body
 * row of every "sortable" table in data-order, moves each header's contents into a button, and on
 * a press sorts the rows by that column, taking the direction from the header's aria-sort.
 */
#include "web/sort_script.h"

namespace web {

std::string_view sort_script() {
  // Empty cells stay last in both directions, because the sign flip is skipped when either key is
  // empty. Column 0 of a table classed "log" compares data-order alone. Equal keys fall back to
  // data-order, so two rows both reading 12 keep their first order.
  return R"js(// Sorts the rows of a table by the column whose header is pressed: a
// first press sorts up, the next down. Numbers sort as numbers, before texts;
// empty cells go last; a game log's dates sort in the order the games were
// played, which is the rows' first order.
(function () {
  "use strict";

  function key(cell) {
    var text = cell.textContent.trim();
    if (text === "") return { kind: 2 };
    var n = Number(text);
    return isNaN(n) ? { kind: 1, text: text.toLowerCase() } : { kind: 0, number: n };
  }

  function compare(a, b) {
    if (a.kind !== b.kind) return a.kind - b.kind;
    if (a.kind === 0) return a.number - b.number;
    if (a.kind === 1) return a.text < b.text ? -1 : a.text > b.text ? 1 : 0;
    return 0;
  }

  function sortBy(table, col, header) {
    var body = table.tBodies[0];
    var rows = Array.prototype.slice.call(body.rows);
    var up = header.getAttribute("aria-sort") !== "ascending";
    var byOrder = col === 0 && table.classList.contains("log");
    rows.sort(function (a, b) {
      var c = byOrder ? a.dataset.order - b.dataset.order : compare(key(a.cells[col]), key(b.cells[col]));
      if (c !== 0 && (byOrder || (key(a.cells[col]).kind !== 2 && key(b.cells[col]).kind !== 2))) c = up ? c : -c;
      return c !== 0 ? c : a.dataset.order - b.dataset.order;
    });
    rows.forEach(function (row) { body.appendChild(row); });
    Array.prototype.forEach.call(table.tHead.rows[0].cells, function (th) { th.removeAttribute("aria-sort"); });
    header.setAttribute("aria-sort", up ? "ascending" : "descending");
  }

  function prepare(table) {
    Array.prototype.forEach.call(table.tBodies[0].rows, function (row, i) { row.dataset.order = i; });
    Array.prototype.forEach.call(table.tHead.rows[0].cells, function (th, col) {
      var button = document.createElement("button");
      button.type = "button";
      while (th.firstChild) button.appendChild(th.firstChild);
      th.appendChild(button);
      button.addEventListener("click", function () { sortBy(table, col, th); });
    });
  }

  Array.prototype.forEach.call(document.querySelectorAll("table.sortable"), prepare);
})();
)js";
}

}  // namespace web
