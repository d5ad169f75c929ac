#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvik::localization {

// The game's texts as the screens receive them by injection.
class ILocalization {
 public:
  virtual ~ILocalization() = default;
  // The text of a key in the player's language; empty when the key is empty or missing.
  virtual std::string Get(std::string_view key) const = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual std::string Language() const = 0;
  // The text with "{0}", "{1}"... filled from `arguments`.
  virtual std::string Format(std::string_view key, const std::vector<std::string>& arguments) const = 0;
  // The texts of `keys`, in their order, with `separator` between them.
  virtual std::string Join(const std::vector<std::string>& keys, std::string_view separator) const = 0;
};

}  // namespace orvik::localization
