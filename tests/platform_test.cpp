// The platform layer on the system it is built for (run on Linux and, for
// the Windows build, under Wine): bytes written and read as they are, names
// beyond ASCII, replacing a file, stamps, the lock file, case folding.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/file.h"
#include "platform/locked_file.h"
#include "platform/path_text.h"
#include "platform/process.h"
#include "platform/text_case.h"
#include "tests/temp_dir.h"

namespace {

// Every byte value, and the ones a text-mode file would change: CR LF, ^Z, NUL.
std::string awkward_bytes() {
  std::string bytes = "line\r\nend\x1A after\n\0tail";
  bytes.push_back('\0');
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  return bytes;
}

void write_new(const std::filesystem::path& path, const std::string& bytes) {
  auto file = platform::File::create_new(path);
  file.write_all(bytes.data(), bytes.size());
  file.sync();
  file.close();
}

std::string read_whole(const std::filesystem::path& path) {
  const auto file = platform::File::open_read(path);
  std::string bytes(static_cast<size_t>(file.size()), '\0');
  EXPECT_EQ(file.read_at(0, bytes.data(), bytes.size()), bytes.size());
  return bytes;
}

}  // namespace

TEST(PathText, NamesBeyondAsciiNameTheFilesTheySay) {
  fixture::TempDir dir;
  const std::vector<std::string> names = {"plain.txt", "B\xC3\xB6\xC3\xB6k \xE2\x82\xAC \xE6\x9D\xB1.xlsx",
                                          "Saison \xC3\xA9 \xC5\x82", "(A\xC3\xA9\xE2\x82\xAC) Hall, Nick"};
  for (const auto& name : names) {
    const auto path = dir.path() / platform::path_of(name);
    write_new(path, name);
    EXPECT_EQ(platform::utf8_of(path.filename()), name);
  }
  std::vector<std::string> listed;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    listed.push_back(platform::utf8_of(entry.path().filename()));
    EXPECT_EQ(read_whole(entry.path()), listed.back()) << listed.back();
  }
  std::sort(listed.begin(), listed.end());
  auto expected = names;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected);
}

TEST(PlatformFile, BytesAreWrittenReadAndCopiedAsTheyAre) {
  fixture::TempDir dir;
  const std::string bytes = awkward_bytes();
  write_new(dir / "a", bytes);
  EXPECT_EQ(read_whole(dir / "a"), bytes);
  const auto source = platform::File::open_read(dir / "a");
  std::string middle(10, '\0');
  EXPECT_EQ(source.read_at(4, middle.data(), middle.size()), middle.size());
  EXPECT_EQ(middle, bytes.substr(4, 10));
  std::string past(8, '\0');  // only what there is, at the end
  EXPECT_EQ(source.read_at(bytes.size() - 3, past.data(), past.size()), 3u);

  auto copy = platform::File::create_new(dir / "b");
  copy.write_all("head", 4);
  copy.append_copy(source, 2, bytes.size() - 2);
  copy.close();
  EXPECT_EQ(read_whole(dir / "b"), "head" + bytes.substr(2));
}

TEST(PlatformFile, ANewFileNeverTakesAnExistingName) {
  fixture::TempDir dir;
  write_new(dir / "taken", "first");
  try {
    platform::File::create_new(dir / "taken");
    FAIL() << "made over an existing file";
  } catch (const std::system_error& e) {
    EXPECT_EQ(e.code(), std::errc::file_exists) << e.what();
  }
  EXPECT_EQ(read_whole(dir / "taken"), "first");
  EXPECT_THROW(platform::File::open_read(dir / "missing"), std::system_error);
}

// A saved copy takes the workbook's place only when asked to.
TEST(PlatformFile, ReplaceOverwritesOnlyWhenAsked) {
  fixture::TempDir dir;
  write_new(dir / "book", "old");
  write_new(dir / "saved", "new");
  try {
    platform::replace_file(dir / "saved", dir / "book", false);
    FAIL() << "replaced without being asked";
  } catch (const std::system_error& e) {
    EXPECT_EQ(e.code(), std::errc::file_exists) << e.what();
  }
  EXPECT_EQ(read_whole(dir / "book"), "old");
  {
    const auto open = platform::File::open_read(dir / "book");  // shared as every file here
    EXPECT_FALSE(platform::held_elsewhere(dir / "book"));
  }
  platform::replace_file(dir / "saved", dir / "book", true);
  EXPECT_EQ(read_whole(dir / "book"), "new");
  EXPECT_FALSE(std::filesystem::exists(dir / "saved"));
  platform::replace_file(dir / "book", dir / "moved", false);  // to a free name
  EXPECT_EQ(read_whole(dir / "moved"), "new");
}

