/*
 * Interns texts so that equal identifiers share one entry. The constructor trims and lower-cases
 * the text, looks that key up in a process-wide registry under its lock, and adds an entry when
 * there is none. Identifiers then hold a bare pointer into the registry, which the accessors read
 * without locking, since entries do not change once added.
 */
#include "generic/text/string_id.h"

#include <memory>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

namespace orvik::generic {

namespace {

struct Registry {
  std::mutex lock;
  // Entries are never removed, so the pointers that identifiers hold stay valid.
  std::unordered_map<std::string, std::unique_ptr<StringID::Entry>> entries;
  // Set once in the constructor, so it is read without the lock.
  const StringID::Entry* nullEntry = nullptr;

  Registry() {
    auto entry = std::make_unique<StringID::Entry>();
    nullEntry = entry.get();
    // Filed under the empty key, so blank texts, which normalise to "", share the entry that
    // Empty() returns.
    entries.emplace(std::string(), std::move(entry));
  }
};

Registry& TheRegistry() {
  // Built on first use, so identifiers can be made during static initialisation too.
  static Registry registry;
  return registry;
}

std::string Normalised(std::string_view text) {
  auto blank = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

}  // namespace

StringID::StringID(std::string_view text) {
  Registry& registry = TheRegistry();
  std::string key = Normalised(text);
  std::lock_guard guard(registry.lock);
  auto found = registry.entries.find(key);
  // The first spelling wins, untrimmed: after "gold ", making "GOLD" yields an identifier that
  // prints "gold ".
  if (found != registry.entries.end()) {
    _entry = found->second.get();
    return;
  }
  auto entry = std::make_unique<Entry>(Entry{std::string(text), key});
  // Taken before the move below empties `entry`; the Entry itself stays where it is on the heap.
  _entry = entry.get();
  registry.entries.emplace(std::move(key), std::move(entry));
}

StringID StringID::Empty() {
  StringID id;
  id._entry = TheRegistry().nullEntry;
  return id;
}

std::size_t StringID::RegistrySize() {
  Registry& registry = TheRegistry();
  std::lock_guard guard(registry.lock);
  return registry.entries.size();
}

const StringID::Entry& StringID::Checked() const {
  if (!_entry) throw std::logic_error("You try to use non created StringID! Something wrong in your code...");
  return *_entry;
}

const std::string& StringID::ToString() const { return Checked().origStr; }
const std::string& StringID::ToLowcaseString() const { return Checked().lowcaseStr; }
bool StringID::IsEmpty() const { return &Checked() == TheRegistry().nullEntry; }

// Orders by the lower-case bytes, so "apple" comes before "Banana". Zero means the same entry, as
// each key has just one. Throws if either side was made from nothing.
int StringID::CompareTo(const StringID& other) const {
  int order = Checked().lowcaseStr.compare(other.Checked().lowcaseStr);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace orvik::generic
