#pragma once
// The site's first page: the season's teams, each linking to its page.
#include <string>
#include <vector>

#include "web/page_frame.h"

namespace web {

struct IndexEntry {
  std::string text;  // the team-list entry: "12 Springfield Isotopes"
  std::string href;  // its page
  int players = 0;   // with a page of their own
};

std::string index_page(const PageFrame& frame, const std::vector<IndexEntry>& teams);

}  // namespace web
