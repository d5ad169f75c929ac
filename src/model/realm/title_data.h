#pragma once

#include <cstdint>

#include "generic/json/json.h"
#include "generic/time/date_time.h"

namespace orvik::model {

// A realm title as its holder carries it: which title, until when it is held, and when it may be
// handed out again.
struct TitleData {
  std::int32_t ID = 0;
  generic::DateTime ExpiresAt = generic::DateTime::MaxValue();
  generic::DateTime UnlockedAt = generic::DateTime::MaxValue();

  // "config_id", "expires_at" and "unlocked_at"; a time that is missing reads as the largest date, and
  // a value that is not an object as the default title (id 0).
  static TitleData Parse(const generic::Json& dict);
  friend bool operator==(const TitleData&, const TitleData&) = default;
};

}  // namespace orvik::model
