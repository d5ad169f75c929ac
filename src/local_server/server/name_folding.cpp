#include "local_server/server/name_folding.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

namespace orvik::local_server {

std::string FoldedName(std::string_view name) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* fold = icu::Normalizer2::getNFKCCasefoldInstance(status);
  const icu::UnicodeString text =
      icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<std::int32_t>(name.size())));
  icu::UnicodeString folded;
  if (U_SUCCESS(status)) folded = fold->normalize(text, status);
  // Without ICU's data nothing could be folded: the name is compared as it stands, case and all.
  if (U_FAILURE(status)) return std::string(name);
  std::string out;
  folded.toUTF8String(out);
  return out;
}

}  // namespace orvik::local_server
