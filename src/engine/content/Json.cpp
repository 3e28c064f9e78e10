#include "engine/content/Json.h"

#include <charconv>
#include <cstdint>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Engine::Json {

namespace {

using nlohmann::json;

// Builds the document as it is written, keeping the members of a record in the order they come.
class Writer final : public TreeWriter {
 public:
  void Bool(bool value) override { Add(value); }
  void Int(int64_t value) override { Add(value); }
  void Float(float value) override {
    // Through its shortest text, so that 0.1f is written "0.1" and not as the double nearest to it.
    const std::string text = fmt::format("{}", value);
    double number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    Add(number);
  }
  void Text(std::string_view value) override { Add(std::string(value)); }
  void BeginList() override { Open(Ordered::array()); }
  void EndList() override { Close(); }
  void BeginRecord() override { Open(Ordered::object()); }
  void Key(std::string_view name) override { keys_.back() = std::string(name); }
  void EndRecord() override { Close(); }

  std::string Finish() const {
    // Bytes that are not UTF-8 are replaced rather than refused, so a save always goes through.
    return root_.dump(-1, ' ', false, json::error_handler_t::replace);
  }

 private:
  using Ordered = nlohmann::ordered_json;

  // Values only ever go into the innermost open container, so the pointers to it and to those around it
  // stay valid.
  Ordered& Add(Ordered value) {
    if (open_.empty()) return root_ = std::move(value);
    Ordered& container = *open_.back();
    if (container.is_array()) return container.emplace_back(std::move(value));
    return container[keys_.back()] = std::move(value);
  }

  void Open(Ordered container) {
    open_.push_back(&Add(std::move(container)));
    keys_.emplace_back();
  }

  void Close() {
    open_.pop_back();
    keys_.pop_back();
  }

  Ordered root_;
  std::vector<Ordered*> open_;
  std::vector<std::string> keys_;
};

class Reader final : public TreeReader {
 public:
  explicit Reader(const json& value) : value_(value) {}

  bool Bool() const override {
    if (!value_.is_boolean()) Mismatch("true or false");
    return value_.get<bool>();
  }

  int64_t Int() const override {
    if (value_.is_number_unsigned() && value_.get<uint64_t>() > uint64_t(INT64_MAX))
      Mismatch("a whole number");
    if (!value_.is_number_integer()) Mismatch("a whole number");
    return value_.get<int64_t>();
  }

  float Float() const override {
    if (!value_.is_number()) Mismatch("a number");
    return static_cast<float>(value_.get<double>());
  }

  std::string Text() const override {
    if (!value_.is_string()) Mismatch("a text");
    return value_.get<std::string>();
  }

  void Items(const std::function<void(const TreeReader&)>& read) const override {
    if (!value_.is_array()) Mismatch("a list");
    for (const json& item : value_) read(Reader(item));
  }

  void Member(std::string_view name, const std::function<void(const TreeReader&)>& read) const override {
    if (!value_.is_object()) Mismatch("a record");
    const auto found = value_.find(name);
    if (found != value_.end()) read(Reader(*found));
  }

 private:
  [[noreturn]] void Mismatch(std::string_view expected) const {
    throw ValueError(
        fmt::format("{} is not {}", value_.dump(-1, ' ', false, json::error_handler_t::replace), expected));
  }

  const json& value_;
};

}  // namespace

namespace Detail {

std::string Write(const std::function<void(TreeWriter&)>& save) {
  Writer writer;
  save(writer);
  return writer.Finish();
}

void Read(std::string_view text, const std::function<void(const TreeReader&)>& load) {
  json document;
  try {
    document = json::parse(text);
  } catch (const json::exception& error) {
    throw ValueError(fmt::format("this is not JSON: {}", error.what()));
  }
  load(Reader(document));
}

}  // namespace Detail

}  // namespace Engine::Json
