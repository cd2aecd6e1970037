// Sheets that print well: rendered to PDF by LibreOffice, a game log of a
// whole season comes out one page wide, landscape, with the title and header
// rows and the footer on every page.
#include <gtest/gtest.h>

#include "tests/external_readers.h"
#include "tests/programs.h"
#include "tests/temp_dir.h"

TEST(Printing, AGameLogPrintsOnePageWideWithItsHeaderOnEveryPage) {
  fixture::TempDir dir;
  const auto sh = [&](const std::string& command) { return readers::run_in(dir.path(), command); };
  // A starting pitcher's full season (player 10002 of the sample): more than one page.
  ASSERT_EQ(sh(fixture::program("gamelog-sample") + " season --teams 2 --players-per-team 16").status, 0);
  ASSERT_EQ(sh(fixture::program("gamelog") + " write season --team 1 --player 10002 --workbook one.xlsx").status, 0);
  ASSERT_EQ(readers::libreoffice_convert(dir.path(), "one.xlsx", "pdf").status, 0);
  const auto info = sh("pdfinfo one.pdf").text;
  const auto at = info.find("Pages:");
  ASSERT_NE(at, std::string::npos) << info;
  const int pages = std::stoi(info.substr(at + 6));
  ASSERT_GE(pages, 2) << "the season should need more than one page";
  const auto landscape = info.find("Page size:");
  ASSERT_NE(landscape, std::string::npos);
  double width = 0, height = 0;
  std::sscanf(info.c_str() + landscape + 10, "%lf x %lf", &width, &height);
  EXPECT_GT(width, height) << info;
  for (int page = 1; page <= pages; ++page) {
    const auto text = sh("pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) + " one.pdf -").text;
    // The header row whole on every page: its first caption and its last (the
    // to-date OAVG of a pitching sheet), so the sheet is one page wide.
    const auto header = text.find("Date");
    ASSERT_NE(header, std::string::npos) << "page " << page << ":\n" << text;
    const std::string line = text.substr(header, text.find('\n', header) - header);
    EXPECT_NE(line.find("OAVG"), std::string::npos) << "page " << page << ": " << line;
    EXPECT_NE(text.find("Page " + std::to_string(page) + " of " + std::to_string(pages)), std::string::npos)
        << "page " << page << ":\n" << text;
  }
}
