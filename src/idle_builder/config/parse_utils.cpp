/*
 * Reads and checks list cells by cutting them into views at ';', ',' and ':'. The readers build
 * vectors of numbers or pairs, and the checks only answer whether a cell has the expected form.
 * The readers do not call the checks, so a caller that wants bad cells refused has to run the
 * check first. The pair checks are the stricter side: they want an amount for each id, while the
 * readers also take a lone id.
 */
#include "idle_builder/config/parse_utils.h"

#include <optional>
#include <string>

#include "generic/text/parsing.h"
#include "generic/text/span_split.h"

namespace orvik::idle_builder {
namespace {

// Blank text gives an empty view; without the early return, substr would be called with npos and
// throw.
std::string_view Trim(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

bool IsMinusOne(std::string_view text) { return Trim(text) == "-1"; }

// The pieces are views into the cell, so its text must outlive them. The separator view points at
// this function's own copy, which is valid until the return.
std::vector<std::string_view> Pieces(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (std::string_view piece : generic::Split(text, std::string_view(&separator, 1), true))
    pieces.push_back(piece);
  return pieces;
}

bool IsLong(std::string_view text) { return generic::try_parse::ToLong(text).has_value(); }
bool IsInt(std::string_view text) { return generic::try_parse::ToInt(text).has_value(); }

// Judges one ','-separated list for all three pair checks; `amount` tests the part after the
// colon. The flags decide first, because a lone -1 has no colon and would fail the loop.
bool PairList(std::string_view val, bool allowEmpty, bool allowMinusOne, bool (*amount)(std::string_view)) {
  if (val.empty()) return allowEmpty;
  if (IsMinusOne(val)) return allowMinusOne;
  std::vector<std::string_view> pairs = Pieces(val, ',');
  if (pairs.empty()) return false;
  for (std::string_view pair : pairs) {
    std::string_view trimmed = Trim(pair);
    std::size_t colon = trimmed.find(':');
    // Exactly one colon is required: 12:3 passes, while 12 and 12:3:4 both fail.
    if (colon == std::string_view::npos || trimmed.find(':', colon + 1) != std::string_view::npos)
      return false;
    if (!IsLong(trimmed.substr(0, colon)) || !amount(trimmed.substr(colon + 1))) return false;
  }
  return true;
}

}  // namespace

std::vector<std::vector<std::int64_t>> ParseUtils::ParseSemicolonLongListOfLists(std::string_view val) {
  std::vector<std::vector<std::int64_t>> groups;
  for (std::string_view group : Pieces(val, ';')) {
    std::vector<std::int64_t> numbers;
    for (std::string_view number : Pieces(group, ',')) numbers.push_back(generic::parse::ToLong(number));
    groups.push_back(std::move(numbers));
  }
  return groups;
}

std::vector<std::vector<std::pair<std::int64_t, std::int32_t>>>
ParseUtils::ParseSemicolonLongIntPairListOfLists(std::string_view val) {
  std::vector<std::vector<std::pair<std::int64_t, std::int32_t>>> groups;
  if (Trim(val).empty()) return groups;
  // Passing false keeps a group of -1 as the single pair (-1, 0), so it holds its place:
  // 1:2;-1;3:4 gives three groups.
  for (std::string_view group : Pieces(val, ';'))
    groups.push_back(ParseSemicolonLongIntPairList(Trim(group), false));
  return groups;
}

std::vector<std::pair<std::int64_t, std::int32_t>> ParseUtils::ParseSemicolonLongIntPairList(
    std::string_view val, bool skipMinusOne) {
  std::vector<std::pair<std::int64_t, std::int32_t>> pairs;
  if (Trim(val).empty()) return pairs;
  for (std::string_view piece : Pieces(val, ',')) {
    std::string_view trimmed = Trim(piece);
    // Tested before the split at ':', or a lone -1 would be read as an id without an amount and
    // become (-1, -1).
    if (trimmed == "-1") {
      if (!skipMinusOne) pairs.emplace_back(-1, 0);
      continue;
    }
    std::vector<std::string_view> parts = Pieces(trimmed, ':');
    // A lone id gets the amount -1: 15 becomes (15, -1) and 15:4 becomes (15, 4). Parts after the
    // second are ignored.
    if (parts.size() == 1) {
      pairs.emplace_back(generic::parse::ToLong(parts[0]), -1);
    } else if (parts.size() >= 2) {
      pairs.emplace_back(generic::parse::ToLong(parts[0]), generic::parse::ToInt(parts[1]));
    }
  }
  return pairs;
}

// Works like the int reader but with 64-bit amounts, and has no skip flag: an entry of -1 is kept
// as (-1, 0).
std::vector<std::pair<std::int64_t, std::int64_t>> ParseUtils::ParseSemicolonLongLongPairList(
    std::string_view val) {
  std::vector<std::pair<std::int64_t, std::int64_t>> pairs;
  if (Trim(val).empty()) return pairs;
  for (std::string_view piece : Pieces(val, ',')) {
    std::string_view trimmed = Trim(piece);
    if (trimmed == "-1") {
      pairs.emplace_back(-1, 0);
      continue;
    }
    std::vector<std::string_view> parts = Pieces(trimmed, ':');
    if (parts.size() == 1) {
      pairs.emplace_back(generic::parse::ToLong(parts[0]), -1);
    } else if (parts.size() >= 2) {
      pairs.emplace_back(generic::parse::ToLong(parts[0]), generic::parse::ToLong(parts[1]));
    }
  }
  return pairs;
}

bool ValidateUtils::SemicolonLongListOfLists(std::string_view val) {
  if (val.empty()) return false;
  std::vector<std::string_view> groups = Pieces(val, ';');
  if (groups.empty()) return false;
  for (std::string_view group : groups) {
    for (std::string_view piece : generic::Split(group, ',')) {
      if (!IsLong(piece)) return false;
    }
  }
  return true;
}

bool ValidateUtils::SemicolonLongIntPairListOfLists(std::string_view val, bool allowEmpty,
                                                    bool allowMinusOne) {
  if (val.empty()) return allowEmpty;
  if (IsMinusOne(val)) return allowMinusOne;
  std::vector<std::string_view> groups = Pieces(val, ';');
  if (groups.empty()) return false;
  for (std::string_view group : groups) {
    // A -1 group passes whatever allowMinusOne says, since that flag governs a cell that is -1 as
    // a whole. With it false, 1:2;-1 passes and -1 fails.
    if (IsMinusOne(group)) continue;
    if (!PairList(Trim(group), false, false, &IsInt)) return false;
  }
  return true;
}

bool ValidateUtils::SemicolonLongIntPairList(std::string_view val, bool allowEmpty, bool allowMinusOne) {
  return PairList(val, allowEmpty, allowMinusOne, &IsInt);
}

bool ValidateUtils::SemicolonLongLongPairList(std::string_view val, bool allowEmpty, bool allowMinusOne) {
  return PairList(val, allowEmpty, allowMinusOne, &IsLong);
}

}  // namespace orvik::idle_builder
