// The advert network as the game reaches it: starting it, loading and showing rewarded adverts of a
// unit, and the notices it answers with, on the main thread.
#pragma once

#include <string>

#include "generic/events/enevt.h"

namespace orvik::model {

// One paid impression as the network reports it; revenue in US dollars.
struct AdImpression {
  std::string adUnitId;
  std::string adFormat;
  std::string networkName;
  std::string networkPlacement;
  std::string placement;
  double revenue = 0;
  std::string revenuePrecision;
};

class IAdMediation {
 public:
  virtual ~IAdMediation() = default;

  virtual void InitializeSdk() = 0;
  virtual bool IsInitialized() const = 0;
  virtual void SetVerboseLogging(bool enabled) = 0;
  virtual void SetCreativeDebuggerEnabled(bool enabled) = 0;
  virtual void LoadRewardedAd(const std::string& unit) = 0;
  virtual bool IsRewardedAdReady(const std::string& unit) const = 0;
  virtual void ShowRewardedAd(const std::string& unit) = 0;
  // The player's country by the network's configuration; empty when unknown.
  virtual std::string CountryCode() const = 0;

  // The notices: the start, then each with the advert's unit id.
  generic::Enevt<> SdkInitialized;
  generic::Enevt<std::string> RewardedLoaded, RewardedLoadFailed, RewardedDisplayFailed, RewardedDisplayed,
      RewardedClicked, RewardedHidden, RewardedRewardReceived;
  generic::Enevt<std::string, AdImpression> RewardedRevenuePaid, InterstitialRevenuePaid;
};

}  // namespace orvik::model
