// Bad workbooks and failed saves: a clear message naming the file, and nothing lost.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "xlsx/workbook.h"
#include "xlsx/detail/xml_util.h"
#include "tests/external_readers.h"
#include "tests/foreign_workbooks.h"
#include "tests/temp_dir.h"
#include "xlsx/workbook_error.h"

using namespace xlsx;

namespace {

// Returns what Workbook::open threw as a WorkbookError, or "(opened)" when it succeeded, so an
// expected refusal that does not happen fails a find() instead of ending the test; any other
// exception type is not caught.
std::string open_error(const std::filesystem::path& p) {
  try {
    Workbook::open(p);
  } catch (const WorkbookError& e) {
    return e.what();
  }
  return "(opened)";
}

// ASSERT_EQ here returns only from this helper, so a failed script does not stop the calling test;
// later checks then fail on the missing or wrong file.
void make_existing(const std::filesystem::path& p) {
  ASSERT_EQ(readers::python("make_existing_workbook.py", {p.string()}).status, 0);
}

}  // namespace

TEST(WorkbookErrors, RefusesWhatIsNotAnXlsxWorkbook) {
  fixture::TempDir dir;
  // Eight signature bytes and 504 zero bytes, 512 bytes in all; written as old.xls it is one
  // refusal case, and copied into encrypted it becomes another.
  const std::string ole = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + std::string(504, '\0');
  std::string encrypted = ole;
  encrypted[0x1E] = 9;  // 512-byte sectors; the directory in sector 0, right after the header
  // Each letter is followed by a zero byte; building the string from pointer and length keeps
  // those zeros, and sizeof info - 1 leaves out only the literal's own closing zero.
  const char info[] = "E\0n\0c\0r\0y\0p\0t\0i\0o\0n\0I\0n\0f\0o\0";
  encrypted += std::string(info, sizeof info - 1);
  make_existing(dir / "good.xlsx");
  const std::string good = fixture::slurp(dir / "good.xlsx");
  fixture::write_bytes(dir / "text.xlsx", "just some text");
  // The first half of a real workbook, so its start is that of a zip but the rest is missing; it
  // must read as damaged, not as something other than a workbook.
  fixture::write_bytes(dir / "cut.xlsx", good.substr(0, good.size() / 2));
  fixture::write_bytes(dir / "old.xls", ole);
  fixture::write_bytes(dir / "locked.xlsx", encrypted);
  // A well-formed zip holding only a.txt, which must be refused as not a spreadsheet workbook
  // rather than as damaged.
  ASSERT_EQ(readers::run_in(dir.path(),
                            "/usr/bin/python3 -c \"import zipfile; zipfile.ZipFile('other.xlsx','w').writestr('a.txt','x')\"").status,
            0);
  std::filesystem::create_directory(dir / "folder.xlsx");
  // Appends an entry whose name differs from xl/workbook.xml only in letter case, giving one zip
  // with two names for the same part.
  ASSERT_EQ(readers::run_in(dir.path(), "cp good.xlsx twice.xlsx && /usr/bin/python3 -W ignore -c \"import zipfile; "
                                        "zipfile.ZipFile('twice.xlsx','a').writestr('XL/Workbook.xml','<x/>')\"")
                .status,
            0);
  // crc.xlsx is good.xlsx with the stored checksum of xl/workbook.xml made not to match its data.
  ASSERT_EQ(readers::python("break_checksum.py", {(dir / "good.xlsx").string(), (dir / "crc.xlsx").string(),
                                                  "xl/workbook.xml"}).status,
            0);
  // Each file with one phrase its message must contain; old.xls is listed twice so both halves of
  // its message are checked.
  const struct {
    const char* file;
    const char* reason;
  } cases[] = {
      {"text.xlsx", "is not an .xlsx workbook"},
      {"cut.xlsx", "is damaged"},
      {"old.xls", "only .xlsx workbooks can be written"},
      {"old.xls", "save it as .xlsx first"},
      {"locked.xlsx", "is password-protected"},
      {"other.xlsx", "it is not a spreadsheet workbook"},
      {"missing.xlsx", "no such file"},
      {"folder.xlsx", "is a folder"},
      {"crc.xlsx", "part xl/workbook.xml is damaged (its checksum does not match its contents)"},
      {"twice.xlsx", "holds two parts named xl/workbook.xml and XL/Workbook.xml; the workbook is damaged"},
  };
  for (const auto& c : cases) {
    const std::string message = open_error(dir / c.file);
    EXPECT_NE(message.find((dir / c.file).string()), std::string::npos) << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << c.file << ": " << message;
    // What can be told without reading the zip is told before opening, in the same words.
    const std::string early = Package::refusal(dir / c.file);
    if (!early.empty()) {
      EXPECT_EQ(early, message) << c.file;
    }
  }
  // These five can be told from the path or the file's own bytes, so refusal must not come back
  // empty for them.
  for (const char* file : {"text.xlsx", "old.xls", "locked.xlsx", "missing.xlsx", "folder.xlsx"}) {
    EXPECT_NE(Package::refusal(dir / file), "") << file;
  }
  // A sound workbook draws no early refusal, so refusal cannot simply refuse everything.
  EXPECT_EQ(Package::refusal(dir / "good.xlsx"), "");
}

