/*
 * Lays out a player's page. player_page heads it with the player and team from the first sheet, so
 * sheets must not be empty. It then appends one section per sheet: the rate chart, the game-log
 * table, a splits table rebuilt from the to-date columns, and the post-season table when there are
 * post rows. Every table goes through append_table, which writes its captions and cells with
 * append_escaped.
 */
#include "web/player_page.h"

#include "web/html_text.h"
#include "web/rate_chart.h"

namespace web {
namespace {

void append_header(std::string& out, const std::vector<std::string>& captions, size_t first_to_date) {
  out += "<thead><tr>";
  for (size_t c = 0; c < captions.size(); ++c) {
    out += "<th scope=\"col\">";
    append_escaped(out, captions[c]);
    // Captions from the to-date block on get a visually hidden " to date". Screen readers can then
    // tell the game's AVG from the to-date AVG, while sighted readers see the caption alone.
    if (c >= first_to_date) out += "<span class=\"vh\"> to date</span>";
    out += "</th>";
  }
  out += "</tr></thead>\n";
}

void append_row(std::string& out, const ShownRow& row, int label_col, const std::string& css_class,
                const std::string& link) {
  out += css_class.empty() ? "<tr>" : "<tr class=\"" + css_class + "\">";
  for (size_t c = 0; c < row.size(); ++c) {
    // Only the label column becomes a row header. A label_col of -1 never matches, so every cell
    // is then a td.
    if (static_cast<int>(c) != label_col) {
      out += "<td>";
      append_escaped(out, row[c].text);
      out += "</td>";
      continue;
    }
    // With a link, the label is wrapped in an anchor, and the closing tag below matches the same
    // test.
    out += link.empty() ? "<th scope=\"row\">" : "<th scope=\"row\"><a href=\"" + link + "\">";
    append_escaped(out, row[c].text);
    out += link.empty() ? "</th>" : "</a></th>";
  }
  out += "</tr>\n";
}

// The split rows' cells: the label of column C, then the to-date block.
std::vector<ShownRow> split_cells(const SheetView& sheet) {
  std::vector<ShownRow> rows;
  for (const auto& row : sheet.splits) {
    // row[2] is column C, where a split's label sits, and the columns before first_to_date are
    // dropped. For example, 30 columns with the to-date block from index 19 give 1 + 11 cells.
    ShownRow cells{row[2]};
    cells.insert(cells.end(), row.begin() + static_cast<std::ptrdiff_t>(sheet.first_to_date), row.end());
    rows.push_back(std::move(cells));
  }
  return rows;
}

// Each split row's kind, for its colours: home and away, the months, the opponents.
std::vector<std::string> split_classes(const SheetView& sheet) {
  std::vector<std::string> classes;
  for (size_t i = 0; i < sheet.splits.size(); ++i) {
    // The first two rows are home and away, the next months rows are months, and the rest are
    // opponents. With months 6, rows 0-1, 2-7 and 8 onward.
    classes.push_back(i < 2 ? "home-away" : i < 2 + sheet.months ? "month" : "opponent");
  }
  return classes;
}

void append_sheet(std::string& out, const std::string& stem, const SheetView& sheet) {
  const std::string word = sheet_word(sheet);
  const std::string title = sheet.pitching ? "Pitching" : "Hitting";
  out += "<section aria-labelledby=\"" + word + "\">\n<h2 id=\"" + word + "\">" + title +
         "</h2>\n<p class=\"sheet\">The sheet <q>";
  append_escaped(out, sheet.name);
  out += "</q>; its game log as <a href=\"" + csv_file_name(stem, sheet) + "\" download>a CSV file</a>.</p>\n";
  out += rate_chart(sheet, word + "-chart");
  // label_col -1: the game log's rows have no row header.
  append_table(out, {word + "-log", title + " game log", "log sortable " + word, -1}, sheet.captions, sheet.first_to_date, sheet.log);
  if (!sheet.splits.empty()) {
    std::vector<std::string> captions{"Split"};
    // The captions match split_cells: "Split" and then the to-date captions. Passing first_to_date
    // 1 gives every caption but "Split" the hidden " to date", and label_col 0 makes the label a
    // row header.
    captions.insert(captions.end(), sheet.captions.begin() + static_cast<std::ptrdiff_t>(sheet.first_to_date), sheet.captions.end());
    append_table(out, {word + "-splits", title + " splits: home and away, months, opponents", "splits " + word, 0}, captions, 1,
                 split_cells(sheet), split_classes(sheet));
  }
  if (!sheet.post.empty()) {
    append_table(out, {word + "-post", title + " in the post-season", "log sortable " + word, -1}, sheet.captions, sheet.first_to_date, sheet.post);
  }
  out += "</section>\n";
}

}  // namespace

const char* sheet_word(const SheetView& sheet) { return sheet.pitching ? "pitching" : "hitting"; }

std::string csv_file_name(const std::string& stem, const SheetView& sheet) {
  return stem + "-" + sheet_word(sheet) + ".csv";
}

void append_table(std::string& out, const TableLayout& table, const std::vector<std::string>& captions, size_t first_to_date,
                  const std::vector<ShownRow>& rows, const std::vector<std::string>& row_classes,
                  const std::vector<std::string>& links) {
  out += "<section class=\"scroll\" tabindex=\"0\" aria-labelledby=\"" + table.id + "\">\n<table class=\"" +
         table.css_class + "\">\n<caption id=\"" + table.id + "\">";
  append_escaped(out, table.caption);
  out += "</caption>\n";
  append_header(out, captions, first_to_date);
  out += "<tbody>\n";
  // A static empty string gives the reference parameters something to bind to when row_classes or
  // links are shorter than rows, or empty.
  static const std::string none;
  for (size_t i = 0; i < rows.size(); ++i) {
    append_row(out, rows[i], table.label_col, i < row_classes.size() ? row_classes[i] : none,
               i < links.size() ? links[i] : none);
  }
  out += "</tbody>\n</table>\n</section>\n";
}

std::string player_page(const PageFrame& frame, const std::string& stem, const std::vector<SheetView>& sheets) {
  std::string out;
  // Room for a page's worth of tables up front, to spare repeated growth as they are appended.
  out.reserve(64 * 1024);
  open_page(out, frame);
  out += "<h1>";
  append_escaped(out, sheets.front().player);
  out += "</h1>\n<p class=\"team\">";
  append_escaped(out, sheets.front().team);
  out += "</p>\n";
  for (const auto& sheet : sheets) append_sheet(out, stem, sheet);
  close_page(out);
  return out;
}

}  // namespace web
