/*
 * Saves a reflected record as an indented XML file and fills a record from an XML resource. When
 * saving, the type walks its instance and calls `XmlWriter`, which gathers the whole text in
 * memory before the file is opened. When reading, the text is turned into UTF-8 first, then
 * parsed, then handed to the type's own reader.
 */
#include "game/foundation/datacenter/XmlHelper.h"

#include <algorithm>
#include <fstream>

#include "engine/content/Content.h"
#include "engine/content/Node.h"

namespace DataCenter {

namespace {

constexpr std::string_view kExtension = ".xml";
constexpr std::string_view kResourceFolder = "data/";
constexpr std::string_view kListItem = "Item";

// Reads the original text one character at a time, so the ampersand that an entity brings in is
// not escaped again.
std::string Escape(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

// A record as nested elements: each field an element of its name, each list item an <Item>.
class XmlWriter final : public TreeWriter {
 public:
  // The root name stands in as the first key, so the outermost record, which no `Key` call
  // precedes, still gets its element name.
  explicit XmlWriter(std::string_view rootName) : key_(rootName) {}

  void Bool(bool value) override { Leaf(value ? "true" : "false"); }
  void Int(int64_t value) override { Leaf(std::to_string(value)); }
  void Float(float value) override { Leaf(fmt::format("{}", value)); }
  void Text(std::string_view value) override { Leaf(Escape(value)); }
  void BeginList() override { Open(true); }
  void EndList() override { Close(); }
  void BeginRecord() override { Open(false); }
  void Key(std::string_view name) override { key_ = std::string(name); }
  void EndRecord() override { Close(); }

  std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

 private:
  struct Open_ {
    std::string name;
    bool isList;
  };

  // The innermost open element decides: directly inside a list the name is `Item`, elsewhere it is
  // the last key given.
  std::string Name() const { return !open_.empty() && open_.back().isList ? std::string(kListItem) : key_; }
  std::string Indent() const { return std::string(open_.size() * 2, ' '); }

  void Leaf(std::string_view value) {
    const std::string name = Name();
    text += fmt::format("{}<{}>{}</{}>\n", Indent(), name, value, name);
  }

  void Open(bool isList) {
    const std::string name = Name();
    text += fmt::format("{}<{}>\n", Indent(), name);
    // Pushed after the tag is written, because the tag's name and indent depend on the parent.
    // `Close` pops before it writes, so both tags line up.
    open_.push_back({name, isList});
  }

  void Close() {
    // Copied, since the pop destroys the entry that holds the name.
    const std::string name = open_.back().name;
    open_.pop_back();
    text += fmt::format("{}</{}>\n", Indent(), name);
  }

  std::string key_;
  std::vector<Open_> open_;
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  // `std::tolower` is undefined for negative values, which a plain `char` above 127 can be; hence
  // the `unsigned char`.
  std::ranges::transform(lower, lower.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::string DeclaredEncoding(std::string_view text) {
  for (size_t open = text.find('<'); open != std::string_view::npos; open = text.find('<', open + 1)) {
    const size_t close = text.find('>', open);
    if (close == std::string_view::npos) break;
    const std::string_view tag = text.substr(open, close - open);
    const size_t at = tag.find("encoding=");
    // `encoding=` has nine characters, so the quote stands at `at + 9` and the value starts at `at
    // + 10`. A tag that ends before the quote is passed over, and so is one whose value is not
    // closed.
    if (at == std::string_view::npos || at + 10 > tag.size()) continue;
    const char quote = tag[at + 9];
    const size_t end = tag.find(quote, at + 10);
    if (end == std::string_view::npos) continue;
    return Lower(tag.substr(at + 10, end - at - 10));
  }
  return "utf-8";
}

}  // namespace

std::string XmlHelper::ToUtf8(std::string_view text) {
  const std::string encoding = DeclaredEncoding(text);
  if (encoding != "iso-8859-1" && encoding != "latin1" && encoding != "windows-1252")
    return std::string(text);
  std::string utf8;
  for (const unsigned char c : text) {
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else {
      // A Latin-1 byte equals its code point, and from 0x80 on it takes two bytes in UTF-8: 0xE9
      // becomes 0xC3 0xA9.
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}

void XmlHelper::CheckFileName(std::string_view fileName) {
  // The length is tested first, because a shorter name would make the subtraction wrap around.
  if (fileName.size() < kExtension.size() ||
      Lower(fileName.substr(fileName.size() - kExtension.size())) != kExtension)
    throw std::invalid_argument("输入的文件名有误！");
}

bool XmlHelper::WriteFile(std::string_view fileName, const TypeInfo& type, void* instance) {
  XmlWriter writer(type.name);
  type.Save(instance, writer);
  // Binary mode keeps the line ends as written on every platform.
  std::ofstream file{std::string(fileName), std::ios::binary | std::ios::trunc};
  file << writer.text;
  return static_cast<bool>(file);
}

void XmlHelper::ReadResource(std::string_view name, const TypeInfo& type, void* instance) {
  const std::string path = fmt::format("{}{}", kResourceFolder, name);
  type.Read(instance, ParseXml(ToUtf8(Content::Require(path)), path), {});
}

}  // namespace DataCenter
