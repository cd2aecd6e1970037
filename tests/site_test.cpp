// The season as a web site: names from the season's files shown as text in
// pages named by numbers, the site put in place whole or not at all, and a
// folder that holds anything else left alone.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <map>
#include <regex>
#include <thread>

#include <unistd.h>

#include "season/record_reader.h"
#include "season/season_tables.h"
#include "sheet/background_jobs.h"
#include "sheet/site.h"
#include "web/site_style.h"
#include "tests/external_readers.h"
#include "tests/programs.h"
#include "tests/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Every file of a folder, by its path within it, with its bytes.
std::map<std::string, std::string> tree(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (e.is_regular_file()) files[e.path().lexically_relative(dir).string()] = fixture::slurp(e.path());
  }
  return files;
}

// The folders a run leaves beside the site while it writes.
int leftovers(const fs::path& parent) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(parent)) n += e.path().filename().string().find(".gamelog-site-") != std::string::npos;
  return n;
}

class Site : public fixture::ProgramsInAFolder {
 protected:
  void SetUp() override { make_sample_season("--teams 2 --players-per-team 16 --games 6"); }
  readers::Output site(const std::string& args) { return sh(fixture::program("gamelog") + " site season " + args); }

  // Rewrites a text field of the records of a season file whose 16-bit field
  // at key_at is key; text in Windows-1252, as the simulation writes it.
  void patch(const char* file, season::SeasonFile kind, size_t key_at, int key, size_t at, size_t width,
             const std::string& text) {
    const auto path = dir / "season" / file;
    std::string bytes = fixture::slurp(path);
    const size_t length = season::record_length(kind);
    int patched = 0;
    for (size_t r = 0; r + length <= bytes.size(); r += length) {
      const int value = static_cast<unsigned char>(bytes[r + key_at]) | static_cast<unsigned char>(bytes[r + key_at + 1]) << 8;
      if (value != key) continue;
      bytes.replace(r + at, width, (text + std::string(width, ' ')).substr(0, width));
      ++patched;
    }
    ASSERT_GT(patched, 0) << file << " has no record " << key;
    fixture::write_bytes(path, bytes);
  }
};

}  // namespace

TEST_F(Site, NamesFromTheSeasonShowAsTextInPagesNamedByNumbers) {
  using season::SeasonFile;
  patch("xqrplyr.dat", SeasonFile::Player, 6, 10001, 32, 16, "<script>alert(1)");  // his last name
  patch("xqrplyr.dat", SeasonFile::Player, 6, 10001, 18, 14, "&amp; \"x\" 'y'");
  patch("xqrplyr.dat", SeasonFile::Player, 6, 10002, 32, 16, "M\xFCller \x80");       // Müller €
  patch("xqrteam.dat", SeasonFile::Team, 2, 1, 15, 16, "<i>A&B</i>");                 // its city
  patch("xqrteam.dat", SeasonFile::Team, 2, 1, 91, 3, "CON");                          // a device's name on Windows
  patch("xqrteam.dat", SeasonFile::Team, 2, 2, 91, 3, "=2+");                          // a formula to a spreadsheet
  const auto r = site("--out site");
  ASSERT_EQ(WEXITSTATUS(r.status), 0) << r.text;
  const auto files = tree(dir / "site");
  const std::regex plain_name("(teams/|players/)?[a-z0-9.-]+");
  for (const auto& [name, bytes] : files) {
    EXPECT_TRUE(std::regex_match(name, plain_name)) << name;
    if (name.size() < 5 || name.substr(name.size() - 5) != ".html") continue;
    EXPECT_NE(bytes.find("<meta charset=\"utf-8\">"), std::string::npos) << name;
    EXPECT_EQ(bytes.find("<script>"), std::string::npos) << name;
    EXPECT_EQ(bytes.find("<i>"), std::string::npos) << name;
    EXPECT_EQ(bytes.find("<script"), bytes.rfind("<script")) << name << ": one script, the site's own";
  }
  const std::string& page = files.at("players/1-10001.html");
  EXPECT_NE(page.find("<h1>&lt;script&gt;alert(1), &amp;amp; &quot;x&quot; &#39;y&#39;"), std::string::npos) << page.substr(0, 2000);
  EXPECT_NE(page.find("&lt;i&gt;A&amp;B&lt;/i&gt;"), std::string::npos);
  EXPECT_NE(files.at("players/1-10002.html").find("<h1>M\xC3\xBCller \xE2\x82\xAC"), std::string::npos);
  EXPECT_NE(files.at("index.html").find("&lt;i&gt;A&amp;B&lt;/i&gt;"), std::string::npos);
  // In a log's CSV file, an opponent that reads as a formula stays a text.
  int against = 0;  // the logs of team 1 that meet team 2
  for (const auto& [name, csv] : files) {
    if (name.rfind("players/1-", 0) != 0 || name.substr(name.size() - 4) != ".csv") continue;
    EXPECT_EQ(csv.find(",=2+,"), std::string::npos) << csv;
    EXPECT_EQ(csv.find(",@=2+,"), std::string::npos) << csv;
    against += csv.find(",'=2+,") != std::string::npos || csv.find(",'@=2+,") != std::string::npos;
  }
  EXPECT_GT(against, 0);
}

