#pragma once
// Text as it goes into a page: every text from the season's files passes
// through escaped(), so that a name holding markup shows as text.
#include <string>
#include <string_view>

namespace web {

// The text with & < > " ' as character references, and the control
// characters (which a page may not hold) written out as \xHH.
std::string escaped(std::string_view text);

// Appends the escaped text to out.
void append_escaped(std::string& out, std::string_view text);

}  // namespace web