// Workbook::replace starts a new workbook at a path already taken and discards the old contents,
// but must refuse to save over a file changed after it was taken.
TEST(WorkbookErrors, ANewWorkbookTakesThePlaceOfTheFileChosenUnlessItChangedMeanwhile) {
  fixture::TempDir dir;
  const auto book = dir / "chosen.xlsx";
  make_existing(book);
  auto wb = Workbook::replace(book);
  wb.add_sheet("Log").range("A1").set_value(1.0);
  wb.save();
  EXPECT_EQ(readers::openpyxl_dump(book).fact("sheets Log"), "");  // the old sheets are gone with the old file

  // The file is remade, taken by replace, and only then overwritten with another workbook's bytes.
  make_existing(book);
  ASSERT_EQ(readers::python("make_workbook.py", {(dir / "theirs.xlsx").string(), "Theirs"}).status, 0);
  const std::string theirs = fixture::slurp(dir / "theirs.xlsx");
  {
    auto late = Workbook::replace(book);
    late.add_sheet("Log").range("A1").set_value(1.0);
    fixture::write_bytes(book, theirs);
    try {
      // The save must throw, because the file is no longer what replace took.
      late.save();
      ADD_FAILURE() << "saved over a file changed meanwhile";
    } catch (const WorkbookError& e) {
      EXPECT_NE(std::string(e.what()).find(book.string() + ": was changed by another program"), std::string::npos)
          << e.what();
    }
  }  // its lock goes with it
  // The refused save leaves the other writer's bytes in place.
  EXPECT_EQ(fixture::slurp(book), theirs);

  auto none = Workbook::replace(dir / "none.xlsx");  // nothing there: a new workbook as any other
  none.add_sheet("Log").range("A1").set_value(1.0);
  none.save();
  EXPECT_TRUE(std::filesystem::exists(dir / "none.xlsx"));

  fixture::write_bytes(dir / "notes.txt", "notes");
  // Three refusals, all thrown by replace itself: book is now read-only to its owner, notes.txt is
  // not an .xlsx, and the folder is not a regular file.
  std::filesystem::permissions(book, std::filesystem::perms::owner_read);
  const struct {
    std::filesystem::path file;
    const char* reason;
  } refused[] = {{book, "is read-only"}, {dir / "notes.txt", "a new workbook is an .xlsx workbook"}, {dir.path(), "is not a regular file"}};
  for (const auto& r : refused) {
    try {
      Workbook::replace(r.file);
      ADD_FAILURE() << r.file << " taken";
    } catch (const WorkbookError& e) {
      EXPECT_NE(std::string(e.what()).find(r.reason), std::string::npos) << e.what();
    }
  }
  // No refusal touched book, which still holds theirs from the refused save above.
  EXPECT_EQ(fixture::slurp(book), theirs);
  EXPECT_EQ(fixture::slurp(dir / "notes.txt"), "notes");
}

