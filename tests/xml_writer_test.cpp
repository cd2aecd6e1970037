// The engine's one XML writer: what each context escapes, and that what it
// writes reads back as written.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <charconv>
#include <string>
#include <vector>

#include "xlsx/detail/xml_writer.h"

using xlsx::XmlWriter;

TEST(XmlWriter, NestsClosesEmptyElementsAndWritesNumbers) {
  std::string out;
  XmlWriter x(out);
  x.declaration().start("a").attribute("n", 42).attribute("d", 0.1).attribute("big", 1e21);
  x.start("b").end().start("c").text("t").end().element("d", int64_t{-7}).start("e").number(2.5).end().end();
  EXPECT_EQ(out,
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<a n=\"42\" d=\"0.1\" big=\"1e+21\"><b/><c>t</c><d>-7</d><e>2.5</e></a>");
}

// Numbers are the shortest text that reads back as the same double, whole
// ones made as integers or not: around the point where "1e+05" becomes the
// shorter form, negative zero, and fractions.
TEST(XmlWriter, NumbersAreTheShortestTextOfTheDouble) {
  std::vector<double> values{-0.0, 0.0, 1e5, -1e5, 99999.5, 1e15, 0.25, -3.5, 1.0 / 3};
  for (int i = -200000; i <= 200000; i += 7) values.push_back(i);
  for (const double v : values) {
    std::string out;
    XmlWriter(out).start("v").number(v).end();
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    ASSERT_EQ(out, "<v>" + std::string(digits, end) + "</v>") << v;
  }
}

TEST(XmlWriter, EscapesEachContextAsItNeeds) {
  const struct {
    const char* value;
    const char* attribute;  // as an attribute value
    const char* text;       // as element text
    const char* cell;       // as the text of a cell
  } cases[] = {
      {"a & b < c > d", "a &amp; b &lt; c &gt; d", "a &amp; b &lt; c &gt; d", "a &amp; b &lt; c &gt; d"},
      {"say \"hi\"", "say &quot;hi&quot;", "say &quot;hi&quot;", "say \"hi\""},
      {"tab\there\nline\rend", "tab&#9;here&#10;line&#13;end", "tab\there\nline&#13;end", "tab\there\nline&#13;end"},
      {"bell\x07 esc\x1b", "bell esc", "bell esc", "bell_x0007_ esc_x001B_"},
      {"_x0041_ stays", "_x0041_ stays", "_x0041_ stays", "_x005F_x0041_ stays"},
      {"Ángel 日本", "Ángel 日本", "Ángel 日本", "Ángel 日本"},
  };
  for (const auto& c : cases) {
    std::string attribute, text, cell;
    XmlWriter(attribute).start("e").attribute("v", c.value).end();
    XmlWriter(text).start("e").text(c.value).end();
    XmlWriter(cell).start("e").cell_text(c.value).end();
    EXPECT_EQ(attribute, std::string("<e v=\"") + c.attribute + "\"/>") << c.value;
    EXPECT_EQ(text, std::string("<e>") + c.text + "</e>") << c.value;
    EXPECT_EQ(cell, std::string("<e>") + c.cell + "</e>") << c.value;
  }
}

// A reader folds a tab or a line break in an attribute value to a space; as
// character references they come back as they were.
TEST(XmlWriter, AttributeValuesReadBackAsWritten) {
  for (const char* value : {"two\tcolumns", "two\nlines", "cr\r", "  spaced  ", "a&b<c>\"d\"'e'"}) {
    std::string out;
    XmlWriter(out).start("e").attribute("v", value).text(value).end();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(out.c_str())) << out;
    EXPECT_EQ(std::string(doc.child("e").attribute("v").value()), value) << out;
    EXPECT_EQ(std::string(doc.child("e").text().get()), value) << out;
  }
}
