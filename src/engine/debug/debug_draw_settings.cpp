/*
 * Exposes the shader name as an optional field, leaving material to code.
 */
#include "engine/debug/debug_draw_settings.h"

#include "platform/templates/fields.h"

namespace orvik::engine {

void DebugDrawSettings::Describe(platform::Fields<DebugDrawSettings>& f) {
  f.Optional("shader", &DebugDrawSettings::shader);
}

}  // namespace orvik::engine