// Each case puts one broken part into a copy of good.xlsx; open must refuse naming that part and
// leave the copy byte for byte as it was.
TEST(WorkbookErrors, PartsThatCannotBePatchedAreRefusedNamingThePart) {
  fixture::TempDir dir;
  make_existing(dir / "good.xlsx");
  // The SpreadsheetML main namespace, so each broken workbook part differs from a valid one only
  // in the fault its case tests.
  const std::string main_ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const struct {
    const char* book;
    const char* part;
    std::string text;
    const char* reason;
  } cases[] = {
      {"cut.xlsx", "xl/workbook.xml", "<workbook xmlns=\"" + main_ns + "\"><sheets>", "part xl/workbook.xml is not well-formed XML"},
      {"nosheets.xlsx", "xl/workbook.xml", "<workbook xmlns=\"" + main_ns + "\"/>", "part xl/workbook.xml has no sheet list"},
      {"root.xlsx", "xl/workbook.xml", "<worksheet xmlns=\"" + main_ns + "\"><sheets/></worksheet>", "is not a workbook part"},
      {"nameless.xlsx", "xl/workbook.xml", "<workbook xmlns=\"" + main_ns + "\"><sheets><sheet sheetId=\"1\"/></sheets></workbook>",
       "a sheet of its sheet list has no name; the workbook is damaged"},
      {"styles.xlsx", "xl/styles.xml", "<styleSheet><fonts>", "part xl/styles.xml is not well-formed XML"},
      {"rels.xlsx", "xl/_rels/workbook.xml.rels", "<Relationships", "part xl/_rels/workbook.xml.rels is not well-formed"},
      // what pugixml reads although no strict reader does
      {"roots.xlsx", "xl/_rels/workbook.xml.rels", "<Relationships/><Relationships/>",
       "part xl/_rels/workbook.xml.rels is not well-formed XML (more than one root element)"},
      {"twice.xlsx", "xl/workbook.xml",
       "<workbook xmlns=\"" + main_ns + "\"><sheets><sheet name=\"A\" sheetId=\"1\" name=\"B\"/></sheets></workbook>",
       "part xl/workbook.xml is not well-formed XML (an attribute given twice on one element)"},
      {"unbound.xlsx", "xl/workbook.xml",
       "<workbook xmlns=\"" + main_ns + "\"><sheets><sheet name=\"A\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>",
       "part xl/workbook.xml is not well-formed XML (a prefix no namespace is bound to)"},
      {"latin1.xlsx", "[Content_Types].xml",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>",
       "part [Content_Types].xml declares the encoding ISO-8859-1; only parts in UTF-8 can be written"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(readers::python("replace_part.py", {(dir / "good.xlsx").string(), (dir / c.book).string(), c.part, c.text})
                  .status,
              0);
    // Taken after the copy is built, so the check compares against the broken file as written.
    const std::string before = fixture::slurp(dir / c.book);
    const std::string message = open_error(dir / c.book);
    EXPECT_NE(message.find((dir / c.book).string()), std::string::npos) << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << c.book << ": " << message;
    EXPECT_EQ(fixture::slurp(dir / c.book), before);
  }
}

// pugixml takes any bytes. A part we write back holding a character XML
// forbids would make the whole workbook unreadable: refused, untouched.
TEST(WorkbookErrors, CharactersXmlForbidsAreRefusedInThePartsWeRewrite) {
  fixture::TempDir dir;
  ASSERT_EQ(readers::python("make_workbook.py", {(dir / "good.xlsx").string(), "A"}).status, 0);
  // The part's text as the helper prints it; the trailing newlines of that output are cut so the
  // part goes back unchanged apart from the edit.
  std::string workbook = readers::python("zip_part.py", {(dir / "good.xlsx").string(), "xl/workbook.xml"}).text;
  workbook.erase(workbook.find_last_not_of('\n') + 1);
  // Each case swaps exactly the 8 characters name="A" at this offset for name="..." holding its
  // stored value.
  const auto at = workbook.find("name=\"A\"");
  ASSERT_NE(at, std::string::npos) << workbook;
  // A nullptr case must be refused as not well-formed XML with the file unchanged; any other must
  // open with reads_as as the sheet name and survive a save.
  const struct {
    const char* stored;
    const char* reads_as;  // nullptr: refused
  } cases[] = {
      {"\x01", nullptr},          {"&#1;", nullptr},          {"&#x1F;", nullptr},
      {"&#xFFFE;", nullptr},      {"&#1114112;", nullptr},    {"\xFF", nullptr},
      {"\xC0\xAF", nullptr},      {"\xED\xA0\x80", nullptr},  {"\xC3", nullptr},
      {"&#233;t&#xe9;", "\xC3\xA9t\xC3\xA9"},
      {"\xF0\x9F\x98\x80 \xEF\xBF\xBD", "\xF0\x9F\x98\x80 \xEF\xBF\xBD"},
      {"a&#9;b", "a\tb"},
  };
  // n gives each case a book of its own, so no case reads a file another case wrote.
  int n = 0;
  for (const auto& c : cases) {
    const auto book = dir / ("case" + std::to_string(++n) + ".xlsx");
    std::string text = workbook;
    text.replace(at, 8, std::string("name=\"") + c.stored + "\"");
    ASSERT_EQ(readers::python("replace_part.py", {(dir / "good.xlsx").string(), book.string(), "xl/workbook.xml", text}).status, 0);
    const std::string before = fixture::slurp(book);
    if (!c.reads_as) {
      const std::string message = open_error(book);
      EXPECT_NE(message.find(book.string() + ": part xl/workbook.xml is not well-formed XML"), std::string::npos)
          << c.stored << ": " << message;
      EXPECT_EQ(fixture::slurp(book), before);
      continue;
    }
    // An accepted name must come back decoded to reads_as, and a save that rewrites
    // xl/workbook.xml must give a package the checker script answers "ok" for.
    auto wb = Workbook::open(book);
    EXPECT_EQ(wb.sheet_name(0), c.reads_as) << c.stored;
    wb.add_sheet("B").range("A1").set_value(1.0);
    wb.save();
    EXPECT_EQ(readers::python("check_package.py", {book.string()}).text, "ok\n") << c.stored;
  }
}

// A few KB in the zip that expand to 24 MB of empty elements: refused as too
// large, within the parse's memory budget, before anything is touched.
TEST(WorkbookErrors, PartThatExpandsToMillionsOfElementsIsRefused) {
  fixture::TempDir dir;
  make_existing(dir / "good.xlsx");
  // Copies good.xlsx entry by entry, putting 6,000,000 empty <a/> elements into xl/styles.xml: 4
  // bytes each, 24,000,000 bytes, which deflate packs into a few KB.
  const std::string script =
      "import sys, zipfile\n"
      "src, dst = sys.argv[1:3]\n"
      "with zipfile.ZipFile(src) as zin, zipfile.ZipFile(dst, 'w', zipfile.ZIP_DEFLATED) as zout:\n"
      "    for info in zin.infolist():\n"
      "        data = zin.read(info.filename)\n"
      "        if info.filename == 'xl/styles.xml':\n"
      "            data = b'<styleSheet>' + b'<a/>' * 6000000 + b'</styleSheet>'\n"
      "        zout.writestr(info.filename, data)\n";
  fixture::write_bytes(dir / "bomb.py", script);
  // shell_quote keeps each path one argument even when the temporary folder's name holds spaces or
  // shell characters.
  ASSERT_EQ(readers::run("/usr/bin/python3 " + readers::shell_quote(dir / "bomb.py") + " " +
                         readers::shell_quote(dir / "good.xlsx") + " " + readers::shell_quote(dir / "bomb.xlsx"))
                .status,
            0);
  const std::string before = fixture::slurp(dir / "bomb.xlsx");
  const std::string message = open_error(dir / "bomb.xlsx");
  // The refusal must name the part and its size as the reason, with the file left as built.
  EXPECT_NE(message.find("part xl/styles.xml is too large to read"), std::string::npos) << message;
  EXPECT_EQ(fixture::slurp(dir / "bomb.xlsx"), before);
}

// A part read only when saving (the document properties, for the sheet list)
// is checked then: the save is refused naming it, and the file stays as it was.
// A part read earlier and still held takes nothing from the budget of the next.
TEST(WorkbookErrors, EveryPartReadHasAMemoryBudgetOfItsOwn) {
  // elements(n) is a root with n empty children: 4 bytes each plus 7 for <r></r>, so 1,200,000
  // children make 4,800,007 bytes.
  const auto elements = [](size_t n) {
    std::string xml = "<r>";
    for (size_t i = 0; i < n; ++i) xml += "<a/>";
    return xml + "</r>";
  };
  const std::string half = elements(1'200'000);
  pugi::xml_document first, second, both;
  // first stays alive while second loads, so a budget counted over every live document would make
  // the second load fail.
  EXPECT_TRUE(load_within_budget(first, half, pugi::parse_default));
  EXPECT_TRUE(load_within_budget(second, half, pugi::parse_default));
  // Twice as many elements run out of memory, so the budget lies between the two sizes; the result
  // carries status_out_of_memory instead of throwing.
  EXPECT_EQ(load_within_budget(both, elements(2'400'000), pugi::parse_default).status, pugi::status_out_of_memory);
}

TEST(WorkbookErrors, MalformedPartFoundWhenSavingLeavesTheFileAlone) {
  fixture::TempDir dir;
  make_existing(dir / "good.xlsx");
  // app.xlsx gets an unclosed docProps/app.xml; open below succeeds, and only the save finds the
  // fault.
  ASSERT_EQ(readers::python("replace_part.py", {(dir / "good.xlsx").string(), (dir / "app.xlsx").string(),
                                                "docProps/app.xml", "<Properties"})
                .status,
            0);
  const std::string before = fixture::slurp(dir / "app.xlsx");
  auto wb = Workbook::open(dir / "app.xlsx");
  wb.add_sheet("New").range("A1").set_value(1.0);
  try {
    wb.save();
    ADD_FAILURE() << "saved";
  } catch (const WorkbookError& e) {
    EXPECT_NE(std::string(e.what()).find((dir / "app.xlsx").string() + ": part docProps/app.xml is not well-formed"),
              std::string::npos)
        << e.what();
  }
  // The refused save leaves no trace in the file.
  EXPECT_EQ(fixture::slurp(dir / "app.xlsx"), before);
}

// Another program's save while the sheets were being written is never
// overwritten: nothing is saved, and the file is as that program left it.
// A process that had this one's number left its temporary files behind
// (the number came round again): the save takes another name.
TEST(WorkbookErrors, TemporaryFilesLeftByAnEndedProcessOfTheSameNumberDoNotStopTheSave) {
  fixture::TempDir dir;
  const auto book = dir / "book.xlsx";
  make_existing(book);
  // Temporary names are the workbook's name, ".gamelog-save-" and this process id, then "-1", "-2"
  // and so on; all three taken forces the save onto a fourth name.
  const std::string pid = std::to_string(::getpid());
  const std::vector<std::filesystem::path> left = {dir / ("book.xlsx.gamelog-save-" + pid),
                                                   dir / ("book.xlsx.gamelog-save-" + pid + "-1"),
                                                   dir / ("book.xlsx.gamelog-save-" + pid + "-2")};
  for (const auto& p : left) fixture::write_bytes(p, "half a workbook");
  auto wb = Workbook::open(book);
  wb.add_sheet("New").range("A1").set_value(1.0);
  wb.save();
  // The save still lands: the new sheet New follows the existing ones.
  EXPECT_EQ(readers::openpyxl_dump(book).fact("sheets Intro|(NYB)"), "Doe, John|Data|New");
  // Files left by an earlier process are neither removed nor overwritten.
  for (const auto& p : left) EXPECT_EQ(fixture::slurp(p), "half a workbook") << p;
  // 4 is the workbook and the three left files, so the save's own temporary file must be gone.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 4)
      << "the workbook and what was there; no temporary file of this save";
}

TEST(WorkbookErrors, AFileChangedOrCreatedMeanwhileIsNotOverwritten) {
  fixture::TempDir dir;
  ASSERT_EQ(readers::python("make_workbook.py", {(dir / "theirs.xlsx").string(), "Theirs"}).status, 0);
  const std::string theirs = fixture::slurp(dir / "theirs.xlsx");
  const struct {
    const char* how;
    std::function<void(const std::filesystem::path&)> change;
  } cases[] = {
      {"saved over", [&](const std::filesystem::path& p) { std::filesystem::copy_file(dir / "theirs.xlsx", p.string() + ".new");
                                                          std::filesystem::rename(p.string() + ".new", p); }},
      {"written in place", [&](const std::filesystem::path& p) { fixture::write_bytes(p, theirs); }},
      // As "cp -p" or "rsync -t" write it: in place, as long as it was, its modification time put back.
      {"restored with its size and time", [&](const std::filesystem::path& p) {
         // One bit of the last byte is flipped, so the size stays the same, and the old
         // modification time is put back; a check on size and time alone would miss this change.
         const auto when = std::filesystem::last_write_time(p);
         std::string same_size = fixture::slurp(p);
         same_size.back() ^= 0x20;
         fixture::write_bytes(p, same_size);
         std::filesystem::last_write_time(p, when);
       }},
  };
  for (const auto& c : cases) {
    const auto book = dir / "book.xlsx";
    // Each case starts from a freshly made book opened before its change.
    make_existing(book);
    auto wb = Workbook::open(book);
    wb.add_sheet("New").range("A1").set_value(1.0);
    c.change(book);
    // Read after the change, so the expected contents are the other program's.
    const std::string changed = fixture::slurp(book);
    try {
      wb.save();
      ADD_FAILURE() << c.how << ": saved";
    } catch (const WorkbookError& e) {
      EXPECT_NE(std::string(e.what()).find(book.string() + ": was changed by another program"), std::string::npos)
          << c.how << ": " << e.what();
    }
    EXPECT_EQ(fixture::slurp(book), changed) << c.how;
  }
  // add takes a path where nothing is yet; the file written after it is one the save must not
  // replace.
  auto fresh = Workbook::add(dir / "new.xlsx");
  fresh.add_sheet("Log").range("A1").set_value(1.0);
  fixture::write_bytes(dir / "new.xlsx", "their notes");
  try {
    fresh.save();
    ADD_FAILURE() << "saved";
  } catch (const WorkbookError& e) {
    EXPECT_NE(std::string(e.what()).find("new.xlsx: was created by another program"), std::string::npos) << e.what();
  }
  EXPECT_EQ(fixture::slurp(dir / "new.xlsx"), "their notes");
  // Refused saves leave no temporary file of theirs in the folder.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().filename().string().find(".gamelog-save-"), std::string::npos) << entry.path();
  }
}

