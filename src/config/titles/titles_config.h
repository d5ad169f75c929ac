// The titles a player can carry, by id.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "config/tables/configurable.h"
#include "config/titles/title_entry.h"

namespace orvik::config {

class ITitlesConfig {
 public:
  virtual ~ITitlesConfig() = default;
  // In ascending id order.
  virtual const std::map<int32_t, std::shared_ptr<const TitleEntry>>& Titles() const = 0;
  // Null for an id below 1 or an unknown id.
  virtual std::shared_ptr<const TitleEntry> GetEntry(int32_t id) const = 0;
};

namespace titles_detail {
struct Data {
  std::map<int32_t, std::shared_ptr<const TitleEntry>> titles;
};
}  // namespace titles_detail

class TitlesConfig final : public StagedConfigurable<titles_detail::Data>, public ITitlesConfig {
 public:
  // Fails on a missing table or a repeated title id.
  generic::Steps Configure(bool wait, ConfigTables tables) override;

  const std::map<int32_t, std::shared_ptr<const TitleEntry>>& Titles() const override {
    return Live().titles;
  }
  std::shared_ptr<const TitleEntry> GetEntry(int32_t id) const override;
};

}  // namespace orvik::config
