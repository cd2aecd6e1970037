#include "web/log_csv.h"

namespace web {
namespace {

// A text that a spreadsheet program would take for a formula ("=", "+",
// "-", "@") is kept a text by an apostrophe before it; numbers stay numbers.
void append_field(std::string& out, const std::string& text, bool number) {
  const bool formula_like = !number && !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
  const std::string field = formula_like ? "'" + text : text;
  if (field.find_first_of(",\"\r\n") == std::string::npos) {
    out += field;
    return;
  }
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void append_rows(std::string& out, const std::vector<ShownRow>& rows) {
  for (const auto& row : rows) {
    for (size_t c = 0; c < row.size(); ++c) {
      if (c) out += ',';
      append_field(out, row[c].text, row[c].number.has_value());
    }
    out += "\r\n";
  }
}

}  // namespace

std::string log_csv(const SheetView& sheet) {
  std::string out;
  // The to-date block repeats the game's captions: its own are told apart.
  for (size_t c = 0; c < sheet.captions.size(); ++c) {
    if (c) out += ',';
    std::string caption = sheet.captions[c];
    while (!caption.empty() && caption.back() == ' ') caption.pop_back();
    append_field(out, c >= sheet.first_to_date ? caption + " to date" : caption, false);
  }
  out += "\r\n";
  append_rows(out, sheet.log);
  append_rows(out, sheet.post);
  return out;
}

}  // namespace web
