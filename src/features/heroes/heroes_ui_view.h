// The heroes screen: a recycling list of heroes with the page, multiplier and filter buttons and four
// currency counters. It turns the mediator's hero lists into entries, picks each entry's cell and
// reports taps as events; it holds no rules.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "features/heroes/hero_cells.h"
#include "features/heroes/heroes_list_items.h"
#include "features/heroes/heroes_view_filter.h"
#include "generic/events/enevt.h"
#include "model/heroes/hero_services.h"
#include "platform/canvas/layout_follower.h"
#include "platform/templates/template_ref.h"
#include "ui/screens/base_view.h"

namespace orvik::platform {
class Button;
class Label;
class ScrollRect;
}  // namespace orvik::platform
namespace orvik::ui {
class PictureUnderList;
}

namespace orvik::features::heroes {

class HeroesUIView final : public ui::InteractableView,
                           public platform::IRecyclingListSource,
                           public platform::ILayoutFollower {
 public:
  generic::Enevt<> PageButtonClicked;
  generic::Enevt<> FilterButtonClicked;
  generic::Enevt<> MultiplierButtonClicked;
  generic::Enevt<std::int32_t> AltarButtonClicked;
  generic::Enevt<> CraftButtonClicked;
  generic::Enevt<> InfGemButtonClicked;
  generic::Enevt<> LootButtonClicked;
  generic::Enevt<> GildsButtonClicked;
  generic::Enevt<> ShowDiscordHeroPopup;
  generic::Enevt<> ShowClanHeroPopup;
  generic::Enevt<> HintClicked;

  std::function<std::shared_ptr<HeroUIItemData>(std::int32_t)> ItemDataFunc;
  std::function<GridItemData(std::int32_t)> GridItemDataFunc;

  // Template fields.
  generic::Ref<platform::Button> _pageButton;
  generic::Ref<platform::Label> _pageCaption;
  generic::Ref<platform::Button> _multiplierButton;
  generic::Ref<platform::Label> _multiplierCaption;
  generic::Ref<platform::Button> _filterButton;
  generic::Ref<platform::Label> _filterCaption;
  generic::Ref<platform::Node> _filterRoot;
  generic::Ref<platform::Label> _activeSouls;
  generic::Ref<platform::Label> _inactiveSouls;
  generic::Ref<platform::Label> _hearts;
  generic::Ref<platform::Label> _shards;
  generic::Ref<platform::RecyclingList> _list;
  // Under a list shorter than its place, the hiring hall drawn in the height the rows leave, while the
  // list holds a hero.
  generic::Ref<ui::PictureUnderList> _underList;
  platform::TemplateRef _heroCell, _heroNormalCell, _rowCell, _bottomCell, _hintCell, _emptyCell,
      _lockedClanCell, _lockedDiscordCell;
  float _heroHeight = 150, _rowHeight = 130, _hintHeight = 96, _bottomHeight = 250, _emptyHeight = 20;

  void SetScrollEnabled(bool enabled);
  float ScrollPosition() const;
  void SetScrollPosition(float position);
  void SetActiveHeroSoulsText(const std::string& text);
  void SetInactiveSoulsText(const std::string& text);
  void SetHeartsText(const std::string& text);
  void SetShardsText(const std::string& text);
  void SetMultiplierButtonState(const std::string& text);
  void SetCurrentFilter(const std::string& text);

  void SetCallbacks(std::vector<LevelAltarEntry> altars,
                    std::function<void(std::int32_t)> onExpandHeroButtonClick,
                    std::function<model::DiscordHeroState()> getDiscordHeroState,
                    std::function<bool()> getClanHero);
  void UpdateHeroes(const std::vector<std::int32_t>& ordinary,
                    const std::optional<std::vector<std::int32_t>>& hidden, bool showHint);
  void RefreshHeroPrices(const generic::Quad& gold);
  void UpdateListHero(std::shared_ptr<HeroUIItemData> source);
  void ScrollToHeroID(std::int32_t heroId, float offsetFromTop);
  void OnNewMaxLvlReached(std::int32_t level);
  void SetPageButtonState(HeroesViewPage page);
  void SetFilterButtonState(bool isVisible, bool isEnabled);
  void EnableCanvases(bool isActive);

  const ListEntries& Entries() const { return _entries; }
  // The loaded record of a hero; null when it has not come into view since the last update.
  HeroUIItemData* LoadedRecord(std::int32_t heroId) const;

  int NumberOfCells(platform::RecyclingList& list) override;
  float CellSize(platform::RecyclingList& list, int index) override;
  platform::RecyclingCell& CellAt(platform::RecyclingList& list, int index) override;

  void Awake() override;
  void OnDestroy() override;
  // Lays out what it shows each frame once the frame's layout is computed, before the canvases are built.
  void FollowLayout() override;
  void OnEnable() override { Follow(*this, true); }
  void OnDisable() override { Follow(*this, false); }
  static void Describe(platform::Fields<HeroesUIView>& f);

 protected:
  void OnToggle(bool isActive) override;

 private:
  void OnPage() { PageButtonClicked.Invoke(); }
  void OnFilter() { FilterButtonClicked.Invoke(); }
  void OnMultiplier() { MultiplierButtonClicked.Invoke(); }
  ListHeights Heights() const;
  void ReloadOrRefresh(bool structureChanged, bool wasEmpty);
  HeroesListUIItem& Take(platform::RecyclingList& list, const platform::TemplateRef& cell);
  void RefreshVisible();
  // The record of a listed hero, made and cached as its cell would make it.
  HeroUIItemData* RecordOf(std::int32_t heroId);
  // Wants the hiring hall under the list while the list holds a hero.
  void ShowFirstHero();
  void FitListFrame();

  ListEntries _entries;
  std::map<std::int32_t, std::shared_ptr<HeroUIItemData>> _records;
  std::map<std::int32_t, GridItemData> _gridRecords;
  // Row records are rebuilt every time a row is shown; the list keeps the newest one per entry.
  std::map<int, std::unique_ptr<RowHeroesListUIItemData>> _rowRecords;
  HiddenHeroesListUIItemData _hiddenRecord;
  AltarHeroesListUIItemData _bottomRecord;
  HeroesHintItemData _hintRecord;
  std::function<model::DiscordHeroState()> _discordState;
  std::function<bool()> _clanHero;
  bool _canvasesActive = false;
  bool _subscribed = false;
  // The list frame's offsets as laid out at its whole height, how far its bottom edge is raised, and
  // how much taller than its own height the bottom block is drawn to reach the frame's foot.
  std::optional<std::pair<glm::vec2, glm::vec2>> _fullOffsets;
  float _raised = 0;
  float _bottomGrown = 0;
};

}  // namespace orvik::features::heroes
