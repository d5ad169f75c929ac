/*
 * Traces graphics states between a start click and a stop click, then writes them to one file in
 * the data folder. The _collecting flag ties the clicks to the per-frame blink, so repeated clicks
 * do nothing. Separately, a runner takes listed recordings and warms up one that fits the running
 * device.
 */
#include "app/shell/graphics_state_recorder.h"

#include "app/quality/graphics_utils.h"
#include "platform/canvas/graphic.h"
#include "platform/render/graphics_state.h"
#include "platform/storage/folders.h"
#include "platform/system/log.h"
#include "platform/templates/fields.h"

namespace orvik::app {

PSOCanvas::PSOCanvas() = default;

// Defined here, where GraphicsStateCollection is complete; the header only forward-declares it,
// and unique_ptr needs the full type to delete it.
PSOCanvas::~PSOCanvas() = default;

std::string PSOCanvas::RecordingPath() {
  return (platform::Folders::Current().data / ("current." + GraphicsUtils::GraphicsStatePath())).string();
}

void PSOCanvas::Describe(platform::Fields<PSOCanvas>& f) {
  f.Optional("_recording", &PSOCanvas::_recording)
      .Method("OnStartClick", &PSOCanvas::OnStartClick)
      .Method("OnStopClick", &PSOCanvas::OnStopClick);
}

void PSOCanvas::Update(const platform::FrameTime&) {
  if (!_collecting) return;
  _blink = !_blink;
  if (platform::Graphic* indicator = _recording.Get())
    indicator->SetColor(_blink ? platform::Color{1, 0, 0, 1} : platform::Color{0, 1, 0, 1});
}

void PSOCanvas::OnStartClick() {
  if (_collecting) return;
  _collection = std::make_unique<platform::GraphicsStateCollection>();
  if (!_collection->BeginTrace()) {
    platform::EngineLog::Warning("[PSOCanvas] Another graphics-state trace is running");
    // Dropped so that OnDestroy does not end a trace this canvas never began.
    _collection.reset();
    return;
  }
  _collecting = true;
}

void PSOCanvas::OnStopClick() {
  if (!_collecting) return;
  // Fully transparent, and it stays so because Update returns early once _collecting is false.
  if (platform::Graphic* indicator = _recording.Get()) indicator->SetColor({0, 0, 0, 0});
  _collection->EndTrace();
  // A failed save is only logged; _collecting still clears, so another recording can start.
  if (auto saved = _collection->SaveToFile(RecordingPath()); !saved)
    platform::EngineLog::Error("[PSOCanvas] " + saved.ErrorText());
  _collecting = false;
}

void PSOCanvas::OnDestroy() {
  // A trace cut short here is ended but not saved.
  if (_collection) _collection->EndTrace();
}

void PSORunner::Describe(platform::Fields<PSORunner>& f) { f.Optional("states", &PSORunner::_states); }

bool PSORunner::RunState() {
  // With an unreadable first path, a second from another device and a matching third, the third is
  // warmed up; an empty list returns false.
  for (const std::string& path : _states) {
    auto collection = platform::GraphicsStateCollection::LoadFromFile(path);
    if (!collection) {
      platform::EngineLog::Warning("[PSORunner] " + collection.ErrorText());
      continue;
    }
    if (collection->DeviceType() != platform::GraphicsStateCollection::RunningDeviceType()) continue;
    // The renderer links the states before it next draws, so the frame that needs them does not wait.
    collection->WarmUp();
    return true;
  }
  return false;
}

}  // namespace orvik::app