TEST(PlatformFile, AStampTellsTheFileAndItsVersion) {
  fixture::TempDir dir;
  write_new(dir / "a", "one");
  write_new(dir / "b", "one");
  const auto a = platform::stamp_of(dir / "a");
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ(a->size, 3u);
  EXPECT_EQ(platform::stamp_of(dir / "a"), a);
  EXPECT_EQ(platform::File::open_read(dir / "a").stamp(), *a);
  EXPECT_NE(platform::stamp_of(dir / "b"), a);  // another file, the same bytes
  std::filesystem::remove(dir / "a");
  write_new(dir / "a", "other");
  EXPECT_NE(platform::stamp_of(dir / "a"), a);
  EXPECT_FALSE(platform::stamp_of(dir / "missing").has_value());
}

TEST(PlatformFile, ReadOnlyFilesMayNotBeWritten) {
  fixture::TempDir dir;
  write_new(dir / "a", "x");
  EXPECT_TRUE(platform::may_write(dir / "a"));
  std::filesystem::permissions(dir / "a", std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                              std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
#ifdef _WIN32
  const bool binds_us = true;  // the read-only mark holds for everyone
#else
  const bool binds_us = platform::user_name() != "root";  // root may write any file
#endif
  if (binds_us) {
    EXPECT_FALSE(platform::may_write(dir / "a"));
  }
  std::filesystem::permissions(dir / "a", std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

TEST(PlatformLockedFile, OneHolderAtATimeAndItsTextReadableMeanwhile) {
  fixture::TempDir dir;
  const auto path = dir / ".~lock.book#";
  auto first = platform::LockedFile::try_lock(path);
  ASSERT_TRUE(first.has_value());
  EXPECT_FALSE(platform::LockedFile::try_lock(path).has_value());
  first->rewrite("holder 1\n");
  EXPECT_EQ(platform::read_small_file(path), "holder 1\n");
  EXPECT_EQ(first->contents(), "holder 1\n");
  first->rewrite("h2");  // shorter: nothing of the first text stays
  EXPECT_EQ(platform::read_small_file(path), "h2");
  first->remove_and_unlock();
  EXPECT_FALSE(std::filesystem::exists(path));
  auto second = platform::LockedFile::try_lock(path);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->contents(), "");
}

TEST(PlatformProcess, ThisProcessIsAliveAndNoNumberBelowOneIs) {
  EXPECT_GT(platform::process_id(), 0);
  EXPECT_TRUE(platform::process_alive(platform::process_id()));
  EXPECT_FALSE(platform::process_alive(0));
  EXPECT_FALSE(platform::process_alive(-5));
}

TEST(PlatformTextCase, LettersBeyondAsciiMeetTheirOtherCase) {
  const std::vector<std::pair<uint32_t, uint32_t>> pairs = {
      {'A', 'a'}, {0xC9, 0xE9} /* É é */, {0x141, 0x142} /* Ł ł */, {0x3A3, 0x3C3} /* Σ σ */,
      {0x3C2, 0x3C3} /* ς σ */, {0x410, 0x430} /* А а */, {0x1E9E, 0xDF} /* ẞ ß */};
  for (const auto& [one, other] : pairs) {
    EXPECT_EQ(platform::folded_case(one), platform::folded_case(other)) << std::hex << one << " " << other;
  }
  for (const uint32_t unchanged : {uint32_t{'1'}, uint32_t{0x20AC} /* € */, uint32_t{0x6771} /* 東 */}) {
    EXPECT_EQ(platform::folded_case(unchanged), unchanged) << std::hex << unchanged;
  }
  EXPECT_NE(platform::folded_case(0xE9), platform::folded_case('e'));
}
