#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "generic/json/json.h"

namespace orvik::model {

// One owned artifact: its config id, level and the currency that went into it.
struct ArtifactData {
  std::int32_t ID = 0;
  std::int32_t Level = 0;
  std::int64_t CurrencySpent = 0;

  static std::optional<ArtifactData> Parse(const generic::Json& data);
  // The objects of the list; anything else is skipped.
  static std::vector<ArtifactData> ParseList(const generic::Json& list);
  friend bool operator==(const ArtifactData&, const ArtifactData&) = default;
};

}  // namespace orvik::model
