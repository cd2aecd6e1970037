// The platform layer on the system it is built for (run on Linux and, for
// the Windows build, under Wine): bytes written and read as they are, names
// beyond ASCII, replacing a file, stamps, the lock file, case folding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/desktop.h"
#include "platform/file.h"
#include "platform/file_names.h"
#include "platform/locked_file.h"
#include "platform/path_text.h"
#include "platform/process.h"
#include "text/text_case.h"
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

// Letters beyond ASCII meet their other case, by one mapping on every
// system: among them letters whose case came with later Unicode versions,
// where the systems' own tables have differed.
TEST(TextCase, LettersBeyondAsciiMeetTheirOtherCaseAlikeOnEverySystem) {
  const std::vector<std::pair<uint32_t, uint32_t>> pairs = {
      {'A', 'a'}, {0xC9, 0xE9} /* É é */, {0x141, 0x142} /* Ł ł */, {0x3A3, 0x3C3} /* Σ σ */,
      {0x3C2, 0x3C3} /* ς σ */, {0x410, 0x430} /* А а */, {0x1E9E, 0xDF} /* ẞ ß, Unicode 5.1 */,
      {0x2C2F, 0x2C5F} /* Glagolitic Caudate Chrivi, Unicode 14 */, {0xA7C0, 0xA7C1} /* Old Polish O, Unicode 14 */,
      {0xA7D0, 0xA7D1} /* Closed Insular G, Unicode 14 */, {0x10570, 0x10597} /* Vithkuqi A, Unicode 14 */,
      {0x1E900, 0x1E922} /* Adlam Alif, Unicode 9 */, {0x10C80, 0x10CC0} /* Old Hungarian A, Unicode 8 */,
      {0xA7C7, 0xA7C8} /* D with short stroke overlay, Unicode 13 */, {0x1C90, 0x10D0} /* Georgian Mtavruli An, Unicode 11 */};
  for (const auto& [one, other] : pairs) {
    EXPECT_EQ(text::folded_case(one), text::folded_case(other)) << std::hex << one << " " << other;
  }
  for (const uint32_t unchanged : {uint32_t{'1'}, uint32_t{0x20AC} /* € */, uint32_t{0x6771} /* 東 */, uint32_t{0xD800},
                                   uint32_t{0x110000}}) {
    EXPECT_EQ(text::folded_case(unchanged), unchanged) << std::hex << unchanged;
  }
  EXPECT_NE(text::folded_case(0xE9), text::folded_case('e'));
}

// Names Windows takes as a file's and those it refuses; Linux takes each.
TEST(PlatformFileNames, WhatWindowsRefusesInANameIsToldByItsCause) {
  const struct {
    std::string name, windows_refusal;
  } cases[] = {
      {"Book1.xlsx", ""},
      {"B\xC3\xB6\xC3\xB6k \xE2\x82\xAC.xlsx", ""},
      {"bad<name>.xlsx", "Windows does not allow the character < in a file name"},
      {"a:b.xlsx", "Windows does not allow the character : in a file name"},
      {"why?.xlsx", "Windows does not allow the character ? in a file name"},
      {"tab\t.xlsx", "Windows does not allow control characters in a file name"},
      {"nul.xlsx", "Windows keeps this name for a device"},
      {"Com7", "Windows keeps this name for a device"},
      {"CONSOLE.xlsx", ""},
      {"book.xlsx.", "Windows does not allow a file name to end in a dot or a space"},
  };
  for (const auto& c : cases) {
#ifdef _WIN32
    EXPECT_EQ(platform::name_refusal(c.name), c.windows_refusal) << c.name;
#else
    EXPECT_EQ(platform::name_refusal(c.name), "") << c.name;
#endif
  }
}

// The program the desktop opens a kind of file with: none for a kind nobody
// registered, the registered one once there is.
TEST(PlatformDesktop, TheProgramOpeningAKindOfFileIsFoundOnlyOnceOneIsSet) {
  constexpr const char* kExtension = ".gamelogtest";
  constexpr const char* kType = "application/x-gamelog-test";
#ifdef _WIN32
  // Registered for the machine (Wine reads no user's classes), as an administrator may.
  std::system("reg delete HKCR\\.gamelogtest /f >NUL 2>&1");
  EXPECT_EQ(platform::program_opening(kExtension, kType), "");
  ASSERT_EQ(std::system("reg add HKCR\\.gamelogtest /ve /d GamelogTest.File /f >NUL"), 0);
  ASSERT_EQ(std::system("reg add HKCR\\GamelogTest.File\\shell\\open\\command /ve /d "
                        "\"C:\\windows\\notepad.exe %1\" /f >NUL"),
            0);
  EXPECT_NE(platform::program_opening(kExtension, kType), "");
  std::system("reg delete HKCR\\.gamelogtest /f >NUL");
  std::system("reg delete HKCR\\GamelogTest.File /f >NUL");
#else
  fixture::TempDir dir;
  std::filesystem::create_directories(dir / "data" / "applications");
  std::filesystem::create_directories(dir / "config");
  for (const char* desktop : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"}) {
    ::unsetenv(desktop);
  }
  ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  ::setenv("XDG_CONFIG_DIRS", (dir / "config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
  ::setenv("XDG_DATA_DIRS", (dir / "data").c_str(), 1);
  EXPECT_EQ(platform::program_opening(kExtension, kType), "");
  std::ofstream(dir / "data" / "applications" / "sheets.desktop")
      << "[Desktop Entry]\nType=Application\nName=Sheets\nExec=true %f\nMimeType=" << kType << ";\n";
  std::ofstream(dir / "config" / "mimeapps.list") << "[Default Applications]\n" << kType << "=sheets.desktop\n";
  EXPECT_EQ(platform::program_opening(kExtension, kType), "sheets.desktop");
  EXPECT_EQ(platform::program_opening(kExtension, "application/x-gamelog-test'; touch pwned; '"), "");
  for (const char* v : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"}) ::unsetenv(v);
#endif
}

// The font of the system's dialogs is a face that is drawn, at a size one reads.
TEST(PlatformDesktop, TheDialogFontIsARealFaceAtAReadableSize) {
  const auto font = platform::dialog_font();
#ifdef _WIN32
  ASSERT_TRUE(font.has_value());
  EXPECT_FALSE(font->family.empty());
  EXPECT_EQ(font->family.find("MS Shell Dlg"), std::string::npos) << font->family;
  EXPECT_GE(font->points, 6);
  EXPECT_LE(font->points, 16);
#else
  EXPECT_FALSE(font.has_value());
#endif
}
