// The web pages from the window: a folder chosen in the folder dialog, the
// season's site written there, its first page offered to the browser; a
// folder that holds anything else refused before anything is written.
#include "tests/window_fixture.h"

#include "tests/temp_dir.h"

namespace {

using window_test::Window;

bool listed(const std::vector<std::string>& asked, const std::string& start) {
  return std::any_of(asked.begin(), asked.end(), [&](const std::string& a) { return a.rfind(start, 0) == 0; });
}

}  // namespace

TEST_F(Window, WebPagesWriteTheSeasonIntoTheChosenFolderAndOfferItsFirstPage) {
  remember(season());
  start();
  const auto site = dir / "pages";
  dialogs.files = {site.string()};
  dialogs.answers = {app::Answer::Yes};
  click("cmdWebPages");
  const auto index = site / "index.html";
  ASSERT_TRUE(std::filesystem::exists(index)) << dialogs.last();
  EXPECT_TRUE(std::filesystem::exists(site / "players" / "1-10001.html"));  // Doe, who batted
  EXPECT_FALSE(std::filesystem::exists(site / "players" / "1-10002.html"));  // Idle, without a game
  EXPECT_TRUE(label("lblStatus").startsWith("Wrote the site of 4 teams and 2 players to " + QString::fromStdString(site.string())))
      << label("lblStatus").toStdString();
  EXPECT_TRUE(listed(dialogs.asked, "folder ")) << dialogs.last();
  EXPECT_TRUE(listed(dialogs.asked, "ask Open the web pages' first page in the web browser?"));
  EXPECT_EQ(dialogs.last(), "show " + index.string());
  // Another run replaces the earlier site; No to the browser opens nothing.
  dialogs.files = {site.string()};
  dialogs.answers = {app::Answer::No};
  const size_t asked = dialogs.asked.size();
  click("cmdWebPages");
  EXPECT_EQ(dialogs.asked.size(), asked + 2) << dialogs.last();  // the folder, the question
  EXPECT_TRUE(control<QPushButton>("cmdWebPages")->isEnabled());
}

TEST_F(Window, WebPagesRefuseAFolderOfOtherFilesAndAClosedDialogDoesNothing) {
  remember(season());
  start();
  const auto folder = dir / "mine";
  std::filesystem::create_directories(folder);
  fixture::write_bytes(folder / "notes.txt", "mine");
  dialogs.files = {folder.string(), ""};
  click("cmdWebPages");
  EXPECT_EQ(dialogs.last(), "warning " + folder.string() +
                                " holds notes.txt, which is not part of a site that gamelog wrote; choose an empty folder, "
                                "or one that holds an earlier site and nothing else");
  EXPECT_EQ(fixture::slurp(folder / "notes.txt"), "mine");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
  const size_t asked = dialogs.asked.size();
  click("cmdWebPages");  // the folder dialog closed without a folder
  EXPECT_EQ(dialogs.asked.size(), asked + 1);
  EXPECT_EQ(dialogs.asked.back().rfind("folder ", 0), 0u);
}

TEST_F(Window, WebPagesWithoutASeasonFolderSayWhatToChoose) {
  remember(dir.path());  // a folder that holds no season
  start();
  click("cmdWebPages");
  EXPECT_EQ(dialogs.last(), "message Choose a season folder first: its teams' logs become the web pages");
}
