// The UI root's frame look-up: the frame sprite of each rarity's frame id and the star pictures, and
// the rules that turn a hero's records or battle card into the frame its portrait draws.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/container/dependent.h"
#include "model/heroes/hero_frame_registry.h"
#include "platform/scene/component.h"

namespace orvik::config {
class IBattlerConfig;
class IHeroesConfig;
}  // namespace orvik::config
namespace orvik::model {
class IHeroesEliteHelper;
class IHeroesProfile;
class IRealmsController;
}  // namespace orvik::model
namespace orvik::platform {
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// The frame sprite of one rarity frame id.
struct HeroFrameRegistryEntry {
  std::int32_t RarityLevel = 0;
  std::string Sprite;
  static void Describe(platform::Fields<HeroFrameRegistryEntry>& f);
};

class HeroFrameRegistry final : public platform::Component,
                                public model::IHeroFrameRegistry,
                                public framework::IDependent {
 public:
  static constexpr const char* EliteSiegeGunFrame = "elite_siege_gun_frame";
  static constexpr const char* TowerFrame = "tower_frame";

  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(model::IHeroesEliteHelper, HeroesEliteHelper);
  DEPENDENCY(config::IBattlerConfig, BattlerConfig);
  DEPENDENCY(model::IRealmsController, RealmsController);

  HeroFrameRegistry();

  const model::HeroFrameData& GetDefaultData() const override;
  std::optional<model::HeroFrameData> GetFrameSpriteData(std::int32_t rarityEntryID, std::int32_t stars,
                                                         bool hasInfinityGem, std::int32_t valor,
                                                         model::EliteData eliteData,
                                                         const std::string& frame) const override;
  std::optional<model::HeroFrameData> GetFrameSpriteData(const model::HeroInfo& info) const override;
  std::optional<model::HeroFrameData> GetFrameSpriteData(const config::HeroConfigEntry* hero,
                                                         bool useElites) const override;
  std::optional<model::HeroFrameData> GetFrameSpriteData(const config::HeroConfigEntry* hero, bool own,
                                                         model::EliteData eliteData) const override;
  std::optional<model::HeroFrameData> GetFrameSpriteData(const model::HeroData& data) const override;
  std::optional<model::HeroFrameData> GetFrameSpriteData(const config::BattlerHeroEntry& entry,
                                                         model::EliteData eliteData) const override;
  std::optional<model::HeroFrameData> GetFrameSpriteData(const model::BattlerCardData& data,
                                                         const config::BattlerHeroEntry& entry,
                                                         model::EliteData eliteData) const override;

  // The star picture of a star count: one picture for each four stars, the last for any more.
  const std::string& StarSpriteFor(std::int32_t stars) const;

  void OnInjected() override;
  static void Describe(platform::Fields<HeroFrameRegistry>& f);

 private:
  // A hero's elite marks in the siege and labyrinth periods that run now.
  model::EliteData CurrentEliteData(std::int32_t heroConfigId) const;
  // Rebuilds the look-up by frame id; two entries for one frame id are a content error.
  void IndexEntries() const;

  std::vector<HeroFrameRegistryEntry> _entries;
  std::vector<std::string> _starSprites;
  model::HeroFrameData _eliteSiegeGunFrame;
  model::HeroFrameData _towerFrame;
  mutable std::optional<model::HeroFrameData> _defaultData;
  mutable std::map<std::int32_t, std::string> _frameEntryByRarityLvl;
  mutable bool _indexed = false;
};

}  // namespace orvik::ui
