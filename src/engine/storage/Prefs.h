#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

// The save cannot be opened: its folder is unwritable, or another copy of the game is using it.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The preference store: typed values under text keys, the empty key included.
//
// Changes read back at once, and all of a frame's reach the disk together at its end, or none of them do. If
// the disk refuses them they are reported and tried again. A key that holds another type reads as missing.
namespace Prefs {

// Done by the `Runtime`. A damaged store is set aside under another name and a new one begun.
void Open(const std::filesystem::path& folder);
// Done by the `Runtime` after every frame. False when the changes could not be stored.
bool Commit();
// Done by the `Runtime` as it ends, after a last `Commit`. Lets another copy of the game open the folder.
void Close();

bool HasKey(std::string_view key);
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
void DeleteKey(std::string_view key);

}  // namespace Prefs
}  // namespace Engine
