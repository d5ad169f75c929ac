#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "model/heroes/hero_frame_data.h"
#include "model/heroes/heroes_elite.h"

namespace orvik::config {
struct BattlerHeroEntry;
class IBattlerConfig;
}  // namespace orvik::config
namespace orvik::model {
class ICardData;
class IHeroFrameRegistry;
}  // namespace orvik::model

namespace orvik::features::battler {

// What a battle card shows beside its data: its icon, avatar, frame and hero row.
class ICardInfo {
 public:
  virtual ~ICardInfo() = default;
  virtual const std::string& Icon() const = 0;
  virtual const std::string& Avatar() const = 0;
  virtual const std::optional<model::HeroFrameData>& Frame() const = 0;
  virtual const std::shared_ptr<const config::BattlerHeroEntry>& Entry() const = 0;
};

class CardInfo final : public ICardInfo {
 public:
  CardInfo(std::shared_ptr<const config::BattlerHeroEntry> entry, std::string icon, std::string avatar,
           std::optional<model::HeroFrameData> frame)
      : _icon(std::move(icon)),
        _avatar(std::move(avatar)),
        _frame(std::move(frame)),
        _entry(std::move(entry)) {}

  // None for missing data, an id of 0 or a card that the config has no hero row for; the frame is
  // the one the registry gives the card's hero row with those elite marks (none without a registry).
  static std::shared_ptr<CardInfo> FromData(const model::ICardData* data,
                                            const config::IBattlerConfig& config,
                                            const model::IHeroFrameRegistry* frames, model::EliteData elite);
  static std::shared_ptr<CardInfo> FromData(std::shared_ptr<const config::BattlerHeroEntry> entry,
                                            std::string icon, std::string avatar,
                                            std::optional<model::HeroFrameData> frame) {
    return std::make_shared<CardInfo>(std::move(entry), std::move(icon), std::move(avatar), std::move(frame));
  }

  const std::string& Icon() const override { return _icon; }
  const std::string& Avatar() const override { return _avatar; }
  const std::optional<model::HeroFrameData>& Frame() const override { return _frame; }
  const std::shared_ptr<const config::BattlerHeroEntry>& Entry() const override { return _entry; }

 private:
  std::string _icon;
  std::string _avatar;
  std::optional<model::HeroFrameData> _frame;
  std::shared_ptr<const config::BattlerHeroEntry> _entry;
};

}  // namespace orvik::features::battler
