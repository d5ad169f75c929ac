#include "model/loot/gold_profile.h"

namespace orvik::model {

using generic::Quad;

const Quad& GoldProfile::MaxGoldThreshold() {
  static const Quad threshold = Quad::Parse("1E+10000");
  return threshold;
}

Quad GoldProfile::Count(std::int32_t lootId) const {
  return _goldId >= 0 && lootId == _goldId ? _gold : Quad::Zero;
}

void GoldProfile::Set(std::int32_t lootId, Quad count) {
  if (_goldId < 0 || lootId != _goldId || Quad::IsNaN(count)) return;
  Quad clamped = Quad::Min(Quad::Max(count, Quad::Zero), MaxGoldThreshold());
  if (clamped == _gold) return;
  _gold = clamped;
  _changed = true;
}

void GoldProfile::Restore(Quad gold, std::int32_t goldId) {
  _goldId = goldId;
  _gold = Quad::IsNaN(gold) ? Quad::Zero : gold;
  _changed = true;
}

bool GoldProfile::CheckChanges() {
  bool changed = _changed;
  _changed = false;
  return changed;
}

}  // namespace orvik::model