TEST(WorkbookErrors, StrictFormIsRefusedBeforeAnythingIsTouched) {
  fixture::TempDir dir;
  // A copy of the stored strict.xlsx, so a wrong write could not harm the stored one.
  const auto strict = fixture::writable_copy(dir.path(), "strict.xlsx");
  const std::string before = fixture::slurp(strict);
  const std::string message = open_error(strict);
  EXPECT_NE(message.find("Strict form"), std::string::npos) << message;
  EXPECT_EQ(fixture::slurp(strict), before);
}

TEST(WorkbookErrors, WorkbookOpenElsewhereIsNotTouched) {
  fixture::TempDir dir;
  make_existing(dir / "book.xlsx");
  const std::string original = fixture::slurp(dir / "book.xlsx");
  {
    auto wb = Workbook::open(dir / "book.xlsx");
    wb.add_sheet("New").range("A1").set_value(1);
    fixture::write_bytes(dir / "~$book.xlsx", "owner");  // the spreadsheet program opened it meanwhile
    try {
      wb.save();
      FAIL() << "saved over a workbook open in another program";
    } catch (const WorkbookError& e) {
      EXPECT_NE(std::string(e.what()).find("is open in another program"), std::string::npos) << e.what();
    }
  }
  // The save was refused, so the workbook keeps its original bytes.
  EXPECT_EQ(fixture::slurp(dir / "book.xlsx"), original);
  // The "~$" file is still there, so even a new open is refused.
  EXPECT_NE(open_error(dir / "book.xlsx").find("is open in another program"), std::string::npos);
}

