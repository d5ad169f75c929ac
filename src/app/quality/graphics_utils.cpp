/*
 * Derives the file name of a graphics-state recording from the running graphics API, so that each
 * API looks for its own recording.
 */
#include "app/quality/graphics_utils.h"

#include <cctype>

#include "engine/device/quality_selector.h"
#include "platform/render/graphics_state.h"

namespace orvik::app {

std::string GraphicsUtils::GetGrapicsApi() {
  std::string name = platform::GraphicsStateCollection::RunningDeviceType();
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

std::string GraphicsUtils::GraphicsStatePath() { return GetGrapicsApi() + ".graphicsstate"; }

engine::RenderPipelineSettings* GraphicsUtils::CurrentPipeline() {
  return engine::QualitySettingsSelector::GetUniversalRender();
}

bool GraphicsUtils::LoadGraphicsState(const std::string& t) {
  // The prefix is joined without a separator: "states/" on "opengles3" gives
  // "states/opengles3.graphicsstate", so a folder must bring its own slash.
  auto collection = platform::GraphicsStateCollection::LoadFromFile(t + GraphicsStatePath());
  if (!collection) return false;
  collection->WarmUp();
  return true;
}

}  // namespace orvik::app
