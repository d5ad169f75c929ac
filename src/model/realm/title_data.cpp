/*
 * Reads a title from its JSON object, starting from the default title so that a value of another
 * kind simply leaves the defaults in place.
 */
#include "model/realm/title_data.h"

#include "model/json/dict_reads.h"

namespace orvik::model {

using generic::DateTime;

TitleData TitleData::Parse(const generic::Json& dict) {
  TitleData title;
  if (!dict.IsObject()) return title;
  title.ID = dict::GetInt(dict, "config_id");
  title.ExpiresAt = dict::GetUniversalTime(dict, "expires_at", DateTime::MaxValue());
  title.UnlockedAt = dict::GetUniversalTime(dict, "unlocked_at", DateTime::MaxValue());
  return title;
}

}  // namespace orvik::model
