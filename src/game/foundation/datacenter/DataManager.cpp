/*
 * Does the text side of loading and saving for the data managers: it builds table paths, answers
 * whether a manager starts for the first time, parses number lists and language texts, and reads
 * saved lists back. The typed templates in the header hand their work to the untyped functions
 * here. Bad configuration throws, while a damaged save is read as far as possible, backed up and
 * logged.
 */
#include "game/foundation/datacenter/DataManager.h"

#include <fmt/ranges.h>

#include "engine/content/Document.h"
#include "engine/content/Node.h"

namespace DataCenter {

namespace {

constexpr std::string_view kTableFolder = "DataConfig/";
constexpr std::string_view kMarkerFirstRun = "true";
constexpr std::string_view kMarkerDone = "false";

// Searches depth first, starting with `node` itself, and returns the first match or null. The
// result points into the tree, so the document must outlive it.
const Node* FindElement(const Node& node, std::string_view name) {
  if (node.name == name) return &node;
  for (const Node& child : node.children) {
    if (const Node* found = FindElement(child, name)) return found;
  }
  return nullptr;
}

}  // namespace

std::string DataManager::TablePath(std::string_view file) { return fmt::format("{}{}", kTableFolder, file); }

std::string DataManager::UnreadableKey(std::string_view key) { return fmt::format("Unreadable[{}]", key); }

bool DataManager::IsFirstRun(std::string_view marker) {
  // Any stored text other than "true" counts as done. Asking changes the answer: a second call
  // with the same marker returns false.
  if (Prefs::GetString(marker, kMarkerFirstRun) != kMarkerFirstRun) return false;
  Prefs::SetString(marker, kMarkerDone);
  return true;
}

std::vector<int> DataManager::StringToArray(std::string_view str) {
  std::vector<int> numbers;
  for (std::string_view piece : Split(str, ',')) {
    // Trimming lets "1, 2,3" give 1, 2 and 3. One bad piece, as in "1,x,3", rejects the whole
    // text, so callers never get a partial list.
    const auto number = ParseInt(Trim(piece));
    if (!number) throw ValueError(fmt::format("'{}' in '{}' is not a whole number", piece, str));
    numbers.push_back(*number);
  }
  return numbers;
}

std::vector<int> DataManager::StringToList(std::string_view str) { return StringToArray(str); }

std::map<std::string, std::string> DataManager::LoadLanguage(std::string_view name) {
  const Node document = LoadDocument(name);
  const Node* languages = FindElement(document, "Languages");
  if (!languages) document.Fail("there is no <Languages>");
  std::map<std::string, std::string> texts;
  // If an element name occurs twice, the later text replaces the earlier one.
  for (const Node& child : languages->children) texts[child.name] = child.text;
  return texts;
}

void DataManager::ReadSaveList(std::string_view key, const TypeInfo& type,
                               const std::function<void*()>& addRecord) {
  if (!Prefs::HasKey(key)) return;
  const std::string text = Prefs::GetString(key);
  std::vector<std::string> problems;
  const auto note = [&](std::string problem) { problems.push_back(std::move(problem)); };

  try {
    bool found = false;
    Json::Detail::Read(text, [&](const TreeReader& document) {
      document.Member(key, [&](const TreeReader& list) {
        found = true;
        int position = 0;
        list.Items([&](const TreeReader& item) {
          // A record that is not one is dropped; a field that does not read keeps its default.
          try {
            // Testing the item before `addRecord` keeps a dropped one from leaving a record of
            // defaults behind. It still advances `position`, so if the second of three items is
            // bad, it is logged as record 1 and the third keeps number 2.
            item.Member("", [](const TreeReader&) {});
          } catch (const ValueError& error) {
            note(fmt::format("record {}: {}", position++, error.what()));
            return;
          }
          // The pointer is used only until the next record is added, because the vector behind
          // `addRecord` may then move its elements.
          void* record = addRecord();
          for (const FieldInfo& field : type.fields) {
            if (!field.access->IsSaved()) continue;
            item.Member(field.name, [&](const TreeReader& member) {
              try {
                field.access->Load(field.toOwner(record), member);
              } catch (const ValueError& error) {
                note(fmt::format("record {}, {}.{}: {}", position, type.name, field.name, error.what()));
              }
            });
          }
          ++position;
        });
      });
    });
    // Text that parses but lacks the expected list is treated as damage too, not as an empty save.
    if (!found) note(fmt::format("there is no list under \"{}\"", key));
  } catch (const ValueError& error) {
    note(error.what());
  }

  if (problems.empty()) return;
  // The untouched text is copied now because the manager's next save overwrites `key`. A later
  // damaged read replaces this copy.
  Prefs::SetString(UnreadableKey(key), text);
  Log::Error("The save under \"{}\" is damaged and kept under \"{}\": {}", key, UnreadableKey(key),
             fmt::join(problems, "; "));
}

}  // namespace DataCenter
