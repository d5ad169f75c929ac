#pragma once

#include "generic/json/json.h"
#include "generic/numbers/quad.h"
#include "generic/time/date_time.h"

namespace orvik::model {

// The profile dates the abilities need: when the player last ascended.
struct ProfileData {
  generic::DateTime LastAscensionAt;
  // Reads "profile" when the reply has it, else the reply itself.
  static ProfileData Parse(const generic::Json& dict);
};

// The session's gold and the gold earned while away.
struct GoldData {
  generic::Quad Gold;
  generic::Quad Offline;
  // From "user_gold" when present, else from the reply itself.
  static GoldData Parse(const generic::Json* dict);
};

// The server's ability multipliers.
struct Modifiers {
  double Adps = 1;
  double Aclc = 0;
  double Antb = 1;
  static Modifiers Parse(const generic::Json* dict);
};

}  // namespace orvik::model
