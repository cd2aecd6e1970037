// Sheets that print well: rendered to PDF by LibreOffice, a game log of a
// whole season comes out one page wide, landscape, with the title and header
// rows and the footer on every page.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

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

// The height of the first word "Date" on the first page of a PDF, in points.
static double date_height(const std::function<readers::Output(const std::string&)>& sh, const std::string& pdf) {
  const auto boxes = sh("pdftotext -bbox -f 1 -l 1 " + pdf + " -").text;
  const auto word = boxes.find(">Date</word>");
  if (word == std::string::npos) return 0;
  const auto start = boxes.rfind("<word", word);
  double x_min = 0, y_min = 0, x_max = 0, y_max = 0;
  std::sscanf(boxes.c_str() + start, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &x_min, &y_min, &x_max, &y_max);
  return y_max - y_min;
}

// With its chart beside it, a game log prints as it does without: the chart
// stands outside the print area, so the table keeps its size and its pages,
// and no empty chart frame is printed.
TEST(Printing, AChartBesideTheLogLeavesThePrintedTableAsItIs) {
  fixture::TempDir dir;
  const std::function<readers::Output(const std::string&)> sh = [&](const std::string& command) {
    return readers::run_in(dir.path(), command);
  };
  ASSERT_EQ(sh(fixture::program("gamelog-sample") + " season --teams 2 --players-per-team 16").status, 0);
  for (const char* player : {"10002", "10005"}) {  // a starting pitcher, a hitter
    for (const std::string& charts : {std::string(), std::string(" --charts")}) {
      const std::string book = std::string(charts.empty() ? "plain" : "charts") + player + ".xlsx";
      ASSERT_EQ(sh(fixture::program("gamelog") + " write season --team 1 --player " + player + " --workbook " + book + charts).status, 0);
      ASSERT_EQ(readers::libreoffice_convert(dir.path(), book, "pdf").status, 0);
    }
    const std::string plain = std::string("plain") + player + ".pdf", charted = std::string("charts") + player + ".pdf";
    const auto pages = [&](const std::string& pdf) {
      const auto info = sh("pdfinfo " + pdf).text;
      return std::stoi(info.substr(info.find("Pages:") + 6));
    };
    EXPECT_EQ(pages(charted), pages(plain)) << player;
    const double plain_height = date_height(sh, plain), charted_height = date_height(sh, charted);
    ASSERT_GT(plain_height, 0) << player;
    EXPECT_NEAR(charted_height, plain_height, plain_height * 0.05) << player;
  }
}
