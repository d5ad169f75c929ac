/*
 * Reads and writes a table of texts stored as a 16-bit count followed by keys and values,
 * raw-deflated and then scrambled when a key is given. ParseLanguageFile undoes these steps in
 * reverse order and reports damage in its result; MakeLanguageFile writes the same layout.
 */
#include "localization/language_file.h"

#include <sstream>

#include "engine/binary/binary_utils.h"
#include "generic/text/scrambler.h"
#include "generic/text/utf8.h"
#include "platform/storage/gzip.h"
#include "platform/storage/raw_deflate.h"

namespace orvik::localization {
namespace {

// 64 MiB, the limit handed to the inflater so that a small file cannot unpack without bound.
constexpr std::size_t kMaxInflated = 64u << 20;

// A count or length cut short is damage too: reading it as 0 would pass a truncated file as a
// shorter, valid one.
std::string ReadTextExact(std::istream& stream) {
  std::optional<std::uint16_t> length = engine::binary_utils::ReadShortIntExact(stream);
  if (!length) throw engine::EndOfStreamError("Could not read the expected number of bytes.");
  if (*length == 0) return {};
  // The length counts bytes, not characters, so the text is read whole before its UTF-8 is
  // repaired.
  std::string bytes(*length, '\0');
  stream.read(bytes.data(), *length);
  if (stream.gcount() != *length)
    throw engine::EndOfStreamError("Could not read the expected number of bytes.");
  return generic::utf8::Repaired(bytes);
}

}  // namespace

// Turns a backslash followed by "n" into one line feed. A backslash before another character, or
// at the very end, stays as it is.
std::string UnescapeLineFeeds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out.push_back('\n');
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

LanguageFileResult ParseLanguageFile(platform::Bytes bytes, std::span<const std::uint8_t> key) {
  LanguageFileResult result;
  // Decryption works in place on the by-value copy, and must come first because the deflated data
  // is what was scrambled.
  if (!key.empty()) generic::scrambler::DecryptBytes(bytes, key);
  platform::Outcome<platform::Bytes> inflated = platform::InflateRaw(bytes, kMaxInflated);
  if (!inflated) {
    result.error = inflated.ErrorText();
    return result;
  }
  std::istringstream stream(std::string(platform::AsText(*inflated)));
  TextTable table;
  try {
    std::optional<std::uint16_t> count = engine::binary_utils::ReadShortIntExact(stream);
    if (!count) throw engine::EndOfStreamError("Could not read the expected number of bytes.");
    for (std::uint16_t i = 0; i < *count; ++i) {
      std::string entryKey = ReadTextExact(stream);
      // An empty key has no value after it; reading one would take the next entry's key and shift
      // the rest.
      if (!entryKey.empty()) {
        std::string value = UnescapeLineFeeds(ReadTextExact(stream));
        // A repeated key keeps its last value. The count below still rises, so keys "a", "" and
        // "a" give 3 entries read and a table of one.
        table.insert_or_assign(std::move(entryKey), std::move(value));
      }
      ++result.entriesRead;
    }
  } catch (const std::exception& error) {
    result.error = error.what();
    return result;
  }
  // The table is handed over only after the last entry, so a failed read returns no partial table,
  // though entriesRead tells how far it came.
  result.table = std::move(table);
  return result;
}

platform::Bytes MakeLanguageFile(const std::vector<std::pair<std::string, std::string>>& entries,
                                 std::span<const std::uint8_t> key) {
  std::ostringstream stream;
  engine::binary_utils::WriteShortInt(stream, static_cast<std::uint16_t>(entries.size()));
  for (const auto& [entryKey, value] : entries) {
    engine::binary_utils::WriteText(stream, entryKey);
    // Mirrors the reader, which expects no value after an empty key.
    if (entryKey.empty()) continue;
    std::string escaped;
    for (char c : value) escaped += c == '\n' ? std::string("\\n") : std::string(1, c);
    engine::binary_utils::WriteText(stream, escaped);
  }
  platform::Bytes bytes = platform::DeflateRaw(platform::AsBytes(stream.str()));
  if (!key.empty()) generic::scrambler::EncryptBytes(bytes, key);
  return bytes;
}

}  // namespace orvik::localization
