// Developer aids for graphics states: an on-screen recorder of the states the game draws with, saved
// for a later warm-up, and a scene component that warms up a recording when its scene starts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Graphic;
class GraphicsStateCollection;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::app {

class PSOCanvas final : public platform::Component {
 public:
  PSOCanvas();
  ~PSOCanvas() override;

  generic::Ref<platform::Graphic> _recording;  // the indicator, blinking while a trace runs

  // Where a recording is saved: the data folder, "current." and the graphics-state file name.
  static std::string RecordingPath();
  bool Collecting() const { return _collecting; }

  void OnStartClick();
  void OnStopClick();
  void Update(const platform::FrameTime& time) override;
  void OnDestroy() override;
  static void Describe(platform::Fields<PSOCanvas>& f);

 private:
  bool _collecting = false;
  std::unique_ptr<platform::GraphicsStateCollection> _collection;
  bool _blink = false;
};

class PSORunner final : public platform::Component {
 public:
  // Recordings by file path; the first one made on the running graphics device is warmed up.
  std::vector<std::string> _states;

  bool RunState();
  void Start() override { RunState(); }
  static void Describe(platform::Fields<PSORunner>& f);
};

}  // namespace orvik::app
