#include "local_server/server/name_folding.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace orvik::local_server {

namespace {

bool ShowsNothingAtAnEnd(UChar32 c) {
  return u_isUWhiteSpace(c) || u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

}  // namespace

std::string TrimmedName(std::string_view name) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(name.data());
  const auto length = static_cast<std::int32_t>(name.size());
  std::int32_t begin = 0;
  while (begin < length) {
    std::int32_t next = begin;
    UChar32 c = 0;
    U8_NEXT(bytes, next, length, c);
    if (c < 0 || !ShowsNothingAtAnEnd(c)) break;
    begin = next;
  }
  std::int32_t end = length;
  while (end > begin) {
    std::int32_t previous = end;
    UChar32 c = 0;
    U8_PREV(bytes, begin, previous, c);
    if (c < 0 || !ShowsNothingAtAnEnd(c)) break;
    end = previous;
  }
  return std::string(name.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
}

std::string FoldedName(std::string_view name) {
  const std::string trimmed = TrimmedName(name);
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* fold = icu::Normalizer2::getNFKCCasefoldInstance(status);
  const icu::UnicodeString text = icu::UnicodeString::fromUTF8(
      icu::StringPiece(trimmed.data(), static_cast<std::int32_t>(trimmed.size())));
  icu::UnicodeString folded;
  if (U_SUCCESS(status)) folded = fold->normalize(text, status);
  // Without ICU's data nothing could be folded: the name is compared as it stands, case and all.
  if (U_FAILURE(status)) return trimmed;
  std::string out;
  folded.toUTF8String(out);
  // Folding makes the compatibility spaces (no-break, ideographic) plain ones: none stands at an end.
  return TrimmedName(out);
}

}  // namespace orvik::local_server
