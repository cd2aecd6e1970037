#pragma once
// The site's one script: a game log's rows sorted by the column whose header
// is pressed. Every page reads whole without it.
#include <string_view>

namespace web {

std::string_view sort_script();

}  // namespace web
