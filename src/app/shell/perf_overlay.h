// The on-screen performance monitor and what shows and hides it: frame rate and frame times as a
// graph, memory and audio, and a text block naming the quality level, the build and a free text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::engine {
struct QualityLevelData;
}

namespace orvik::platform {
class CanvasImage;
class Label;
class Node;
class RectTransform;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::app {

// The monitor: frames a second and the last frames' times, resident memory, and the audio volume
// when its audio module is on.
class PerfOverlay final : public platform::Component {
 public:
  generic::Ref<platform::Label> _stats;
  generic::Ref<platform::Label> _data;
  generic::Ref<platform::Node> _graph;  // bars for the last frames, tallest at 50 ms
  bool _audio = true;
  float _refreshSeconds = 0.5F;

  void SetDataText(std::string text);
  const std::string& DataText() const { return _dataText; }
  bool AudioEnabled() const { return _audio; }
  // Whether the launcher's audio listener was handed over.
  void SetAudioListener(bool present) { _listener = present; }
  bool HasAudioListener() const { return _listener; }

  void Awake() override;
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<PerfOverlay>& f);

 private:
  static constexpr std::size_t kBars = 48;
  void Refresh();

  std::string _dataText;
  std::array<float, kBars> _frames{};
  std::size_t _next = 0;
  float _sinceRefresh = 0;
  int _framesSinceRefresh = 0;
  bool _listener = false;
  std::vector<generic::Ref<platform::RectTransform>> _bars;
};

// Shows and hides the monitor from the developer panel and the settings screen.
class PerfOverlayLauncher final : public platform::Component {
 public:
  static PerfOverlayLauncher* Instance() { return _instance.Get(); }
  static PerfOverlay* PerfOverlayInstance() { return _overlay.Get(); }
  static int LaunchCounter() { return _launchCounter; }
  static bool PerfOverlayVisible() { return _overlay.Get() != nullptr; }
  // Shows (true) or hides (false) the monitor; true when it acted.
  static bool TogglePerfOverlay(bool show);
  static void OnQualitySettingsUpdated(const engine::QualityLevelData& level);
  // Forgets the run's launcher, overlay and count, for tests.
  static void Reset();

  std::string Text;
  std::string _quality;
  platform::TemplateRef _perfOverlay;
  bool _listener = false;  // an audio listener set in the scene

  void OnSetQuality(const engine::QualityLevelData* level);
  void SetText(std::string t);
  // The overlay's text block; nothing without an overlay.
  void UpdText();

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<PerfOverlayLauncher>& f);

 private:
  generic::Steps UpdateRoutine();

  static inline generic::Ref<PerfOverlayLauncher> _instance;
  static inline generic::Ref<PerfOverlay> _overlay;
  static inline int _launchCounter = 0;
  static inline bool _subscribed = false;
};

}  // namespace orvik::app
