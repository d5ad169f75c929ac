#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/system/outcome.h"

namespace orvik::localization {

using TextTable = std::unordered_map<std::string, std::string>;

// A language file's table, or why it could not be read. `entriesRead` counts the entries read before
// a failure.
struct LanguageFileResult {
  std::optional<TextTable> table;
  std::string error;
  std::size_t entriesRead = 0;
};

// Reads the bytes of a language file: scrambled with `key` (unless it is empty), then raw DEFLATE of a
// 16-bit entry count and the entries. Data cut anywhere is damaged.
LanguageFileResult ParseLanguageFile(platform::Bytes bytes, std::span<const std::uint8_t> key);

// The bytes of a language file holding the entries in order, for packing content and for tests. A
// value's line feeds are written as backslash and "n".
platform::Bytes MakeLanguageFile(const std::vector<std::pair<std::string, std::string>>& entries,
                                 std::span<const std::uint8_t> key);

// A stored value as it shows: each backslash followed by "n" made a line feed.
std::string UnescapeLineFeeds(std::string_view text);

}  // namespace orvik::localization
