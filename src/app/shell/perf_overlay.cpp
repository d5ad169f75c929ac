/*
 * Draws recent frame times as bars, prints frame rate, memory and audio beside them, and creates
 * or destroys that display on request. Each frame's time goes into a fixed ring, and once enough
 * time has gathered the labels and bars are rebuilt from it. The launcher keeps its instance, the
 * shown overlay and the subscription flag in static state, so the toggle needs no object, though
 * showing does need a live launcher with a template. Quality updates arrive through a static
 * handler that looks up the current launcher, which then rewrites the overlay's text block.
 */
#include "app/shell/perf_overlay.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>

#include <fmt/core.h>

#include "engine/device/quality_selector.h"
#include "engine/settings/build_settings.h"
#include "generic/enums/enums.h"
#include "generic/routines/instructions.h"
#include "platform/audio/audio_source.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/templates/fields.h"

namespace orvik::app {

namespace {

// Resident memory in megabytes, from the kernel's view of this process; 0 when it can't be read.
double ResidentMegabytes() {
  // The first two fields of statm are the total and the resident size, both in pages; the first is
  // read only to get past it. Pages are counted as 4096 bytes, so 25600 resident pages give 100
  // MB. A file that won't open fails the same read and gives 0.
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

// Empty text counts as blank, because all_of is true on an empty range. The unsigned char
// parameter matters: isspace is undefined for negative values, which a plain char can hold.
bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

// The monitor.

void PerfOverlay::Describe(platform::Fields<PerfOverlay>& f) {
  f.Required("_stats", &PerfOverlay::_stats)
      .Optional("_data", &PerfOverlay::_data)
      .Optional("_graph", &PerfOverlay::_graph)
      .Optional("audio", &PerfOverlay::_audio)
      .Optional("refreshSeconds", &PerfOverlay::_refreshSeconds);
}

// Lays the bars out by anchors, so they follow the graph's width: bar 12 of 48 starts at 0.25 and
// is 1/48 wide. The pivot at the bottom lets Refresh change the height alone and have the bar grow
// upwards. Without a graph _bars stays empty and the monitor shows text only.
void PerfOverlay::Awake() {
  platform::Node* graph = _graph.Get();
  if (graph == nullptr) return;
  for (std::size_t i = 0; i < kBars; ++i) {
    platform::Node& bar = graph->AddChild("Bar");
    auto& rect = platform::RectTransform::Of(bar);
    const float left = static_cast<float>(i) / kBars;
    rect.SetAnchors({left, 0}, {left + 1.0F / kBars, 0});
    rect.SetPivot({0.5F, 0});
    rect.SetOffsets({1, 3}, {-1, 3});
    auto& image = bar.AddComponent<platform::CanvasImage>();
    image.SetSpriteName("white");
    image.SetRaycastTarget(false);
    _bars.emplace_back(&rect);
  }
}

void PerfOverlay::SetDataText(std::string text) {
  _dataText = std::move(text);
  if (platform::Label* data = _data.Get()) data->SetText(_dataText);
}

// Takes the unscaled delta, so slowing or stopping game time doesn't distort the figures. After
// the write _next points at the oldest entry, which Refresh relies on to order the bars.
void PerfOverlay::Update(const platform::FrameTime& time) {
  const auto seconds = static_cast<float>(time.unscaledDelta);
  _frames[_next] = seconds;
  _next = (_next + 1) % kBars;
  _sinceRefresh += seconds;
  ++_framesSinceRefresh;
  if (_sinceRefresh >= _refreshSeconds) Refresh();
}

// The figures are averages over the time since the last refresh, not the last frame's: 30 frames
// in 0.5 s give 60 FPS and 16.7 ms. Both counters go back to zero together at the end, since each
// average divides one by the other.
void PerfOverlay::Refresh() {
  const float fps = _sinceRefresh > 0 ? static_cast<float>(_framesSinceRefresh) / _sinceRefresh : 0;
  const float ms =
      _framesSinceRefresh > 0 ? _sinceRefresh * 1000 / static_cast<float>(_framesSinceRefresh) : 0;
  std::string text = fmt::format("<color=#e8c07a>{:.0f} FPS</color>  {:.1f} ms\nMemory {:.0f} MB", fps, ms,
                                 ResidentMegabytes());
  if (_audio) {
    text += platform::AudioListener::Paused()
                ? std::string("\nAudio paused")
                : fmt::format("\nAudio {:.0f}%", platform::AudioListener::Volume() * 100);
  }
  if (platform::Label* stats = _stats.Get()) stats->SetText(text);
  if (platform::Node* graph = _graph.Get()) {
    // The 6 units are the 3 under each bar, set by its offsets in Awake, and as many left free
    // above a full one.
    const float height = platform::RectTransform::Of(*graph).Size().y - 6;
    for (std::size_t i = 0; i < _bars.size(); ++i) {
      platform::RectTransform* bar = _bars[i].Get();
      if (bar == nullptr) continue;
      // Bar 0 shows the oldest frame and the last bar the newest: with _next at 5, bar 0 reads
      // slot 5 and bar 47 slot 4. A slot not yet written holds 0 and is drawn at the minimum
      // height of 0.02.
      const float frame = _frames[(_next + i) % kBars];
      // Up to 50 ms fills the graph; a frame within 60 a second is green, within 30 amber, else red.
      bar->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical,
                                     std::clamp(frame / 0.05F, 0.02F, 1.0F) * height);
      // The limits are about 18.2 and 35.7 ms, a little above the exact 16.7 and 33.3, so small
      // jitter at a steady 60 or 30 frames doesn't change the colour.
      if (auto* image = bar->OwnerNode().GetComponent<platform::CanvasImage>())
        image->SetColor(frame <= 1.0F / 55   ? platform::Color{0.45F, 0.8F, 0.4F, 0.9F}
                        : frame <= 1.0F / 28 ? platform::Color{0.91F, 0.75F, 0.48F, 0.9F}
                                             : platform::Color{0.85F, 0.3F, 0.25F, 0.9F});
    }
  }
  _sinceRefresh = 0;
  _framesSinceRefresh = 0;
}

// The launcher.

void PerfOverlayLauncher::Describe(platform::Fields<PerfOverlayLauncher>& f) {
  f.Optional("text", &PerfOverlayLauncher::Text)
      .Optional("_quality", &PerfOverlayLauncher::_quality)
      .Optional("_perfOverlay", &PerfOverlayLauncher::_perfOverlay)
      .Optional("_listener", &PerfOverlayLauncher::_listener);
}

// Works with or without a monitor on screen. The handler is taken off only if TogglePerfOverlay
// had put it on, which _subscribed records.
void PerfOverlayLauncher::Reset() {
  if (PerfOverlay* overlay = _overlay.Get()) overlay->OwnerNode().DestroyNow();
  _overlay = {};
  _instance = {};
  _launchCounter = 0;
  if (_subscribed)
    engine::QualitySettingsSelector::QualitySettingsUpdated().Please(
        false,
        generic::Handler<const engine::QualityLevelData&>(&PerfOverlayLauncher::OnQualitySettingsUpdated));
  _subscribed = false;
}

// The first launcher to wake stays the instance while it lives; a later one doesn't replace it.
// OnDestroy therefore clears the entry only when it is its own.
void PerfOverlayLauncher::Awake() {
  if (!_instance) _instance = generic::Ref<PerfOverlayLauncher>(this);
}

void PerfOverlayLauncher::OnDestroy() {
  if (_instance.Get() == this) _instance = {};
}

bool PerfOverlayLauncher::TogglePerfOverlay(bool show) {
  if (!show) {
    PerfOverlay* overlay = _overlay.Get();
    if (overlay == nullptr) return false;
    overlay->OwnerNode().Destroy();
    // Cleared here so that PerfOverlayVisible is false at once and a show right after this hide
    // isn't refused.
    _overlay = {};
    return true;
  }
  PerfOverlayLauncher* launcher = Instance();
  if (launcher == nullptr || !launcher->_perfOverlay || PerfOverlayVisible()) return false;
  platform::Node& node = launcher->_perfOverlay.Instantiate(nullptr);
  // The monitor stays over every scene that loads after it.
  node.OwnerWorld().KeepAcrossLoads(node);
  auto* overlay = node.GetComponent<PerfOverlay>();
  // The monitor may sit on the template's root or on a node below it; a template with neither is
  // destroyed again and the call reports false.
  if (overlay == nullptr) overlay = node.GetComponentInChildren<PerfOverlay>();
  if (overlay == nullptr) {
    node.Destroy();
    return false;
  }
  _overlay = generic::Ref<PerfOverlay>(overlay);
  launcher->StartRoutine(launcher->UpdateRoutine());
  // One subscription serves all later shows. It outlives a hide, so the launcher goes on recording
  // the quality level while UpdText finds no overlay and returns.
  if (!_subscribed) {
    engine::QualitySettingsSelector::QualitySettingsUpdated().Please(
        true,
        generic::Handler<const engine::QualityLevelData&>(&PerfOverlayLauncher::OnQualitySettingsUpdated));
    _subscribed = true;
  }
  ++_launchCounter;
  return true;
}

// The text is filled in one frame after the show. The overlay may have been hidden during that
// frame, so it is looked up again here instead of being passed in.
generic::Steps PerfOverlayLauncher::UpdateRoutine() {
  co_yield generic::NextFrame();
  UpdText();
  if (PerfOverlay* overlay = _overlay.Get(); overlay && overlay->AudioEnabled() && _listener)
    overlay->SetAudioListener(true);
}

void PerfOverlayLauncher::OnQualitySettingsUpdated(const engine::QualityLevelData& level) {
  if (PerfOverlayLauncher* launcher = Instance()) launcher->OnSetQuality(&level);
}

void PerfOverlayLauncher::OnSetQuality(const engine::QualityLevelData* level) {
  _quality = level != nullptr ? std::string(generic::EnumName(level->Level)) : "Unknown";
  UpdText();
}

void PerfOverlayLauncher::SetText(std::string t) {
  Text = std::move(t);
  UpdText();
}

// An empty _quality is filled from the selector's current level. "None" isn't blank, so once
// written it stays until OnSetQuality replaces it.
void PerfOverlayLauncher::UpdText() {
  PerfOverlay* overlay = _overlay.Get();
  if (overlay == nullptr) return;
  if (Blank(_quality)) {
    const engine::QualityLevelData* current = engine::QualitySettingsSelector::Current();
    _quality = current != nullptr ? std::string(generic::EnumName(current->Level)) : "None";
  }
  overlay->SetDataText("Quality: " + _quality + "\nBuild: " + engine::Settings::Branch() + "#" +
                       std::to_string(engine::Settings::Build()) + "\n" + Text + "\n");
}

}  // namespace orvik::app
