/*
 * Packs a kind, a group and an index into GUID-shaped text, and reads them back without a table.
 * WorldId derives the tag and the check from the seed with KeyOf; ReadWorldId takes the three
 * fields out of the text, builds the id again and accepts it only when both texts are equal.
 */
#include "local_server/world/world_ids.h"

#include <cstdio>

#include "local_server/world/world_random.h"

namespace orvik::local_server::world {

namespace {

// The two salts keep the tag and the check apart as separate draws from one seed. Changing either
// one changes the ids, and those written before would no longer be read.
constexpr std::uint64_t kTagSalt = 0x776f726c64746167ull;    // "worldtag"
constexpr std::uint64_t kCheckSalt = 0x776f726c64636b73ull;  // "worldcks"

std::uint32_t Tag(std::uint64_t seed) { return static_cast<std::uint32_t>(KeyOf(seed, {kTagSalt}) >> 32); }

std::uint64_t Check(std::uint64_t seed, WorldIdParts parts) {
  return KeyOf(seed, {kCheckSalt, static_cast<std::uint64_t>(parts.kind), parts.group, parts.index});
}

}  // namespace

std::string WorldId(std::uint64_t seed, WorldIdParts parts) {
  // Bits 60 and 61 go into the variant digit, 48 to 59 into the next three digits and 0 to 47 into
  // the last group; bits 62 and 63 are dropped. If bits 60 and 61 hold 2, the digit is 8 | 2,
  // written "a".
  std::uint64_t check = Check(seed, parts);
  // The variant's two high bits are 10; the check fills the other 62 bits of the last two groups.
  unsigned variant = 8u | static_cast<unsigned>((check >> 60) & 3u);
  // The text takes 36 characters and the closing null, so 40 is enough.
  char text[40];
  std::snprintf(text, sizeof text, "%08x-%04x-8%01x%02x-%01x%03x-%012llx", Tag(seed), parts.group,
                static_cast<unsigned>(parts.kind) & 0xfu, parts.index, variant,
                static_cast<unsigned>((check >> 48) & 0xfffu),
                static_cast<unsigned long long>(check & 0xffffffffffffull));
  return text;
}

// Position 14 is the first digit of the third group. The length is tested first, so the index is
// in range.
bool IsWorldVersion(std::string_view guid) { return guid.size() == 36 && guid[14] == '8'; }

std::optional<WorldIdParts> ReadWorldId(std::uint64_t seed, std::string_view id) {
  if (!IsWorldVersion(id)) return std::nullopt;
  auto hex = [&](std::size_t from, std::size_t count) -> std::optional<std::uint32_t> {
    std::uint32_t value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      char c = id[i];
      // Capitals are refused, as WorldId writes lower case.
      int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (digit < 0) return std::nullopt;
      value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
  };
  auto group = hex(9, 4);
  auto kind = hex(15, 1);
  auto index = hex(16, 2);
  // The range matches the enumerators of WorldIdKind, so the cast below gives a named kind.
  if (!group || !kind || !index || *kind < 1 || *kind > 6) return std::nullopt;
  WorldIdParts parts{static_cast<WorldIdKind>(*kind), static_cast<std::uint16_t>(*group),
                     static_cast<std::uint8_t>(*index)};
  // The whole text is compared, so a changed digit anywhere, or another world's id, names nothing.
  if (WorldId(seed, parts) != id) return std::nullopt;
  return parts;
}

}  // namespace orvik::local_server::world
