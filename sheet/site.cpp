/*
 * Writes the site in a new folder beside its place. It first checks that the place holds nothing
 * but an earlier site, plans the teams and reads their games once through Session, then writes the
 * style and script. Each player's sheets, page and CSV files are built as background jobs that
 * fill one PlayerOutcome each, and the team pages and the index are built from those outcomes in
 * plan order before the folder is renamed into place. SiteRun's counters and summary change only
 * on the calling thread; the jobs read its request and data and write distinct files through the
 * shared SiteFiles. Any exception removes the new folder.
 */
#include "sheet/site.h"

#include <new>
#include <string_view>

#include "platform/file.h"
#include "platform/file_names.h"
#include "platform/path_text.h"
#include "platform/temp_names.h"
#include "run/sheet_frame.h"
#include "sheet/background_jobs.h"
#include "sheet/session.h"
#include "sheet/team_plan.h"
#include "web/index_page.h"
#include "web/log_csv.h"
#include "web/player_page.h"
#include "web/site_style.h"
#include "web/sort_script.h"
#include "web/team_page.h"
#include "sheet/last_dir.h"
#include "sheet/writing_places.h"

namespace sheet {
namespace {

namespace fs = std::filesystem;

// Folders beside the site while it is written and replaced:
// ".<site>.gamelog-site-<pid>-<n>".
constexpr std::string_view kTempMark = ".gamelog-site-";
// At most this many names are tried before make_temp_folder gives up.
constexpr int kTempAttempts = 100;

// The folder being written and the earlier site moved aside in put_in_place share these names,
// which site() hands to remove_leftovers before making its own.
platform::TempNames temp_names(const fs::path& site) { return platform::TempNames(site, kTempMark, "."); }

// A new, empty folder beside the site, named for this run.
fs::path make_temp_folder(const fs::path& site) {
  const auto names = temp_names(site);
  for (int attempt = 1;; ++attempt) {
    const fs::path temp = names.name(attempt);
    std::error_code ec;
    // create_directory returns false with no error when the name is taken, so the loop goes on;
    // with names 1 and 2 taken, name(3) is made and returned.
    if (fs::create_directory(temp, ec)) return temp;
    // Any other error stops at once; a taken name stops only on the last attempt.
    if (ec || attempt == kTempAttempts) {
      throw ProcessError("cannot make a folder in " + platform::utf8_of(platform::folder_of(site)) + " for the site (" +
                         (ec ? ec.message() : std::string("every name tried is taken")) + ")");
    }
  }
}

// The files of a site, by where they stand: what an earlier site may hold.
bool site_file(const fs::path& relative) {
  const std::string name = platform::utf8_of(relative.filename());
  const std::string folder = platform::utf8_of(relative.parent_path());
  // At the top only the three fixed files count; a file deeper than one folder has a parent such
  // as "players/x" and never matches.
  if (folder.empty()) return name == web::kIndexFile || name == web::kStyleFile || name == web::kScriptFile;
  // The length test needs a name before the suffix, so a file called just ".html" is no page.
  const bool page = name.size() > 5 && name.compare(name.size() - 5, 5, ".html") == 0;
  const bool csv = name.size() > 4 && name.compare(name.size() - 4, 4, ".csv") == 0;
  return (folder == web::kTeamsFolder && page) || (folder == web::kPlayersFolder && (page || csv));
}

bool written_by_us(const fs::path& index) {
  std::error_code ec;
  if (!fs::is_regular_file(index, ec)) return false;
  try {
    const auto file = platform::File::open_read(index);
    // Only the first 512 bytes are searched; read_at's count trims head to what the file held.
    std::string head(512, '\0');
    head.resize(file.read_at(0, head.data(), head.size()));
    return head.find(web::kGeneratorMark) != std::string::npos;
  } catch (const std::exception&) {
    // A file that cannot be opened or read counts as not one of ours.
    return false;
  }
}

class SiteFiles {
 public:
  explicit SiteFiles(fs::path root) : root_(std::move(root)) {
    // The throwing overload is used: a failure here leaves as a filesystem error, which site's
    // catch still cleans up after.
    for (const char* folder : {web::kTeamsFolder, web::kPlayersFolder}) fs::create_directory(root_ / folder);
  }
  void write(const std::string& relative, std::string_view bytes) {
    // Jobs call this at once for different files; root_ is only read after construction.
    const fs::path path = root_ / platform::path_of(relative);
    try {
      auto file = platform::File::create_new(path);
      file.write_all(bytes.data(), bytes.size());
      file.close();
    } catch (const std::system_error& e) {
      // Any system error from creating, writing or closing becomes a ProcessError naming the file.
      throw ProcessError(platform::utf8_of(path) + ": cannot be written (" + e.what() + "); the site was not put in place");
    }
  }

