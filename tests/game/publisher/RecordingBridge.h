/*
 * Replaces the Java side in tests: a static call becomes one line of text at the end of a vector
 * the test owns, and the test compares those lines. getRemoteStringParam gets a real answer, so a
 * lookup of a remote value can be tested too; other calls get a default JavaValue.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Strings.h"
#include "game/publisher/JavaBridge.h"

namespace Testing {

// Writes every call down as "Class.method(arguments)" and answers from a table.
class RecordingBridge : public JavaBridge {
 public:
  // Only a reference is kept, so the vector must outlive the bridge.
  explicit RecordingBridge(std::vector<std::string>& calls) : calls_(calls) {}

  bool FindClass(std::string_view) override { return true; }

  JavaValue CallStatic(std::string_view className, std::string_view method,
                       std::vector<JavaValue> arguments) override {
    // Without a dot rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name;
    // "a.b.Payment" becomes "Payment".
    std::string line = fmt::format("{}.{}(", className.substr(className.rfind('.') + 1), method);
    for (size_t i = 0; i < arguments.size(); ++i) {
      if (i) line += ",";
      line += Show(arguments[i]);
    }
    calls_.push_back(line + ")");
    // Needs two string arguments, since std::get throws on another type.
    if (method == "getRemoteStringParam") {
      const auto& key = std::get<std::string>(arguments[0]);
      if (key == "REMOTE") return std::string("remote");
      return std::get<std::string>(arguments[1]);
    }
    return {};
  }

 private:
  static std::string Show(const JavaValue& value) {
    return std::visit(
        [](const auto& item) -> std::string {
          using T = std::decay_t<decltype(item)>;
          if constexpr (std::is_same_v<T, std::monostate>) return "void";
          if constexpr (std::is_same_v<T, int>) return std::to_string(item);
          // The suffix sets a float apart from an int: 4.99 is written "4.99f".
          if constexpr (std::is_same_v<T, float>) return Engine::FormatFloat(item) + "f";
          if constexpr (std::is_same_v<T, bool>) return item ? "true" : "false";
          if constexpr (std::is_same_v<T, std::string>) return item;
          if constexpr (std::is_same_v<T, std::vector<std::string>>)
            return fmt::format("[{}]", fmt::join(item, " "));
          if constexpr (std::is_same_v<T, JavaActivity>) return "activity";
          if constexpr (std::is_same_v<T, std::shared_ptr<SDKGetterInf>>) return "getter";
          return "?";
        },
        value);
  }

  std::vector<std::string>& calls_;
};

// The receiver named in a recorded call, the argument that starts with `prefix`.
inline std::string ReceiverIn(const std::string& call, std::string_view prefix) {
  const auto start = call.find(prefix);
  if (start == std::string::npos) return {};
  const auto end = call.find_first_of(",)", start);
  // With no comma or parenthesis after the prefix, end is npos and substr runs to the end of the
  // call.
  return call.substr(start, end - start);
}

}  // namespace Testing
