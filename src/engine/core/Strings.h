#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text helpers. None of them depends on the locale.
namespace Engine {

std::string_view Trim(std::string_view text);
// Every piece between separators, empty ones included. The pieces point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);
// The pieces between runs of white space. They point into `text`.
std::vector<std::string_view> Words(std::string_view text);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// The whole text as a number, with a sign and surrounding white space allowed.
std::optional<int> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

// The shortest form to seven significant digits, as shown to players: "25", "66.6".
std::string FormatFloat(float value);
// A fixed number of decimals with halves rounded away from zero: 3.125 gives "3.13".
std::string FormatFixed(float value, int decimals);

// Fills "{0}", "{1}" and "{0:D2}" (at least two digits) in a text from a table. Anything that is not such a
// placeholder, or has no value, stays as written.
std::string FillPlaceholders(std::string_view text, std::initializer_list<std::string> values);

}  // namespace Engine
