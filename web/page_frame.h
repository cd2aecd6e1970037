#pragma once
// What every page of the site has around its content: the document head,
// the site's banner, the trail of links back to the index, and the footer.
#include <string>
#include <utility>
#include <vector>

namespace web {

// Where the site's files are, relative to its root folder.
std::string team_page_path(int team);
std::string player_page_path(int team, int player_idx);  // "players/12-345.html"
std::string player_file_stem(int team, int player_idx);  // "12-345"

// The site's folders of pages, beside index.html.
constexpr const char* kTeamsFolder = "teams";
constexpr const char* kPlayersFolder = "players";

// What every page's head holds, by which a site of ours is told from others.
constexpr const char* kGeneratorMark = "<meta name=\"generator\" content=\"gamelog ";

// The site's own files beside index.html.
constexpr const char* kStyleFile = "site.css";
constexpr const char* kScriptFile = "sort.js";
constexpr const char* kIndexFile = "index.html";

struct PageFrame {
  std::string title;    // of the page, before the site's name
  std::string root;     // from the page to the site's root: "" or "../"
  std::string season;   // the site's name: "The 1999 season"
  std::vector<std::pair<std::string, std::string>> trail;  // links above the page (from the root, text)
};

// The page up to the start of its main content, and from its end.
void open_page(std::string& out, const PageFrame& frame);
void close_page(std::string& out);

}  // namespace web
