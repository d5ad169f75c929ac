/*
 * Finds columns by name and decides whether a file header fits the declared columns. Both
 * TakeIndex overloads go through one template search, which differs only in how a name is taken
 * from an element and how long its cache lives. Validate builds on that search: it rejects empty
 * or blank input first, then looks up each declared name in the file header.
 */
#include "config/tables/header_check.h"

#include <unordered_map>

#include "config/tables/cell_text.h"

namespace orvik::config::ConfigValidationExtensions {
namespace {

// Folds ASCII letters only; other bytes must match exactly, so accented letters that differ in
// case count as different.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string_view NameOf(const std::string& name) { return name; }
std::string_view NameOf(const ColumnRule& column) { return column.name; }

// A one-entry cache: the array last asked, by address and length, and its answers by name.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};

struct IndexCache {
  const void* array = nullptr;
  size_t size = 0;
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> found;
};

template <class T>
int Take(std::span<const T> header, std::string_view head, IndexCache& cache) {
  if (header.empty() || cell_text::IsBlank(head)) return -1;
  // The length is compared as well as the address, which keeps every remembered index within the
  // current array.
  if (cache.array != header.data() || cache.size != header.size()) {
    cache.array = header.data();
    cache.size = header.size();
    cache.found.clear();
  } else if (auto hit = cache.found.find(head); hit != cache.found.end()) {
    // Another array may have come to the same address: an answer counts only while it still holds.
    if (EqualsIgnoreCase(NameOf(header[static_cast<size_t>(hit->second)]), head)) return hit->second;
    cache.found.clear();
  }
  for (size_t i = 0; i < header.size(); ++i) {
    if (EqualsIgnoreCase(NameOf(header[i]), head)) {
      // The key is the spelling asked for, so "ID" and "id" get separate entries. A name that is
      // not found is not remembered and is searched for again each time.
      cache.found.emplace(std::string(head), static_cast<int>(i));
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace

int TakeIndex(std::span<const std::string> header, std::string_view head) {
  // A file header is searched once per table; only the declared lists, asked for every cell, are
  // worth remembering.
  IndexCache cache;
  return Take(header, head, cache);
}

int TakeIndex(std::span<const ColumnRule> header, std::string_view head) {
  // Each thread has its own cache, so lookups need no lock. Alternating between two declared lists
  // clears it at every switch.
  thread_local IndexCache cache;
  return Take(header, head, cache);
}

bool Validate(std::span<const std::string> header, std::span<const ColumnRule> headerToValidate,
              std::optional<bool> validateCapacityOverride, bool anyLength, bool anyOrder) {
  if (header.empty() || headerToValidate.empty()) return false;
  for (const std::string& name : header) {
    if (cell_text::IsBlank(name)) return false;
  }
  for (const ColumnRule& column : headerToValidate) {
    if (cell_text::IsBlank(column.name)) return false;
  }
  if (validateCapacityOverride.value_or(ValidateHeaderCapacity) && header.size() != headerToValidate.size()) {
    return false;
  }
  if (!anyLength && header.size() < headerToValidate.size()) return false;
  for (size_t i = 0; i < headerToValidate.size(); ++i) {
    const int found = TakeIndex(header, headerToValidate[i].name);
    if (found < 0) {
      if (!anyLength) return false;
      continue;
    }
    // For declared id, name and a file header id, extra, name, the second name is found at 2
    // instead of 1 and fails, so extra columns may only follow the declared ones.
    if (!anyOrder && ValidateHeaderOrder && static_cast<size_t>(found) != i) return false;
  }
  return true;
}

}  // namespace orvik::config::ConfigValidationExtensions
