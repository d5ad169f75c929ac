// The statistics screen: the player's gold, damage, taps and kills, ascensions, souls, hearts and
// league, shards, the clan's science bonuses and emblem, the sword artifact's share of the damage and
// the VIP bonuses, one labelled row each.
// The view only writes what its mediator hands it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "generic/lifetime/ref.h"
#include "generic/numbers/quad.h"
#include "model/clans/clan_logo.h"
#include "model/players/player_records.h"
#include "platform/templates/template_ref.h"
#include "ui/screens/base_view.h"

namespace orvik::config {
struct ArenaLeagueEntry;
struct VipAccountEntry;
}  // namespace orvik::config
namespace orvik::gui {
class ImageBind;
}
namespace orvik::model {
struct ClanBonusInfo;
}
namespace orvik::ui {
class ClanLogoImage;
}
namespace orvik::platform {
class Label;
class Node;
class ScrollRect;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::statistics {

class StatisticsUIView final : public ui::InteractableView {
 public:
  static constexpr std::string_view RowLabelName = "Text - Label";
  // An element's row names its element on the label of this name, before its figure.
  static constexpr std::string_view RowElementName = "Element - Label";
  static constexpr std::string_view SwordTag = "@sword@";
  // A figure's label whose row holds a label of this name shows its caption, and that label its
  // figure, at the row's right.
  static constexpr std::string_view RowValueName = "Value";

  // An element's tap damage and damage per second.
  using Damages = std::map<config::Element, std::pair<generic::Quad, generic::Quad>>;

  void UpdateCommonInfo(const generic::Quad& currentGold, const generic::Quad& goldMult,
                        std::int32_t maxLevel);
  void UpdateDamageInfo(const Damages& damages, double critChance, double critMult);
  void UpdateSessionInfo(std::int64_t heroesLevelUps, const generic::Quad& goldPerMinute,
                         const generic::Quad& totalSessionGold);
  void UpdateClicksInfo(std::int64_t totalClicks, std::int32_t maxClicksPerSecond);
  void UpdateKillsInfo(std::int64_t crits, double mobs, double bosses, double chests);
  void UpdateAscendTheWorldInfo(std::int32_t restarts, const generic::Quad& goldDonation,
                                const generic::Quad& dpsDonation);
  void UpdateSoulsInfo(const generic::Quad& souls, const generic::Quad& activeSouls,
                       std::int64_t dpsMultiplier, const generic::Quad& soulsMultiplier);
  void UpdateHeartsAndPVPInfo(std::int32_t battlesFought, std::int32_t battlesWon,
                              const generic::Quad& hearts, std::int64_t dpsMultiplier,
                              const config::ArenaLeagueEntry* league, double heartsBonus);
  void UpdateShardsInfo(const generic::Quad& shards, std::int64_t dpsMultiplier);
  // The clan's science bonuses as its privacy shows them (a dead clan's greyed).
  void UpdateClanBonusesInfo(const model::ClanBonusInfo& info, model::ClanPrivacy clanPrivacy);
  // The clan's emblem, made from its template on first use; none shows the placeholder.
  void UpdateClanLogo(const std::optional<model::ClanLogo>& logo, model::ClanPrivacy privacy);
  ui::ClanLogoImage* LogoImage() const { return _logoImage.Get(); }
  // The damage without and with the sword; none hides the sword's block.
  void UpdateSword(std::optional<std::pair<generic::Quad, generic::Quad>> data);
  // None hides the VIP block.
  void UpdateVipInfo(std::shared_ptr<const config::VipAccountEntry> info);
  // The first bonus of that stat on the VIP level, 0 when it has none.
  static double GetVipBonus(const config::VipAccountEntry& info, config::StatType statType);

  // The text a figure's row shows now, its caption and figure joined, for the screen's checks.
  std::string Text(std::string_view field) const;
  const std::vector<config::Element>& RowOrder() const { return _rowOrder; }

  static void Describe(platform::Fields<StatisticsUIView>& f);

 protected:
  void OnInitialize() override;
  void OnToggle(bool isActive) override;

 private:
  struct Row {
    generic::Ref<gui::ImageBind> icon;
    generic::Ref<platform::Label> text;
    generic::Ref<platform::Label> name;
  };
  static Row RowOf(platform::Node& row);
  static platform::Label* ValueBeside(const platform::Label& caption);
  void Set(const generic::Ref<platform::Label>& label, std::string_view key, std::vector<std::string> values);

  generic::Ref<platform::ScrollRect> _scroll;
  generic::Ref<platform::Node> _vipGroup;
  generic::Ref<gui::ImageBind> _vipIcon;
  generic::Ref<platform::Label> _vipName;
  generic::Ref<platform::Label> _vipFirstBonus;
  generic::Ref<platform::Label> _vipSecondBonus;
  generic::Ref<platform::Label> _clanDPSBonus;
  generic::Ref<platform::Label> _clanGoldBonus;
  generic::Ref<platform::Label> _clanSoulsBonus;
  generic::Ref<platform::Node> _clanLogoContainer;
  platform::TemplateRef _logoImagePrefab;
  generic::Ref<ui::ClanLogoImage> _logoImage;
  generic::Ref<platform::Node> _sword;
  generic::Ref<platform::Label> _swordWithout;
  generic::Ref<platform::Label> _swordWith;
  generic::Ref<platform::Node> _clickDamageRoot;
  generic::Ref<platform::Node> _dpsRoot;
  generic::Ref<platform::Label> _critChance;
  generic::Ref<platform::Label> _critMultiplier;
  generic::Ref<platform::Label> _currentGold;
  generic::Ref<platform::Label> _maxLevel;
  generic::Ref<platform::Label> _goldMultiplier;
  generic::Ref<platform::Label> _heroesLevelUpsCount;
  generic::Ref<platform::Label> _goldPerMinute;
  generic::Ref<platform::Label> _totalSessionGold;
  generic::Ref<platform::Label> _totalClicksCount;
  generic::Ref<platform::Label> _maxClickPerSecond;
  generic::Ref<platform::Label> _critsCount;
  generic::Ref<platform::Label> _mobsKilled;
  generic::Ref<platform::Label> _bossesKilled;
  generic::Ref<platform::Label> _chestsOpened;
  generic::Ref<platform::Label> _restarts;
  generic::Ref<platform::Label> _goldDonation;
  generic::Ref<platform::Label> _dpsDonation;
  generic::Ref<platform::Label> _souls;
  generic::Ref<platform::Label> _activeSouls;
  generic::Ref<platform::Label> _soulsDPSMultiplier;
  generic::Ref<platform::Label> _soulsBonus;
  generic::Ref<platform::Label> _nobility;
  generic::Ref<gui::ImageBind> _leagueIcon;
  generic::Ref<platform::Label> _battlesFought;
  generic::Ref<platform::Label> _battlesWon;
  generic::Ref<platform::Label> _hearts;
  generic::Ref<platform::Label> _heartsDPSMultiplier;
  generic::Ref<platform::Label> _heartsBonus;
  generic::Ref<platform::Label> _shards;
  generic::Ref<platform::Label> _shardsDPSMultiplier;

  std::map<config::Element, Row> _clickDamageItems;
  std::map<config::Element, Row> _dpsItems;
  std::vector<config::Element> _rowOrder;
};

}  // namespace orvik::features::statistics
