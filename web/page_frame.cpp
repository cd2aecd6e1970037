/*
 * Gives the site's relative file paths and the markup around every page's content. open_page must
 * come before the content and close_page after it, since between them they open and close html,
 * body and main. Pages in subfolders reach the shared files and the index through frame.root.
 */
#include "web/page_frame.h"

#include "web/html_text.h"

namespace web {

// team_page_path(12) gives "teams/team-12.html", relative to the site's root.
std::string team_page_path(int team) { return std::string(kTeamsFolder) + "/team-" + std::to_string(team) + ".html"; }

std::string player_file_stem(int team, int player_idx) {
  return std::to_string(team) + "-" + std::to_string(player_idx);
}

std::string player_page_path(int team, int player_idx) {
  return std::string(kPlayersFolder) + "/" + player_file_stem(team, player_idx) + ".html";
}

void open_page(std::string& out, const PageFrame& frame) {
  // kGeneratorMark leaves the content attribute open. The version macro and the quote after it
  // close it, so the tag reads content="gamelog " followed by the version.
  out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         + std::string(kGeneratorMark) + GAMELOG_VERSION "\">\n<title>";
  append_escaped(out, frame.title);
  out += " – ";
  append_escaped(out, frame.season);
  out += "</title>\n<link rel=\"stylesheet\" href=\"" + frame.root + kStyleFile + "\">\n<script src=\"" + frame.root +
         kScriptFile + "\" defer></script>\n</head>\n<body>\n<header class=\"banner\"><p><a href=\"" + frame.root +
         kIndexFile + "\">";
  append_escaped(out, frame.season);
  out += "</a></p></header>\n";
  // A page with an empty trail gets no nav. Otherwise the trail's links come from the root, and
  // the list ends with the page's own title, unlinked, marked as the current page.
  if (!frame.trail.empty()) {
    out += "<nav aria-label=\"Trail\"><ol class=\"trail\">";
    for (const auto& [href, text] : frame.trail) {
      out += "<li><a href=\"" + frame.root + href + "\">";
      append_escaped(out, text);
      out += "</a></li>";
    }
    out += "<li aria-current=\"page\">";
    append_escaped(out, frame.title);
    out += "</li></ol></nav>\n";
  }
  out += "<main>\n";
}

void close_page(std::string& out) {
  out += "</main>\n<footer><p>Game logs written by gamelog " GAMELOG_VERSION " from the season's files.</p></footer>\n"
         "</body>\n</html>\n";
}

}  // namespace web
