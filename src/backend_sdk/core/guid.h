#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ostrel {

// A 128-bit identifier written as 32 lower-case hexadecimal digits in 8-4-4-4-12 groups.
class Guid {
 public:
  Guid() = default;
  explicit Guid(const std::array<std::uint8_t, 16>& bytes) : _bytes(bytes) {}

  // A fresh random (version 4) identifier.
  static Guid Random();
  // Makes the identifiers that follow come from a generator seeded with `seed`, for reproducible runs
  // (a new account's id, and what follows from it, alike on every run); none gives back the device's
  // entropy.
  static void SeedRandom(std::optional<std::uint64_t> seed);
  // Throws XelException when the text is not a GUID; braces and upper case are accepted.
  static Guid Parse(std::string_view text);
  static std::optional<Guid> TryParse(std::string_view text);

  bool IsEmpty() const { return _bytes == std::array<std::uint8_t, 16>{}; }
  std::string ToString() const;
  const std::array<std::uint8_t, 16>& Bytes() const { return _bytes; }

  friend bool operator==(const Guid&, const Guid&) = default;
  friend auto operator<=>(const Guid&, const Guid&) = default;

 private:
  std::array<std::uint8_t, 16> _bytes{};
};

}  // namespace ostrel
