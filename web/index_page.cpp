/*
 * Builds the site's first page inside the shared frame. The season is the heading, then there is
 * one list item per team, each linking to its href and showing its player count.
 */
#include "web/index_page.h"

#include "web/html_text.h"

namespace web {

std::string index_page(const PageFrame& frame, const std::vector<IndexEntry>& teams) {
  std::string out;
  open_page(out, frame);
  out += "<h1>";
  append_escaped(out, frame.season);
  out += "</h1>\n<h2 id=\"teams\">Teams</h2>\n<ul class=\"teams\">\n";
  for (const auto& t : teams) {
    out += "<li><a href=\"" + t.href + "\">";
    append_escaped(out, t.text);
    // One player gives "(1 player)"; any other count, zero included, gives "(N players)".
    out += "</a> <span class=\"count\">(" + std::to_string(t.players) + (t.players == 1 ? " player" : " players") +
           ")</span></li>\n";
  }
  out += "</ul>\n";
  close_page(out);
  return out;
}

}  // namespace web