TEST_F(Site, TwoRunsGiveTheSameBytesAndTheSecondReplacesTheFirst) {
  ASSERT_EQ(WEXITSTATUS(site("--out one").status), 0);
  ASSERT_EQ(WEXITSTATUS(site("--out two --team 2").status), 0);
  const auto r = site("--out two");  // an earlier site, replaced
  ASSERT_EQ(WEXITSTATUS(r.status), 0) << r.text;
  EXPECT_NE(r.text.find("Wrote the site of 2 teams and 32 players to two; its first page is two/index.html"), std::string::npos) << r.text;
  const auto one = tree(dir / "one");
  EXPECT_EQ(one, tree(dir / "two"));
  for (const char* file : {"index.html", "site.css", "sort.js", "teams/team-1.html", "teams/team-2.html", "players/2-10017.html"}) {
    EXPECT_TRUE(one.count(file)) << file;
  }
  EXPECT_EQ(leftovers(dir.path()), 0);
}

// A run that fails while it writes (here a file-size limit that the first
// player page is over) says which file and why, and leaves the earlier
// site exactly as it was, with nothing of its own beside it.
TEST_F(Site, AFailedRunLeavesTheEarlierSiteAsItWas) {
  ASSERT_EQ(WEXITSTATUS(site("--out site --team 1").status), 0);
  const auto before = tree(dir / "site");
  const auto r = sh("ulimit -f 16 && " + fixture::program("gamelog") + " site season --out site");
  EXPECT_EQ(WEXITSTATUS(r.status), 1) << r.text;
  EXPECT_NE(r.text.find(".html: cannot be written (File too large); the site was not put in place"), std::string::npos) << r.text;
  EXPECT_EQ(tree(dir / "site"), before);
  EXPECT_EQ(leftovers(dir.path()), 0);
}

TEST_F(Site, AFolderHoldingAnythingElseIsLeftAlone) {
  struct Case {
    const char* out;
    std::vector<std::string> files;  // made in it first
    const char* said;
  };
  const std::vector<Case> cases = {
      {"notes", {"notes/mine.txt"}, "notes holds mine.txt, which is not part of a site that gamelog wrote"},
      {"old", {"old/index.html", "old/players/1-1.html"}, "old is not a site that gamelog wrote"},
      {"season", {}, "season holds "},
      {"season/site", {}, "the site in season would be written into the season folder"},
      {"file.txt", {"file.txt"}, "file.txt is not a folder"},
  };
  for (const auto& c : cases) {
    for (const auto& f : c.files) {
      fs::create_directories((dir / f).parent_path());
      fixture::write_bytes(dir / f, "theirs");
    }
    const auto before = tree(dir.path());
    const auto r = site(std::string("--out ") + c.out);
    EXPECT_EQ(WEXITSTATUS(r.status), 1) << c.out << ": " << r.text;
    EXPECT_NE(r.text.find(c.said), std::string::npos) << r.text;
    EXPECT_EQ(tree(dir.path()), before) << c.out;
  }
  // A link to a folder is named as such, and the folder it leads to is left alone.
  fs::create_directories(dir / "real");
  fs::create_directory_symlink("real", dir / "linked");
  auto r = site("--out linked");
  EXPECT_EQ(WEXITSTATUS(r.status), 1) << r.text;
  EXPECT_NE(r.text.find("linked is a link to real; give the folder it leads to"), std::string::npos) << r.text;
  EXPECT_TRUE(fs::is_empty(dir / "real"));
  // "." and "site/" name the folder itself: the site goes into it, made beside it.
  fs::create_directories(dir / "here");
  r = sh("cd here && " + fixture::program("gamelog") + " site ../season --out . --team 1");
  EXPECT_EQ(WEXITSTATUS(r.status), 0) << r.text;
  EXPECT_TRUE(fs::exists(dir / "here" / "index.html")) << r.text;
  r = site("--out slashed/ --team 1");
  EXPECT_EQ(WEXITSTATUS(r.status), 0) << r.text;
  EXPECT_TRUE(fs::exists(dir / "slashed" / "index.html")) << r.text;
  EXPECT_EQ(leftovers(dir.path()), 0);
  // An earlier site with a file of someone else's among its own is not replaced either.
  ASSERT_EQ(WEXITSTATUS(site("--out site --team 1").status), 0);
  fixture::write_bytes(dir / "site" / "players" / "mine.txt", "theirs");
  r = site("--out site");
  EXPECT_EQ(WEXITSTATUS(r.status), 1) << r.text;
  EXPECT_NE(r.text.find("holds players/mine.txt"), std::string::npos) << r.text;
}

