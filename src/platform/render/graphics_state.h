// The batch shader's variants that drawing needs, traced while the game runs and saved to a file, so
// that a later run can link them ahead of time instead of stalling on the first frame that needs one.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/system/outcome.h"

namespace orvik::platform {

class GraphicsStateCollection {
 public:
  // One variant: the textures a batch samples and whether it blurs.
  struct State {
    int slots = 1;
    bool blur = false;
    bool operator==(const State&) const = default;
  };

  GraphicsStateCollection() = default;
  GraphicsStateCollection(const GraphicsStateCollection&) = default;
  GraphicsStateCollection& operator=(const GraphicsStateCollection&) = default;
  // A collection that goes while it traces ends the trace.
  ~GraphicsStateCollection() { EndTrace(); }

  // The graphics device that drawing runs on, as recordings name it ("OpenGLES3").
  static const char* RunningDeviceType();

  const std::string& DeviceType() const { return _device; }
  const std::vector<State>& States() const { return _states; }
  void Add(State state);

  // Collects every variant that drawing uses until EndTrace; false when another trace runs.
  bool BeginTrace();
  void EndTrace();
  bool IsTracing() const;

  Status SaveToFile(const std::filesystem::path& path) const;
  static Outcome<GraphicsStateCollection> LoadFromFile(const std::filesystem::path& path);

  // Hands the states to the renderer, which links them before it next draws.
  void WarmUp() const;
  static bool WarmUpPending();
  // Called by the renderer: the variants waiting for warm-up, taken once; and each variant used.
  static std::vector<State> TakePendingWarmUp();
  static void RecordUse(State state);

 private:
  std::string _device = RunningDeviceType();
  std::vector<State> _states;
};

}  // namespace orvik::platform