 private:
  fs::path root_;
};

// References into site()'s locals; summary aliases done.process, so every count lands in the
// returned SiteSummary.
struct SiteRun {
  const SiteRequest& request;
  const run::SeasonData& data;
  ProcessListener& listener;
  SiteFiles& files;
  web::PageFrame frame = {};  // the site's name
  SiteSummary done = {};
  ProcessSummary& summary = done.process;
  // player numbers players across all teams for the listener; players is the total of every plan.
  int player = 0, players = 0;
};

// What a player's job leaves for his team's page and the summary.
struct PlayerOutcome {
  run::RunResult result;
  web::TeamPage lines;  // his season lines (no_games: his name when he has none)
};

// The team's name as its players' sheets give it; its number where it has none.
std::string team_name(const season::TeamTable& teams, int team) {
  const std::string title = run::team_title(teams.row(team));
  // A blank or all-space title falls back to the number: "   " for team 7 gives "Team 7".
  return title.find_first_not_of(' ') == std::string::npos ? "Team " + std::to_string(team) : title;
}

// One player's sheets, built on worksheets of the job's own, become his page
// and CSV files; out takes his season lines.
void write_player(const SiteRun& run, const run::RunInputs& who, const web::PageFrame& frame, PlayerOutcome& out) {
  std::vector<web::SheetView> views;
  // The style table is local to this call, so concurrent jobs share none.
  xlsx::StyleTable styles;
  out.result = run::Build_Player_Sheets(run.data, run.request.colours, who, styles,
                                        [&views](const run::BuiltSheet& s) { views.push_back(web::view_of(s)); });
  // A player without stats is listed by name on the team page even when he has no sheets.
  if (out.result.status == run::RunStatus::NoStats) out.lines.no_games.push_back(who.player_name);
  // No sheets means no page, no CSV files and no season lines.
  if (views.empty()) return;
  const std::string stem = web::player_file_stem(who.player_team, who.player_idx);
  const std::string path = web::player_page_path(who.player_team, who.player_idx);
  // Team pages sit in the teams folder, hence the "../" before the player's page path.
  for (const auto& view : views) web::add_season_line(out.lines, view, "../" + path);
  run.files.write(path, web::player_page(frame, stem, views));
  for (const auto& view : views) run.files.write(std::string(web::kPlayersFolder) + "/" + web::csv_file_name(stem, view), web::log_csv(view));
}

// The team's players, each a job; the outcomes are theirs in roster order.
void start_team(SiteRun& run, BackgroundJobs& jobs, const TeamPlan& plan, const std::string& name,
                std::vector<PlayerOutcome>& outcomes) {
  // Player pages sit one folder down, so links go through "../", and the trail leads back to the
  // team's page.
  web::PageFrame frame = run.frame;
  frame.title.clear();
  frame.root = "../";
  frame.trail = {{web::team_page_path(plan.team), name}};
  // outcomes is sized before any job takes a reference into it; resizing later would move the
  // elements under running jobs.
  outcomes.resize(plan.players.size());
  for (size_t i = 0; i < plan.players.size(); ++i) {
    // Checked before each job is added; the throw unwinds site(), whose job pool goes first and
    // whose catch removes the new folder.
    if (run.listener.cancelled()) throw ProcessCancelled("cancelled; the site at " + platform::utf8_of(run.request.site_dir) + " is as it was");
    const run::RunInputs& who = plan.players[i];
    run.listener.player_started(++run.player, run.players, who.player_name);
    frame.title = who.player_name;
    // frame is copied because its title changes per player; who and out are held by reference, so
    // the plan and outcomes must outlive the jobs.
    jobs.add([&run, &who, frame, &out = outcomes[i]] { write_player(run, who, frame, out); });
  }
}

// Once its players' jobs are done: the team's page, from their outcomes.
web::IndexEntry finish_team(SiteRun& run, const TeamPlan& plan, const std::string& name, std::vector<PlayerOutcome>& outcomes) {
  // Runs on the calling thread after every job has finished, so the outcomes are complete.
  web::TeamPage page;
  page.name = name;
  for (const auto& line : plan.skipped) run.summary.skipped.push_back(line);
  int pages = 0;
  for (size_t i = 0; i < outcomes.size(); ++i) {
    auto& [result, lines] = outcomes[i];
    ++run.summary.players;
    if (result.status == run::RunStatus::NoStats) ++run.summary.without_stats;
    if (result.status == run::RunStatus::Failed) {
      ++run.summary.failed;
      run.listener.player_failed(plan.players[i].player_name, result.failure);
    }
    // pages counts players with at least one sheet: sheets of 2, 0 and 1 give two pages and add
    // three sheets.
    if (!result.sheets.empty()) ++pages;
    run.summary.sheets += static_cast<int>(result.sheets.size());
    for (auto* table : {&page.hitting, &page.pitching}) {
      // Picks the outcome's table that matches the page table in hand.
      const auto& own = table == &page.hitting ? lines.hitting : lines.pitching;
      // Captions come from the first player who has any; lines are appended in roster order.
      if (table->captions.empty()) table->captions = own.captions;
      table->lines.insert(table->lines.end(), own.lines.begin(), own.lines.end());
    }
    page.no_games.insert(page.no_games.end(), lines.no_games.begin(), lines.no_games.end());
  }
  web::PageFrame frame = run.frame;
  frame.title = name;
  frame.root = "../";
  run.files.write(web::team_page_path(plan.team), web::team_page(frame, page));
  ++run.done.teams;
  run.done.pages += pages;
  return {plan.text, web::team_page_path(plan.team), pages};
}

// The folder as a name in its parent: "." or "site/" become the folder's
// own name, so that the site is made beside it and put in its place.
fs::path named_folder(const fs::path& dir) {
  const fs::path name = dir.filename();
  // A plain name is kept; ".", ".." and a trailing separator leave an empty or dotted filename.
  if (!name.empty() && name != "." && name != "..") return dir;
  fs::path whole = fs::absolute(dir).lexically_normal();
  // With the working folder /w/site, "." normalises to "/w/site/", which has no filename, so its
  // parent "/w/site" is used; ".." gives "/w".
  return whole.has_filename() ? whole : whole.parent_path();
}

// Puts the finished folder in the site's place; an earlier site there goes
// only once the new one stands in its place.
void put_in_place(const fs::path& temp, const fs::path& site) {
  std::error_code ec;
  const bool earlier = fs::exists(site, ec);
  fs::path old;
  if (earlier) {
    // A free temp name is made and removed again, so that only its name is used for the earlier
    // site.
    old = make_temp_folder(site);
    fs::remove(old, ec);
    fs::rename(site, old, ec);
    if (ec) throw ProcessError(platform::utf8_of(site) + ": the earlier site cannot be moved aside (" + ec.message() + "); it is as it was");
  }
  fs::rename(temp, site, ec);
  if (ec) {
    std::error_code back;
    // The earlier site is moved back only when there was one; the message says it is as it was
    // only when that move worked.
    if (earlier) fs::rename(old, site, back);
    throw ProcessError(platform::utf8_of(site) + ": the new site cannot be put in place (" + ec.message() + ")" +
                       (earlier && !back ? "; the earlier site is as it was" : ""));
  }
  // The earlier site goes only after the new one stands in its place.
  if (earlier) fs::remove_all(old, ec);
}

SiteSummary site(const SiteRequest& request, season::SeasonTables& tables, ProcessListener& listener) {
  // The real folder name is needed before the checks, since "." cannot be renamed into place.
  const fs::path site_dir = named_folder(request.site_dir);
  if (const std::string why = site_folder_refusal(site_dir); !why.empty()) throw ProcessError(why);
  refuse_writing_into_season(request.season_dir, platform::folder_of(site_dir), request.remember_in, "the site");
  // A team run, so PlayerTable is rebuilt with its wider rules.
  Session session(request.season_dir, tables, true);
  const auto teams = plan_teams(request.teams, session);
  std::vector<int> numbers;
  for (const auto& t : teams) numbers.push_back(t.team);
  // Must come before session.data(), which reads only these teams' games.
  session.read_games_of(std::move(numbers));
  std::vector<std::string> warnings;
  remember_season_folder(request.season_dir, request.remember_in, warnings);

  std::error_code ec;
  // Its error is left for make_temp_folder, which throws naming the folder.
  fs::create_directories(platform::folder_of(site_dir), ec);
  temp_names(site_dir).remove_leftovers();
  const fs::path temp = make_temp_folder(site_dir);
  try {
    SiteFiles files(temp);
    const run::SeasonData& data = session.data();  // read before the jobs share it
    SiteRun run{.request = request, .data = data, .listener = listener, .files = files};
    const int year = data.year;
    // A year of 0 or below gives just "The season".
    run.frame.season = year > 0 ? "The " + std::to_string(year) + " season" : "The season";
    for (const auto& t : teams) run.players += static_cast<int>(t.players.size());
    files.write(web::kStyleFile, web::site_style(request.colours));
    files.write(web::kScriptFile, web::sort_script());
    std::vector<std::string> names;
    std::vector<std::vector<PlayerOutcome>> outcomes(teams.size());
    {
      // Each player's sheets, page and CSV files, several at once. Made after
      // all that its jobs use, it is gone first: a failure stops them before
      // the outcomes and the run they write into go.
      BackgroundJobs jobs(std::max(1u, std::thread::hardware_concurrency()), 16);
      for (size_t i = 0; i < teams.size(); ++i) {
        listener.team_started(static_cast<int>(i) + 1, static_cast<int>(teams.size()), teams[i].text);
        // The name is stored before start_team, which copies it into each player's trail.
        names.push_back(team_name(data.tables.teams(), teams[i].team));
        start_team(run, jobs, teams[i], names.back(), outcomes[i]);
      }
      jobs.finish();
    }
    std::vector<web::IndexEntry> entries;
    // Team pages are written in plan order, after every job is done.
    for (size_t i = 0; i < teams.size(); ++i) entries.push_back(finish_team(run, teams[i], names[i], outcomes[i]));
    web::PageFrame frame = run.frame;
    frame.title = "Teams";
    files.write(web::kIndexFile, web::index_page(frame, entries));
    // Summary flags and warnings are set only once the site stands in place; a throw before leaves
    // them unreturned.
    put_in_place(temp, site_dir);
    run.summary.saved = true;
    session.report(run.summary);
    for (auto& w : warnings) run.summary.warnings.push_back(std::move(w));
    return run.done;
  } catch (...) {
    // Removes the folder being written, which put_in_place has already moved once it succeeded.
    fs::remove_all(temp, ec);
    throw;
  }
}

}  // namespace

std::string site_folder_refusal(const fs::path& dir) {
  std::error_code ec;
  // symlink_status does not follow a link, so a link to a folder is told apart from the folder.
  const auto status = fs::symlink_status(dir, ec);
  // A place not there yet takes a new site.
  if (!fs::exists(status)) return "";
  const std::string name = platform::utf8_of(dir);
  if (fs::is_symlink(status)) {
    return name + " is a link to " + platform::utf8_of(fs::read_symlink(dir, ec)) +
           "; give the folder it leads to, which the site would otherwise not go into";
  }
  if (!fs::is_directory(status)) return name + " is not a folder; choose a folder for the site";
  bool empty = true;
  // Any error ends the walk and is reported after it; directory links are not followed.
  for (fs::recursive_directory_iterator it(dir, fs::directory_options::none, ec), end; !ec && it != end; it.increment(ec)) {
    empty = false;
    const fs::path relative = it->path().lexically_relative(dir);
    if (it->is_directory(ec) && !it->is_symlink(ec)) {
      const std::string folder = platform::utf8_of(relative);
      // Only the teams and players folders may stand as folders; any other folder, or a link, is
      // refused.
      if (folder == web::kTeamsFolder || folder == web::kPlayersFolder) continue;
    } else if (it->is_regular_file(ec) && !it->is_symlink(ec) && site_file(relative)) {
      continue;
    }
    // The first foreign entry is named: a folder holding only "notes.txt" is refused for
    // notes.txt.
    return name + " holds " + platform::utf8_of(relative) + ", which is not part of a site that gamelog wrote; " +
           "choose an empty folder, or one that holds an earlier site and nothing else";
  }
  if (ec) return name + " cannot be read (" + ec.message() + ")";
  // Site-shaped contents are not enough: index.html must also carry the generator mark, so a
  // folder holding only a teams folder is refused.
  if (!empty && !written_by_us(dir / web::kIndexFile)) {
    return name + " is not a site that gamelog wrote; choose an empty folder, or one that holds an earlier site and nothing else";
  }
  return "";
}

SiteSummary run_site(const SiteRequest& request, season::SeasonTables& tables, ProcessListener& listener) {
  try {
    return site(request, tables, listener);
  } catch (const std::bad_alloc&) {
    throw ProcessError("out of memory; the site at " + platform::utf8_of(request.site_dir) + " is as it was");
  }
}

std::string site_written_text(const SiteSummary& summary, const fs::path& dir) {
  // The player count is summary.pages, the players with a page: 1 team and 57 pages give "the site
  // of 1 team and 57 players".
  return "Wrote the site of " + std::to_string(summary.teams) + (summary.teams == 1 ? " team" : " teams") + " and " +
         std::to_string(summary.pages) + (summary.pages == 1 ? " player" : " players") + " to " + platform::utf8_of(dir) +
         "; its first page is " + platform::utf8_of(dir / web::kIndexFile);
}

}  // namespace sheet
