/*
 * Turns a reply, or one object inside it, into small plain records, falling back to defaults where
 * the object or a key is missing.
 */
#include "model/session/session_records.h"

#include "model/json/dict_reads.h"
#include "model/session/session_enums.h"

namespace orvik::model {

using generic::Json;

ProfileData ProfileData::Parse(const Json& dict) {
  const Json* profile = dict::GetObject(dict, "profile");
  return ProfileData{dict::GetUniversalTime(profile ? *profile : dict, "last_ascension_at")};
}

GoldData GoldData::Parse(const Json* dict) {
  GoldData gold;
  if (dict == nullptr || !dict->IsObject()) return gold;
  // Both {"user_gold": {"value": 5}} and {"value": 5} give Gold 5; the two places are not mixed,
  // so "offline" comes from the same object.
  const Json* source = dict::GetObject(*dict, "user_gold");
  if (source == nullptr) source = dict;
  gold.Gold = dict::GetQuad(*source, "value");
  gold.Offline = dict::GetQuad(*source, "offline");
  return gold;
}

Modifiers Modifiers::Parse(const Json* dict) {
  Modifiers modifiers;
  if (dict == nullptr || !dict->IsObject()) return modifiers;
  // These fallbacks match the struct's initial values, so a missing key and a missing object give
  // the same 1, 0 and 1.
  modifiers.Adps = dict::GetDouble(*dict, "adps", 1);
  modifiers.Aclc = dict::GetDouble(*dict, "aclc", 0);
  modifiers.Antb = dict::GetDouble(*dict, "antb", 1);
  return modifiers;
}

}  // namespace orvik::model

namespace orvik::model {

PaymentType GetPaymentType(const generic::Json& reply) {
  return static_cast<PaymentType>(dict::GetInt(reply, "pm", 0));
}

}  // namespace orvik::model
