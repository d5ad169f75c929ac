// The player segments: for each group its name and player types, its odds of being shown a bank or a
// damage-bonus offer, and its daily limit of rewarded adverts.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "config/tables/configurable.h"

namespace orvik::config {

class IScreeningGroupsConfig {
 public:
  virtual ~IScreeningGroupsConfig() = default;
  // Each 0 for an unknown group.
  virtual float GetBankOfferProb(int32_t groupID) const = 0;
  virtual float GetDPSOfferProb(int32_t groupID) const = 0;
  virtual int32_t GetAdsPerDay(int32_t groupID) const = 0;
};

namespace screening_detail {
struct Data {
  std::map<int32_t, std::pair<std::string, std::vector<PlayerType>>> groups;
  std::map<int32_t, float> bankProbs;
  std::map<int32_t, float> dpsProbs;
  std::map<int32_t, int32_t> adsPerDay;
};
}  // namespace screening_detail

class ScreeningGroupsConfig final : public StagedConfigurable<screening_detail::Data>,
                                    public IScreeningGroupsConfig {
 public:
  // Fails on a missing table, a repeated group id or a row too short to read.
  generic::Steps Configure(bool wait, ConfigTables tables) override;

  float GetBankOfferProb(int32_t groupID) const override;
  float GetDPSOfferProb(int32_t groupID) const override;
  int32_t GetAdsPerDay(int32_t groupID) const override;
  const std::map<int32_t, std::pair<std::string, std::vector<PlayerType>>>& Groups() const {
    return Live().groups;
  }

  // Empty for blank text; otherwise ","-separated player type numbers, spaces ignored.
  static std::vector<PlayerType> ParseTypes(std::string_view value);
};

}  // namespace orvik::config
