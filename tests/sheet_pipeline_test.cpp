// Finished sheets written and compressed by the workers: every job done, its
// bytes those the sheet's XML makes, with one worker or several; a pipeline
// dropped with jobs still queued ends without them.
#include <gtest/gtest.h>

#include <libdeflate.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include <zlib.h>

#include "xlsx/cell_address.h"
#include "xlsx/deflate.h"
#include "xlsx/detail/sheet_pipeline.h"
#include "xlsx/detail/styles_part.h"
#include "xlsx/detail/worksheet_writer.h"

using namespace xlsx;

namespace {

std::string inflate(const CompressedPart& part) {
  std::string out(part.size, '\0');
  libdeflate_decompressor* d = libdeflate_alloc_decompressor();
  size_t got = 0;
  const auto result = libdeflate_deflate_decompress(d, part.data.data(), part.data.size(), out.data(), out.size(), &got);
  libdeflate_free_decompressor(d);
  EXPECT_EQ(result, LIBDEFLATE_SUCCESS);
  out.resize(got);
  return out;
}

std::unique_ptr<Worksheet> sheet(int i, StyleTable& table) {
  auto ws = std::make_unique<Worksheet>("S" + std::to_string(i), table);
  for (int r = 1; r <= 30 + i; ++r) {
    for (int c = 1; c <= 12; ++c) ws->range(cell_name(r, c)).set_value(double(r * c + i));
  }
  ws->range("A1:C1").set_bold(i % 2 == 0);
  ws->range("B2").set_value("'Apr 0" + std::to_string(i % 10));
  return ws;
}

}  // namespace

// Whatever the bytes, one compressor after another: what inflates is what
// went in, the CRC is zlib's, and bytes that do not compress still fit.
TEST(Deflater, EveryPartInflatesToItsBytesWithZlibsCrc) {
  std::mt19937 random(7);
  std::string noise(3 << 20, '\0');
  for (auto& c : noise) c = static_cast<char>(random());
  std::string xml;
  for (int r = 1; xml.size() < (5u << 20); ++r) xml += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) + "\"><v>" + std::to_string(r % 97) + "</v></c></row>";
  const std::vector<std::string> parts = {"", "x", std::string(70000, 'a'), noise, xml, noise.substr(0, 65535)};
  Deflater deflater;
  for (const auto& bytes : parts) {
    const auto part = deflater.compress(bytes);
    EXPECT_EQ(part.size, bytes.size());
    EXPECT_EQ(part.crc, ::crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
    EXPECT_TRUE(inflate(part) == bytes) << Deflater::method() << ", " << bytes.size() << " bytes";
  }
  EXPECT_LT(deflater.compress(xml).data.size(), xml.size() / 5) << "the sheets' XML compresses";
}

TEST(SheetPipeline, EveryJobIsWrittenAndCompressedWhateverTheWorkers) {
  for (const unsigned workers : {1u, 3u}) {
    StyleTable table;
    StylesPart styles(StylesPart::new_workbook_xml());
    SheetPipeline pipeline(workers);
    std::vector<std::string> expected;
    std::vector<std::shared_ptr<CompressedPart>> sheets, extras;
    for (int i = 0; i < 40; ++i) {
      auto ws = sheet(i, table);
      SheetXfs xfs(*ws, table, styles);
      expected.emplace_back();
      worksheet_xml(expected.back(), *ws, xfs, i == 0, false, "");
      sheets.push_back(std::make_shared<CompressedPart>());
      extras.push_back(std::make_shared<CompressedPart>());
      std::vector<PartText> parts{{"<drawing n=\"" + std::to_string(i) + "\"/>", extras.back()}};
      pipeline.submit({std::move(ws), std::move(xfs), i == 0, false, "", sheets.back(), std::move(parts)});
    }
    pipeline.wait();
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(sheets[i]->size, expected[i].size()) << workers << " workers, sheet " << i;
      EXPECT_EQ(inflate(*sheets[i]), expected[i]) << workers << " workers, sheet " << i;
      EXPECT_EQ(inflate(*extras[i]), "<drawing n=\"" + std::to_string(i) + "\"/>");
    }
  }
}

TEST(SheetPipeline, DroppedWithJobsQueuedEndsWithoutThem) {
  StyleTable table;
  StylesPart styles(StylesPart::new_workbook_xml());
  std::vector<std::shared_ptr<CompressedPart>> sheets;
  std::vector<std::string> expected;
  {
    SheetPipeline pipeline(1);
    for (int i = 0; i < 6; ++i) {
      auto ws = sheet(200 + i, table);
      SheetXfs xfs(*ws, table, styles);
      expected.emplace_back();
      worksheet_xml(expected.back(), *ws, xfs, false, false, "");
      sheets.push_back(std::make_shared<CompressedPart>());
      pipeline.submit({std::move(ws), std::move(xfs), false, false, "", sheets.back(), {}});
    }
  }  // gone before it could finish them all: no wait, no crash, no thread left
  // The one worker takes the jobs in turn: those it did come first, each whole;
  // the rest were never touched.
  size_t done = 0;
  while (done < sheets.size() && sheets[done]->size > 0) ++done;
  for (size_t i = 0; i < sheets.size(); ++i) {
    if (i < done) {
      EXPECT_EQ(inflate(*sheets[i]), expected[i]) << "sheet " << i;
    } else {
      EXPECT_TRUE(sheets[i]->size == 0 && sheets[i]->data.empty() && sheets[i]->crc == 0) << "sheet " << i << " after "
                                                                                           << done << " done";
    }
  }
}
