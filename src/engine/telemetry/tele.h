// Measures the frame rate the player gets in each named place of the game and reports a summary of
// each place, with the orientation and the quality preset, as analytics events.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "generic/collections/ordered_map.h"
#include "generic/events/enevt.h"
#include "generic/routines/steps.h"
#include "platform/scene/component.h"

namespace orvik::generic {
class IRoutineExecutor;
class Json;
}  // namespace orvik::generic

namespace orvik::platform {
class Preferences;
}

namespace orvik::engine {

struct QualityLevelData;

// The summary of one place, in frames a second.
struct TeleData {
  std::uint16_t Low = 0;
  std::uint16_t High = 0;
  std::uint16_t Median = 0;
  std::uint16_t Average = 0;

  // None below 100 samples: the 1st and 99th percentiles, the median and the truncated mean.
  static std::optional<TeleData> GetData(const std::deque<std::uint16_t>& samples);
};

// One report: every place with enough samples, the orientation and the preset.
struct TeleDataTotal {
  generic::OrderedMap<std::string, TeleData> Locations;  // in the order places were first measured
  std::string Orientation;
  std::string Quality;

  static std::optional<TeleDataTotal> Get();
  // The report's JSON text, lower-cased; none without a report.
  static std::optional<std::string> GetJson();
};

// Where reports go: whether the analytics are ready, and sending one event with its properties.
struct TeleAnalytics {
  std::function<bool()> IsInitialized;
  std::function<void(std::string_view eventName, const generic::Json& properties)> Send;
};

class Tele final : public platform::Component {
 public:
  static constexpr std::string_view EventTitle = "telemetry";
  static constexpr std::string_view SaveKey = "teledatas";
  static constexpr std::string_view OrientationKey = "orientation";
  static constexpr std::string_view QualityKey = "quality";
  static constexpr std::string_view LocationKey = "location";
  static constexpr std::int32_t SkipCount = 10;
  static constexpr std::size_t DataCapacity = 5000;

  // Names the place being measured; an empty name stops the measuring.
  static generic::Enevt<std::string>& OnSetLocation();
  static Tele* Instance();

  // What the telemetry sends through, runs its sending on and stores its pause report in; the
  // application gives them at start.
  static void Configure(TeleAnalytics analytics, generic::IRoutineExecutor* runner,
                        platform::Preferences* store, std::int32_t topRate);

  const std::string& Current() const { return _current; }
  const std::string& Quality() const { return _quality; }

  void OnSetTeleLocation(std::string location);
  // One frame of `seconds`.
  void Sample(double seconds);
  // The preset changed: the samples so far are reported under the old name, then forgotten.
  void OnQualitySettingsUpdated(std::string presetTitle);
  // Stores the report when the application goes to the background.
  void OnApplicationPause(bool paused);
  // Sends what the last session stored, under the current preset's name.
  void SendSaved(std::string currentPreset);
  void SendSaved();
  void Send(std::optional<std::string> report);
  void Clear();
  bool HasData(std::string_view location) const;

  static std::optional<TeleData> GetData(std::string_view location);
  static std::optional<generic::OrderedMap<std::string, TeleData>> GetAllDatas();

  void Awake() override;
  void Update(const platform::FrameTime& time) override;
  void OnDestroy() override;

 private:
  static generic::Steps SendRoutine(std::string report, TeleAnalytics analytics);
  void OnQualityLevel(const QualityLevelData& level);

  std::int32_t _topRate = 0;
  std::string _current;
  std::string _quality;
  std::int32_t _count = 0;
  generic::OrderedMap<std::string, std::deque<std::uint16_t>> _datas;
};

}  // namespace orvik::engine
