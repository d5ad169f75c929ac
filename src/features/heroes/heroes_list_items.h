// The records of the heroes list: the kinds of entry, the per-hero record that a hero cell shows, the
// portrait record of hidden-hero rows and the records of the row, bottom, hint and empty entries.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "generic/enums/enums.h"
#include "generic/numbers/quad.h"
#include "model/heroes/hero_frame_data.h"

namespace orvik::config {
struct HeroConfigEntry;
}
namespace orvik::model {
class HeroInfo;
class IProfileHelper;
class IUserProfile;
struct HeroVoidShardsInfo;
struct LootUIItemData;
}  // namespace orvik::model

namespace orvik::features::heroes {

ORVIK_ENUM(ElementType, std::int32_t, Grid = 0, Bottom = 1, Hero = 2, HeroNormal = 3, Hint = 4,
           LockedDiscord = 5, Row = 6, Empty = 7, LockedClan = 8)

// A row's place in its group of rows: inner, first, last, or the only one.
ORVIK_ENUM(RowAlignment, std::int32_t, Middle = 0, Top = 1, Bottom = 2, Once = 3)

using model::HeroFrameData;

// One cost item of a hero's next star level, and whether the player owns it; a gap has no item.
using StarUpgradeItem = std::pair<std::shared_ptr<model::LootUIItemData>, bool>;

struct HeroesListUIItemData {
  virtual ~HeroesListUIItemData() = default;
  bool CanvasesRaycastersEnabled = false;
  float Height = 0;
};

// The player's own name and avatar, shown in place of the main hero's.
struct PlayerInfo {
  std::string Nickname;
  std::string AvatarIcon;
};

// The player's own name and avatar as the main hero wears them, in the list and expanded alike: the
// avatar's sprite where his icon is one of the built-in ones, none for an account's picture or no icon,
// which leaves the hero's own portrait.
PlayerInfo OwnPlayerInfo(const model::IUserProfile& profile, const model::IProfileHelper* helper);

// One hero as its cell shows it, for the chosen upgrade step.
struct HeroUIItemData final : HeroesListUIItemData {
  std::optional<PlayerInfo> Player;
  HeroFrameData FrameData;
  std::shared_ptr<model::HeroInfo> HeroInfo;
  bool IsHiddenHero = false;
  bool PlusIconEnabled = false;
  generic::Quad PriceValue;
  std::function<std::int32_t(double)> RevivePrice;
  std::function<void()> DeathInfo;
  double DefaultDeathTime = 0;
  std::optional<std::string> HeroMissionIcon;
  std::function<void(model::HeroInfo&)> BuyButtonHandler;
  std::function<void(std::int32_t)> ReviveButtonHandler;
  std::function<void(std::int32_t)> CheckHeroMissionButtonHandler;
  std::function<void(std::int32_t)> ExpandButtonHandler;
  std::function<void(std::int32_t)> ActivateButtonHandler;
  std::function<void(std::int32_t)> StarsUpgradeHandler;
  std::function<void(std::int32_t)> StarsInventoryHandler;
  std::vector<StarUpgradeItem> StarsUpgrades;
  std::function<void()> SharedButtonHandler;
  std::function<void(const model::HeroVoidShardsInfo&)> VoidShardsInfoHandler;
  std::function<double()> TimerFunc;
  bool IsStarsPage = false;
};

// One portrait of a row of hidden heroes.
struct GridItemData {
  std::shared_ptr<const config::HeroConfigEntry> config;
  HeroFrameData frame;
  bool isUpgr = false;
};

// A level altar of the bottom block.
struct LevelAltarEntry {
  std::int32_t Level = 0;
  std::int32_t RecycleLevel = 0;
  std::int32_t Index = 0;
};

// The bottom block: the altar picker and the infinity-gem, craft, loot and gilds buttons.
struct AltarHeroesListUIItemData final : HeroesListUIItemData {
  std::vector<LevelAltarEntry> Altars;
  std::int32_t MaxLevelReached = 0;
  // How much taller than its own height the block stands, where the list's frame gives it the height
  // under the rows that no picture under the list has room for.
  float Grown = 0;
  std::function<void(std::int32_t)> AltarClicked;
  std::function<void()> CraftClicked;
  std::function<void()> InfGemClicked;
  std::function<void()> LootClicked;
  std::function<void()> GildsClicked;
};

struct RowHeroesListUIItemData final : HeroesListUIItemData {
  static constexpr std::int32_t Count = 4;
  std::vector<GridItemData> Data;
  std::function<void(std::int32_t)> ExpandBtnHandler;
  RowAlignment Alignment = RowAlignment::Middle;
};

struct HiddenHeroesListUIItemData final : HeroesListUIItemData {
  std::function<void(std::int32_t)> ExpandBtnHandler;
};

struct HeroesHintItemData final : HeroesListUIItemData {
  std::function<void()> Clicked;
  bool Shown = false;
};

struct EmptyHeroesListUIItemData final : HeroesListUIItemData {};

// One entry of the list as the view lays it out.
struct ListItemData {
  std::int32_t DataId = 0;
  std::vector<std::int32_t> HeroIds;
  float Height = 0;
  ElementType Type = ElementType::Empty;
};

// The entry heights the list is laid out with, one per kind of cell.
struct ListHeights {
  float Hero = 160;
  float Row = 140;
  float Hint = 96;
  float Bottom = 260;
  float Empty = 20;
};

// The entries of a list update and where each hero stands in them.
struct ListEntries {
  std::vector<ListItemData> Entries;
  std::vector<std::pair<std::int32_t, std::size_t>> HeroIndex;  // hero id -> entry index, in list order
  std::size_t HeroesInRows = 0;
  bool HintShown = false;

  std::optional<std::size_t> IndexOf(std::int32_t heroId) const;
  std::size_t OrdinaryCount() const { return HeroIndex.size() - HeroesInRows; }
};

// Hidden heroes in rows of four, then one entry per ordinary hero, the hint when asked for, and the
// bottom block last.
ListEntries BuildListEntries(const std::vector<std::int32_t>& ordinary,
                             const std::optional<std::vector<std::int32_t>>& hidden, bool showHint,
                             const ListHeights& heights);

// Whether going from `old` to the new counts changes the list's structure (so it must be reloaded).
bool StructureChanged(const ListEntries& old, std::size_t ordinary, std::size_t hidden, bool showHint);

}  // namespace orvik::features::heroes
