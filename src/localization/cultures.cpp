/*
 * Checks culture names and converts them to and from English names with ICU. LocaleId is the gate:
 * it turns a whole language tag into an ICU locale id, IsKnown then tests its language and region,
 * and EnglishName and Specific go on only after that. ByEnglishName works the other way, by
 * searching ICU's list of locales.
 */
#include "localization/cultures.h"

#include <cstring>
#include <string>

#include <unicode/uloc.h>
#include <unicode/ustring.h>

#include "engine/text/invariant_case.h"

namespace orvik::localization::cultures {
namespace {

// The locale id of a culture name when the whole name parses; none otherwise.
std::optional<std::string> LocaleId(std::string_view name) {
  if (name.empty() || name.size() > 60) return std::nullopt;
  // ICU needs null-terminated text, which a string_view does not promise.
  std::string tag(name);
  char id[ULOC_FULLNAME_CAPACITY] = {};
  int32_t parsed = 0;
  UErrorCode status = U_ZERO_ERROR;
  uloc_forLanguageTag(tag.c_str(), id, sizeof id, &parsed, &status);
  // ICU can succeed on just the valid start of a tag, so the parsed length must cover the whole
  // name. An empty id, as "und" gives, names no language.
  if (U_FAILURE(status) || parsed != static_cast<int32_t>(tag.size()) || id[0] == '\0') return std::nullopt;
  return std::string(id);
}

std::string Utf8(const UChar* text, int32_t length) {
  char out[256] = {};
  int32_t written = 0;
  UErrorCode status = U_ZERO_ERROR;
  // Text that needs more than 255 bytes makes ICU report an overflow, and the result is then
  // empty, not cut.
  u_strToUTF8(out, sizeof out - 1, &written, text, length, &status);
  return U_FAILURE(status) ? std::string() : std::string(out, static_cast<std::size_t>(written));
}

std::string DisplayName(const char* id) {
  UChar name[128] = {};
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = uloc_getDisplayName(id, "en", name, 127, &status);
  return U_FAILURE(status) ? std::string() : Utf8(name, length);
}

// Empty stands both for a failed call and for a part the locale does not have.
std::string Part(int32_t (*get)(const char*, char*, int32_t, UErrorCode*), const char* id) {
  char out[ULOC_FULLNAME_CAPACITY] = {};
  UErrorCode status = U_ZERO_ERROR;
  get(id, out, sizeof out, &status);
  return U_FAILURE(status) ? std::string() : std::string(out);
}

}  // namespace

bool IsKnown(std::string_view name) {
  std::optional<std::string> id = LocaleId(name);
  if (!id) return false;
  if (std::strlen(uloc_getISO3Language(id->c_str())) == 0) return false;
  std::string country = Part(uloc_getCountry, id->c_str());
  // A region may be absent, have an ISO three-letter code, or be a three-digit area number, as in
  // "es-419".
  return country.empty() || std::strlen(uloc_getISO3Country(id->c_str())) > 0 ||
         (country.size() == 3 && country.find_first_not_of("0123456789") == std::string::npos);
}

std::string EnglishName(std::string_view name) {
  if (!IsKnown(name)) return {};
  return DisplayName(LocaleId(name)->c_str());
}

std::optional<std::string> Specific(std::string_view name) {
  if (!IsKnown(name)) return std::nullopt;
  std::string id = *LocaleId(name);
  std::string language = Part(uloc_getLanguage, id.c_str());
  std::string region = Part(uloc_getCountry, id.c_str());
  if (region.empty()) {
    char likely[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    // Fills in the most likely script and region: "ru" becomes ru_Cyrl_RU, which gives "ru-RU". A
    // script in the name steers the region but is not kept: "zh-Hant" gives "zh-TW".
    uloc_addLikelySubtags(id.c_str(), likely, sizeof likely, &status);
    if (U_FAILURE(status)) return std::nullopt;
    region = Part(uloc_getCountry, likely);
    if (region.empty()) return std::nullopt;
    return language + "-" + region;
  }
  return std::string(name);
}

std::optional<std::string> ByEnglishName(std::string_view englishName) {
  std::string wanted = engine::ToLowerInvariant(engine::TrimText(englishName));
  // DisplayName is empty on failure, so an empty wanted name could match a locale that has none.
  if (wanted.empty()) return std::nullopt;
  for (int32_t i = 0, count = uloc_countAvailable(); i < count; ++i) {
    const char* id = uloc_getAvailable(i);
    if (engine::ToLowerInvariant(DisplayName(id)) != wanted) continue;
    char tag[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    // ICU ids use underscores, as in "de_DE", while callers expect a tag such as "de-DE".
    uloc_toLanguageTag(id, tag, sizeof tag, false, &status);
    if (U_FAILURE(status) || tag[0] == '\0') return std::nullopt;
    return std::string(tag);
  }
  return std::nullopt;
}

}  // namespace orvik::localization::cultures
