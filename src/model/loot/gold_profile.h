#pragma once

#include <cstdint>

#include "generic/numbers/quad.h"

namespace orvik::model {

// The player's single gold amount.
class GoldProfile {
 public:
  static const generic::Quad& MaxGoldThreshold();

  std::int32_t GoldId() const { return _goldId; }
  const generic::Quad& Gold() const { return _gold; }
  // Gold of another id, or before the gold id is known, is zero.
  generic::Quad Count(std::int32_t lootId) const;
  // Clamped to zero .. MaxGoldThreshold; a not-a-number amount is refused.
  void Set(std::int32_t lootId, generic::Quad count);
  // As the server says, except that a not-a-number amount restores as zero.
  void Restore(generic::Quad gold, std::int32_t goldId);
  // True once after each change.
  bool CheckChanges();

 private:
  std::int32_t _goldId = -1;
  generic::Quad _gold;
  bool _changed = false;
};

}  // namespace orvik::model