TEST(WorkbookErrors, NewWorkbookNeedsItsFolderAndIsOnlyCreatedWithSheets) {
  fixture::TempDir dir;
  {
    // A new workbook given no sheets saves without creating any file.
    auto empty = Workbook::add(dir / "empty.xlsx");
    empty.save();
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "empty.xlsx"));
  // Creating the workbook succeeds; only the save finds that the folder is missing.
  auto wb = Workbook::add(dir / "no" / "such" / "folder.xlsx");
  wb.add_sheet("S").range("A1").set_value(1);
  try {
    wb.save();
    FAIL() << "saved into a missing folder";
  } catch (const WorkbookError& e) {
    EXPECT_NE(std::string(e.what()).find("does not exist"), std::string::npos) << e.what();
  }
  make_existing(dir / "there.xlsx");
  // add refuses a path where a file already exists.
  EXPECT_THROW(Workbook::add(dir / "there.xlsx"), WorkbookError);
}

TEST(WorkbookErrors, EntitiesInAWorkbookAreNotExpanded) {
  fixture::TempDir dir;
  make_existing(dir / "book.xlsx");
  // Adds a DOCTYPE declaring an external entity and makes the Intro sheet's name a reference to
  // it.
  const std::string script =
      "import zipfile,sys\n"
      "src=zipfile.ZipFile(sys.argv[1]); dst=zipfile.ZipFile(sys.argv[2],'w')\n"
      "for i in src.infolist():\n"
      "  d=src.read(i.filename)\n"
      "  if i.filename=='xl/workbook.xml':\n"
      "    d=d.replace(b'<workbook', b'<!DOCTYPE w [<!ENTITY xxe SYSTEM \"file:///etc/hostname\">]><workbook',1)\n"
      "    d=d.replace(b'name=\"Intro\"', b'name=\"&xxe;\"')\n"
      "  dst.writestr(i, d)\n"
      "dst.close()\n";
  fixture::write_bytes(dir / "xxe.py", script);
  ASSERT_EQ(readers::run("/usr/bin/python3 " + readers::shell_quote(dir / "xxe.py") + " " + readers::shell_quote(dir / "book.xlsx") +
                         " " + readers::shell_quote(dir / "xxe.xlsx"))
                .status,
            0);
  auto wb = Workbook::open(dir / "xxe.xlsx");
  // An expanded entity would put the host file's text into the name; the test looks for the first
  // three characters of that text.
  EXPECT_EQ(wb.sheet_name(0).find(fixture::slurp("/etc/hostname").substr(0, 3)), std::string::npos);
}

