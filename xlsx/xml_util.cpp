#include "xlsx/xml_util.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <strings.h>

#include "xlsx/xml_text.h"

namespace xlsx {

std::string_view local_name(const pugi::xml_node& n) {
  std::string_view name = n.name();
  const auto colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_node child(const pugi::xml_node& parent, std::string_view local) {
  for (auto c : parent.children()) {
    if (c.type() == pugi::node_element && local_name(c) == local) return c;
  }
  return {};
}

std::string prefix_of(const pugi::xml_node& n) {
  std::string_view name = n.name();
  const auto colon = name.find(':');
  return colon == std::string_view::npos ? "" : std::string(name.substr(0, colon + 1));
}

namespace {

// Appends to a string: a failed allocation is thrown, never a text cut short.
class StringWriter : public pugi::xml_writer {
 public:
  explicit StringWriter(std::string& out) : out_(out) {}
  void write(const void* data, size_t size) override { out_.append(static_cast<const char*>(data), size); }

 private:
  std::string& out_;
};

// Every parse shares one budget of live memory, so that a small part that
// expands to millions of elements fails as too large instead of taking the
// machine's memory.
constexpr size_t kParseBudget = 128u << 20;
std::atomic<size_t> parse_memory{0};

void* budget_allocate(size_t size) {
  if (parse_memory.fetch_add(size + sizeof(size_t)) + size > kParseBudget) {
    parse_memory.fetch_sub(size + sizeof(size_t));
    return nullptr;
  }
  auto* block = static_cast<size_t*>(std::malloc(size + sizeof(size_t)));
  if (!block) {
    parse_memory.fetch_sub(size + sizeof(size_t));
    return nullptr;
  }
  *block = size;
  return block + 1;
}

void budget_deallocate(void* p) {
  if (!p) return;
  size_t* block = static_cast<size_t*>(p) - 1;
  parse_memory.fetch_sub(*block + sizeof(size_t));
  std::free(block);
}

[[maybe_unused]] const bool budget_installed = [] {
  pugi::set_memory_management_functions(budget_allocate, budget_deallocate);
  return true;
}();

// What pugixml lets pass and writes back as it found it, although no strict
// reader takes it: other than one root element, or an attribute twice on an
// element.
const char* structural_flaw(const pugi::xml_document& doc) {
  int roots = 0;
  for (auto n : doc.children()) roots += n.type() == pugi::node_element;
  if (roots != 1) return roots == 0 ? "no root element" : "more than one root element";
  std::vector<pugi::xml_node> pending{doc.document_element()};
  std::vector<std::string_view> names;
  while (!pending.empty()) {
    const auto element = pending.back();
    pending.pop_back();
    names.clear();
    for (auto a : element.attributes()) names.emplace_back(a.name());
    std::sort(names.begin(), names.end());
    if (std::adjacent_find(names.begin(), names.end()) != names.end()) return "an attribute given twice on one element";
    for (auto c : element.children()) {
      if (c.type() == pugi::node_element) pending.push_back(c);
    }
  }
  return nullptr;
}

}  // namespace

std::string to_string(const pugi::xml_document& doc) {
  std::string out;
  StringWriter writer(out);
  doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return out;
}

void parse_part(pugi::xml_document& doc, const std::string& text, const std::string& part) {
  // pugixml takes any bytes; a part we would write back must be XML that
  // every reader takes.
  if (const size_t at = first_character_xml_forbids(text); at != std::string::npos) {
    throw MalformedPart("part " + part + " is not well-formed XML (a character XML does not allow, at byte " +
                        std::to_string(at) + ")");
  }
  // No DOCTYPE processing: pugixml never expands external entities.
  const auto result = doc.load_buffer(text.data(), text.size(),
                                      pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single,
                                      pugi::encoding_utf8);
  if (result.status == pugi::status_out_of_memory) throw MalformedPart("part " + part + " is too large to read");
  if (!result) throw MalformedPart("part " + part + " is not well-formed XML (" + result.description() + ")");
  if (const char* flaw = structural_flaw(doc)) throw MalformedPart("part " + part + " is not well-formed XML (" + flaw + ")");
  // Read as UTF-8 and written back with its declaration: it must be UTF-8.
  const auto declared = doc.first_child().type() == pugi::node_declaration ? doc.first_child().attribute("encoding")
                                                                           : pugi::xml_attribute();
  if (declared && strcasecmp(declared.value(), "UTF-8") != 0) {
    throw MalformedPart("part " + part + " declares the encoding " + declared.value() +
                        "; only parts in UTF-8 can be written");
  }
}


}  // namespace xlsx
