#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace orvik::generic {

// An interned, case-insensitive text identifier: "Gold", "gold " and "GOLD" are one identifier, which
// prints as the text it was first made from. Comparing two identifiers compares one pointer.
class StringID {
 public:
  struct Entry {
    std::string origStr;
    std::string lowcaseStr;
  };

  // An identifier made from nothing; every operation but comparison fails on it.
  StringID() = default;
  StringID(std::string_view text);
  StringID(const char* text) : StringID(std::string_view(text)) {}
  StringID(const std::string& text) : StringID(std::string_view(text)) {}

  static StringID Empty();
  static std::size_t RegistrySize();

  const std::string& ToString() const;
  const std::string& ToLowcaseString() const;
  operator const std::string&() const { return ToString(); }
  bool IsEmpty() const;
  bool IsNotEmpty() const { return !IsEmpty(); }
  int CompareTo(const StringID& other) const;

  friend bool operator==(const StringID& a, const StringID& b) { return a._entry == b._entry; }
  std::size_t Hash() const { return std::hash<const Entry*>{}(_entry); }

 private:
  const Entry& Checked() const;

  const Entry* _entry = nullptr;
};

}  // namespace orvik::generic

template <>
struct std::hash<orvik::generic::StringID> {
  std::size_t operator()(const orvik::generic::StringID& id) const { return id.Hash(); }
};
