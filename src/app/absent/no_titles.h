// The realm's titles service is not in the game yet. Every configured title shows with no holder,
// locked for good, as titles are while the player's clan holds no kings' status; asking for the
// holders answers as a failed request does, and nothing is awarded.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "config/titles/titles_config.h"
#include "framework/container/dependent.h"
#include "model/realm/titles_service.h"

namespace orvik::app::absent {

class NoTitles final : public model::ITitlesController, public framework::IDependent {
 public:
  DEPENDENCY(config::ITitlesConfig, TitlesConfig);

  model::TitlesInfo GetInfos() const override {
    model::TitlesInfo infos;
    if (!TitlesConfig) return infos;
    for (const auto& [id, entry] : TitlesConfig->Titles())
      infos[id] = model::TitleInfo{entry, std::nullopt, generic::DateTime::MaxValue()};
    return infos;
  }
  std::optional<model::TitleInfo> GetInfo(const model::PlayerWithTitleData*) const override {
    return std::nullopt;
  }
  generic::Steps RequestTitles(std::function<void(const model::TitlesInfo*)> callback) override {
    if (callback) callback(nullptr);
    co_return;
  }
  generic::Steps SetupTitle(std::int32_t, std::string) override { co_return; }
};

}  // namespace orvik::app::absent