// What a killed run left beside the site (its folder, named after the
// process) is removed by the next run; a running process's is left alone.
TEST_F(Site, WhatAKilledRunLeftIsRemovedByTheNext) {
  const auto gone = readers::run("sh -c 'echo $$'").text;  // a process that has ended
  const auto dead = dir / (".site.gamelog-site-" + gone.substr(0, gone.find('\n')) + "-1");
  const auto alive = dir / (".site.gamelog-site-" + std::to_string(::getpid()) + "-1");
  for (const auto& d : {dead, alive}) {
    fs::create_directories(d / "players");
    fixture::write_bytes(d / "players" / "1-10001.html", "half a page");
  }
  const auto r = site("--out site");
  ASSERT_EQ(WEXITSTATUS(r.status), 0) << r.text;
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_TRUE(fs::exists(alive / "players" / "1-10001.html"));
  EXPECT_EQ(leftovers(dir.path()), 1);
}

namespace {

// Says cancel once the run has started `after` players.
class CancelAfter : public sheet::ProcessListener {
 public:
  explicit CancelAfter(int after) : after_(after) {}
  void player_started(int index, int, const std::string&) override { started_ = index; }
  void sheet_written(const std::string&) override {}
  void player_failed(const std::string&, const std::string&) override {}
  bool cancelled() override { return started_ >= after_; }

 private:
  int after_, started_ = 0;
};

}  // namespace

TEST_F(Site, ACancelledRunLeavesTheEarlierSiteAsItWas) {
  ASSERT_EQ(WEXITSTATUS(site("--out site --team 2").status), 0);
  const auto before = tree(dir / "site");
  season::SeasonTables tables;
  CancelAfter listener(20);
  const sheet::SiteRequest request{.season_dir = dir / "season", .teams = {}, .site_dir = dir / "site", .colours = {}};
  EXPECT_THROW(sheet::run_site(request, tables, listener), sheet::ProcessCancelled);
  EXPECT_EQ(tree(dir / "site"), before);
  EXPECT_EQ(leftovers(dir.path()), 0);
}

// A scheme's letters that would not read on their fill give way to black or
// white, whichever reads better there; letters that read are kept.
TEST(SiteColours, LettersThatCannotBeReadOnTheirFillGiveWay) {
  struct Case {
    colours::ColourPair pair;
    uint32_t shown;
  };
  const std::vector<Case> cases = {
      {{0xFF0000, 0xFFFFFF}, 0xFFFFFF},  // white on blue (the default header): kept
      {{0xD9D9FF, 0x000000}, 0x000000},  // black on light red: kept
      {{0x00FFFF, 0x00FFFF}, 0x000000},  // yellow on yellow: black
      {{0x800000, 0x700000}, 0xFFFFFF},  // navy on navy: white
      {{0x808080, 0x7F7F7F}, 0x000000},  // grey on grey: black reads better than white there
  };
  for (const auto& c : cases) {
    EXPECT_EQ(web::readable_letters(c.pair), c.shown) << std::hex << c.pair.interior << " " << c.pair.letters;
    EXPECT_GE(web::contrast_ratio(web::readable_letters(c.pair), c.pair.interior), 4.5);
  }
  EXPECT_NEAR(web::contrast_ratio(0x000000, 0xFFFFFF), 21.0, 1e-9);
  EXPECT_EQ(web::css_colour(0x0080FF), "#ff8000");  // held as 0x00BBGGRR
  // Every pair of the default scheme reads as it is.
  const colours::ColourSettings d;
  for (const auto& pair : {d.header, d.log, d.home_away, d.month, d.opponent}) {
    EXPECT_EQ(web::readable_letters(pair), pair.letters);
  }
}

// The jobs behind the site: every one done by finish(); the first failure
// thrown to the caller, the jobs waiting behind it dropped.
TEST(BackgroundJobs, EveryJobIsDoneAndTheFirstFailureReachesTheCaller) {
  std::atomic<int> done = 0;
  {
    sheet::BackgroundJobs jobs(2, 3);
    for (int i = 0; i < 50; ++i) jobs.add([&done] { ++done; });
    jobs.finish();
    EXPECT_EQ(done, 50);
  }
  sheet::BackgroundJobs jobs(1, 100);
  std::promise<void> release;
  auto gate = release.get_future().share();
  jobs.add([gate] { gate.wait(); throw std::runtime_error("disk full"); });
  for (int i = 0; i < 10; ++i) jobs.add([&done] { ++done; });  // behind the failing one, on the one thread
  release.set_value();
  try {
    jobs.finish();
    ADD_FAILURE() << "finish() did not throw";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "disk full");
  }
  EXPECT_EQ(done, 50) << "the jobs behind the failure were dropped";
  EXPECT_THROW(jobs.add([] {}), std::runtime_error);
}

// Gone before a job under way has ended, the jobs wait for it and drop the rest.
TEST(BackgroundJobs, GoneTheyWaitForTheJobUnderWayAndDropTheRest) {
  std::atomic<int> done = 0;
  std::promise<void> started, release;
  auto gate = release.get_future().share();
  std::thread releaser;
  {
    sheet::BackgroundJobs jobs(1, 100);
    jobs.add([&] { started.set_value(); gate.wait(); ++done; });
    for (int i = 0; i < 10; ++i) jobs.add([&done] { ++done; });
    started.get_future().wait();
    releaser = std::thread([&release] { release.set_value(); });
  }  // waits for the first job, which the releaser lets end
  releaser.join();
  EXPECT_EQ(done, 1);
}
