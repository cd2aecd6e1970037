#pragma once
// The scheme list of the window: one entry per scheme, its 15 fields joined by
// "," without quotes ("DEFAULT,16711680,...,Tahoma,True,False,8"), and the
// scheme file written from the settings or rewritten from the list.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "colours/colour_settings.h"

namespace colours {

// The scheme-list entry.
std::string scheme_entry(const ColourSettings& s);

// The settings an entry holds; nothing when it is not a whole entry of 15
// fields (the settings in force then stay as they are).
std::optional<ColourSettings> parse_scheme_entry(std::string_view entry);

// The entry's scheme name: its text before the first ",".
std::string entry_name(std::string_view entry);

// A scheme or font name the list and the file can hold: no comma, no double
// quote, no control character. The reason when it cannot, else empty.
std::string unfit_name(std::string_view name);

// Appends one scheme line to the folder's scheme file; throws std::runtime_error naming the file.
void append_scheme(const std::filesystem::path& folder, const ColourSettings& s);

// Replaces the folder's scheme file with one line per entry, in list order;
// throws std::runtime_error naming the file.
void rewrite_schemes(const std::filesystem::path& folder, const std::vector<ColourSettings>& schemes);

}  // namespace colours
