/*
 * Reads loot list text into LootFormat values, and hashes and prints them. ParseListFromString
 * cuts the text at commas and passes each piece to ParseEntry, which tells an item from a pack by
 * its first letter. A false from ParseEntry discards everything read so far, so callers get a
 * whole list or nothing.
 */
#include "config/loot/loot_format.h"

#include "config/tables/cell_text.h"
#include "generic/text/parsing.h"
#include "generic/text/span_split.h"

namespace orvik::config {
namespace {

// Used only on the two ends of a range, so "(2)-(5)" reads as 2-5. The parentheses need not match.
std::string_view TrimParentheses(std::string_view text) {
  while (!text.empty() && (text.front() == '(' || text.front() == ')')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == '(' || text.back() == ')')) text.remove_suffix(1);
  return text;
}

// One entry; false voids the list, and `skip` leaves the entry out.
bool ParseEntry(std::string_view entry, LootFormat& result, bool& skip) {
  std::string_view tokens[3];
  size_t count = 0;
  for (std::string_view token : generic::Split(entry, ":", true)) {
    // Tokens past the third are counted but not stored, which keeps the array in bounds; "L:7:2:9"
    // reads as item 7, amount 2.
    if (count < 3) tokens[count] = token;
    ++count;
  }
  if (count == 0) return false;
  const std::string_view first = cell_text::Trim(tokens[0]);
  if (!first.empty() && (first.front() == 'l' || first.front() == 'L')) {
    if (count < 2) return false;
    std::optional<int32_t> id = generic::try_parse::ToInt(tokens[1]);
    if (!id) return false;
    // An item without an amount gives exactly 1, since a limit of 0 means no range.
    int64_t amount = 1;
    int64_t limit = 0;
    if (count >= 3) {
      std::string_view pieces[2];
      size_t found = 0;
      for (std::string_view piece : generic::Split(tokens[2], "-", true)) {
        if (found < 2) pieces[found] = piece;
        ++found;
      }
      if (found >= 2) {
        std::optional<int64_t> low = generic::try_parse::ToLong(TrimParentheses(pieces[0]));
        std::optional<int64_t> high = generic::try_parse::ToLong(TrimParentheses(pieces[1]));
        if (!low || !high) return false;
        amount = *low;
        limit = *high;
      } else {
        std::optional<int64_t> whole = generic::try_parse::ToLong(tokens[2]);
        if (!whole) return false;
        amount = *whole;
      }
    }
    result = LootFormat(false, *id, amount, limit);
    return true;
  }
  std::optional<int32_t> pack = generic::try_parse::ToInt(first);
  if (!pack) return false;
  if (*pack < 1) {
    // Returns before the times are read, so "0:abc" is skipped and does not void the list.
    skip = true;
    return true;
  }
  int64_t times = 1;
  if (count >= 2) {
    std::optional<int64_t> value = generic::try_parse::ToLong(tokens[1]);
    if (!value || *value > kMaxPackOpenings) return false;
    times = *value;
  }
  result = LootFormat(true, *pack, times, 0);
  return true;
}

// Folds the high half into the low one, so amounts that differ only above 32 bits can still hash
// apart.
int32_t HashOf(int64_t value) {
  const auto bits = static_cast<uint64_t>(value);
  return static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
}

}  // namespace

std::optional<std::vector<LootFormat>> LootFormat::ParseListFromString(std::string_view value) {
  if (cell_text::IsBlank(value)) return std::nullopt;
  std::vector<LootFormat> list;
  for (std::string_view entry : generic::Split(value, ",", true)) {
    if (cell_text::IsBlank(entry)) return std::nullopt;
    LootFormat format;
    bool skip = false;
    if (!ParseEntry(entry, format, skip)) return std::nullopt;
    if (!skip) list.push_back(format);
  }
  // A list whose entries were all skipped, such as "0", comes back empty but present, unlike
  // nullopt for bad text.
  return list;
}

// Mixes the same four fields that operator== compares, so equal formats hash alike. Unsigned
// arithmetic makes the multiplications wrap without undefined behaviour.
int32_t LootFormat::GetHashCode() const {
  uint32_t h = IsPack ? 1u : 0u;
  h = (h * 397u) ^ static_cast<uint32_t>(ID);
  h = (h * 397u) ^ static_cast<uint32_t>(HashOf(Count));
  h = (h * 397u) ^ static_cast<uint32_t>(HashOf(Limit));
  return static_cast<int32_t>(h);
}

std::string LootFormat::ToString() const {
  if (IsPack) return std::to_string(ID) + ":" + std::to_string(Count);
  std::string text = "L:" + std::to_string(ID) + ":" + std::to_string(Count);
  if (Limit > 0) text += "-" + std::to_string(Limit);
  return text;
}

}  // namespace orvik::config
