#pragma once
// Text escaped for the XML of the parts we write.
#include <string>
#include <string_view>

namespace xlsx {

// For element content and attribute values: markup characters escaped, and
// the control characters XML cannot hold (all but tab, line feed and carriage
// return) left out.
void append_escaped(std::string& out, std::string_view text);

// For the text of a cell: as append_escaped, but control characters are kept
// as the format's _xHHHH_ escapes, and a literal "_xHHHH_" is protected so
// that it reads back as written.
void append_cell_text(std::string& out, std::string_view text);

}  // namespace xlsx
