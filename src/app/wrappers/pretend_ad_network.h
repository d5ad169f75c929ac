// The advert network of the store edition, with no outside service: it starts, loads a rewarded
// advert and shows it for a few seconds, then ends it as the setting or a test chooses (watched to its
// reward, skipped, silent or failed to show), and reports a paid impression for each advert shown.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/container/dependent.h"
#include "generic/enums/enums.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/offers/ad_mediation.h"

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic

namespace orvik::app {

// How a shown advert ends: `Watched` pays out, `Skipped` ends before the reward, `Silent` never
// answers, `Failed` cannot be shown, and with `Unavailable` no advert ever loads.
ORVIK_ENUM(AdOutcome, std::int32_t, Watched = 0, Skipped = 1, Silent = 2, Failed = 3, Unavailable = 4)

class PretendAdNetwork final : public model::IAdMediation,
                               public framework::IDependent,
                               public generic::Tracked {
 public:
  // The setting that turns the pretend adverts on and chooses their outcome: "watched", "skipped",
  // "silent", "failed" or "unavailable".
  static constexpr const char* OutcomeVariable = "GLOOMDELVER_ADS";
  static constexpr float LoadSeconds = 0.5F;
  static constexpr float ShowSeconds = 3.0F;
  static constexpr double ImpressionRevenue = 0.012;
  static constexpr const char* NetworkName = "pretend";
  static constexpr const char* RewardedUnit = "gloomdelver-rewarded";

  // The outcome a setting's text names, none for any other text.
  static std::optional<AdOutcome> ParseOutcome(std::string_view text);
  // The outcome of the networks made from now on, as the setting chose it.
  static void SetDefaultOutcome(AdOutcome outcome) { _defaultOutcome = outcome; }

  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);

  ~PretendAdNetwork() override;
  void OnDispose() override;

  void InitializeSdk() override;
  bool IsInitialized() const override { return _initialized; }
  void SetVerboseLogging(bool) override {}
  void SetCreativeDebuggerEnabled(bool) override {}
  void LoadRewardedAd(const std::string& unit) override;
  bool IsRewardedAdReady(const std::string&) const override { return _ready; }
  void ShowRewardedAd(const std::string& unit) override;
  std::string CountryCode() const override { return "WOR"; }

  void SetOutcome(AdOutcome outcome) { _outcome = outcome; }
  AdOutcome Outcome() const { return _outcome; }
  // The adverts shown so far.
  std::int32_t Shown() const { return _shown; }

 private:
  generic::Steps Start();
  generic::Steps Load(std::string unit);
  generic::Steps Play(std::string unit, AdOutcome outcome);

  static inline AdOutcome _defaultOutcome = AdOutcome::Watched;
  AdOutcome _outcome = _defaultOutcome;
  bool _initialized = false;
  bool _ready = false;
  std::int32_t _shown = 0;
  std::shared_ptr<generic::IRoutine> _startRoutine;
  std::shared_ptr<generic::IRoutine> _loadRoutine;
  std::shared_ptr<generic::IRoutine> _playRoutine;
};

}  // namespace orvik::app
