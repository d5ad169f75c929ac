#include "model/formulas/battle_name_mask.h"

#include <array>

namespace orvik::model::name_mask {

namespace {

// Key byte i is 0xF5 plus (kSalt[i] + the digit's value times kStride[i]) modulo 11: the bytes 0xF5
// to 0xFF never occur in UTF-8, so a masked byte of valid text is never zero and the padding that
// the unmasking drops is never part of the text.
constexpr std::array<std::uint8_t, 8> kSalt{0x5A, 0xC3, 0x17, 0x8E, 0x61, 0xB4, 0x2D, 0xF9};
constexpr std::array<std::uint8_t, 8> kStride{0x0B, 0x1D, 0x25, 0x31, 0x43, 0x53, 0x65, 0x71};

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::vector<std::uint8_t> KeyOf(std::string_view battleGuid) {
  if (battleGuid.size() < kSalt.size()) return {};
  std::vector<std::uint8_t> key;
  key.reserve(kSalt.size());
  for (std::size_t i = 0; i < kSalt.size(); ++i) {
    const int value = HexValue(battleGuid[i]);
    if (value < 0) return {};
    key.push_back(static_cast<std::uint8_t>(0xF5 + (kSalt[i] + value * kStride[i]) % 11));
  }
  return key;
}

std::vector<std::uint64_t> Mask(std::string_view text, const std::vector<std::uint8_t>& key) {
  std::vector<std::uint64_t> numbers;
  if (text.empty() || key.empty()) return numbers;
  for (std::size_t start = 0; start < text.size(); start += 8) {
    std::uint64_t number = 0;
    for (std::size_t k = start; k < start + 8; ++k) {
      std::uint8_t byte = 0;
      if (k < text.size())
        byte = static_cast<std::uint8_t>(static_cast<std::uint8_t>(text[k]) ^ key[k % key.size()]);
      number = (number << 8) | byte;
    }
    numbers.push_back(number);
  }
  return numbers;
}

std::string Unmask(const std::vector<std::uint64_t>& numbers, const std::vector<std::uint8_t>& key) {
  if (numbers.empty() || key.size() != 8) return {};
  std::string bytes;
  bytes.reserve(numbers.size() * 8);
  for (std::uint64_t number : numbers)
    for (int shift = 56; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((number >> shift) & 0xFF));
  while (!bytes.empty() && bytes.back() == '\0') bytes.pop_back();
  for (std::size_t k = 0; k < bytes.size(); ++k)
    bytes[k] = static_cast<char>(static_cast<std::uint8_t>(bytes[k]) ^ key[k % 8]);
  return bytes;
}

}  // namespace orvik::model::name_mask
