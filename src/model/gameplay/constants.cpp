/*
 * Hands out shared amount caps by reference: three are parsed from text on their first call and
 * kept for the life of the program, the obstacle caps refer directly to Quad::MaxValue.
 */
#include "model/gameplay/constants.h"

namespace orvik::model::constants {

using generic::Quad;

const Quad& MaxGoldThreshold() {
  static const Quad threshold = Quad::Parse("1e+10000");
  return threshold;
}

const Quad& ClickDamageThreshold() {
  static const Quad threshold = Quad::Parse("1e+10000");
  return threshold;
}

const Quad& DPSThreshold() {
  static const Quad threshold = Quad::Parse("1e+10000");
  return threshold;
}

const Quad& ObstacleHPThreshold() { return Quad::MaxValue; }

const Quad& ObstacleGoldThreshold() { return Quad::MaxValue; }

}  // namespace orvik::model::constants