TEST(WorkbookErrors, InterruptedSaveLeavesTheOriginalIntact) {
  fixture::TempDir dir;
  const auto book = dir / "book.xlsx";
  make_existing(book);
  const std::string original = fixture::slurp(book);
  // Up to five attempts, since a child can finish its save before the parent sees its temporary
  // file.
  for (int attempt = 0; attempt < 5; ++attempt) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child makes 60 sheets of 200 rows across A to AP, 42 columns: 504,000 cells, so the save
    // lasts long enough to be caught.
    if (child == 0) {
      auto wb = Workbook::open(book);
      for (int s = 0; s < 60; ++s) {
        auto& ws = wb.add_sheet("Sheet " + std::to_string(s));
        for (int r = 1; r <= 200; ++r) ws.range("A" + std::to_string(r) + ":AP" + std::to_string(r)).set_value(r * 0.5);
      }
      wb.save();
      ::_exit(0);
    }
    // Kill the writer as soon as its temporary file appears beside the workbook.
    bool interrupted = false;
    // Up to 200,000 polls with 200 µs sleeps between them, 40 s of sleep in all, before giving up
    // on this attempt.
    for (int polls = 0; polls < 200000 && !interrupted; ++polls) {
      for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = e.path().filename().string();
        // Any entry starting with "book.xlsx." counts as the save's temporary file.
        if (name.rfind("book.xlsx.", 0) == 0) {
          ::kill(child, SIGKILL);
          interrupted = true;
          break;
        }
      }
      if (!interrupted) std::this_thread::sleep_for(std::chrono::microseconds(200));
      int status = 0;
      // WNOHANG only checks whether the child has ended; a child that saved before being seen ends
      // this attempt.
      if (!interrupted && ::waitpid(child, &status, WNOHANG) == child) break;  // finished first: try again
    }
    ::waitpid(child, nullptr, 0);
    // The child saved before it could be killed: the book is rebuilt and another attempt made.
    if (!interrupted) {
      std::filesystem::remove(book);
      make_existing(book);
      continue;
    }
    // A killed save leaves the original bytes and a workbook the dump reads without error, holding
    // none of the child's sheets.
    EXPECT_EQ(fixture::slurp(book), original);
    const auto d = readers::openpyxl_dump(book);
    EXPECT_FALSE(d.facts.count("error")) << d.text;
    EXPECT_EQ(d.fact("sheets Intro|(NYB)"), "Doe, John|Data");
    return;
  }
  FAIL() << "the save always finished before it could be interrupted";
}
