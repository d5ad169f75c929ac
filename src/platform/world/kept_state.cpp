/*
 * Holds the quality level and vsync count as process-wide values, and ties a Light's fields to
 * their template names.
 */
#include "platform/world/kept_state.h"

#include <algorithm>

#include "platform/templates/fields.h"

namespace orvik::platform {

namespace {
int gLevel = 2;
int gVSync = 1;
}  // namespace

void Light::Describe(Fields<Light>& f) {
  f.Optional("type", &Light::type)
      .Optional("color", &Light::color)
      .Optional("intensity", &Light::intensity)
      .Optional("range", &Light::range)
      .Optional("spotAngle", &Light::spotAngle);
}

const std::vector<std::string>& QualitySettings::Names() {
  // A level is an index into this list, so the order matters.
  static const std::vector<std::string> names{"Low", "Medium", "High"};
  return names;
}

int QualitySettings::Level() { return gLevel; }

void QualitySettings::SetLevel(int level) {
  // With three names, 7 becomes 2 and -1 becomes 0.
  gLevel = std::clamp(level, 0, static_cast<int>(Names().size()) - 1);
}

int QualitySettings::VSyncCount() { return gVSync; }

// Negative counts become 0; there is no upper limit.
void QualitySettings::SetVSyncCount(int count) { gVSync = std::max(count, 0); }

}  // namespace orvik::platform
