// The gilded heroes screen: every owned hero but the main and NPC heroes as a grid of portraits with
// its gild rank, the player's souls, gild points, hearts and shards, and what one gild brings.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "features/heroes/heroes_list_items.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/heroes/hero_data.h"
#include "platform/canvas/layout_follower.h"
#include "platform/templates/template_ref.h"
#include "ui/screens/base_view.h"

namespace orvik::config {
struct HeroConfigEntry;
}
namespace orvik::platform {
class Button;
class Label;
class Node;
class ScrollRect;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {
class PictureUnderList;
}  // namespace orvik::ui

namespace orvik::features::heroes {

class HeroPortrait;

// One hero of the grid: its stored record, its config entry, its frame and its gild multiplier.
struct GildedHeroTuple {
  model::HeroData hero;
  std::shared_ptr<const config::HeroConfigEntry> entry;
  HeroFrameData frame;
  float multiplier = 1;
};

class GildedHeroUIItem final : public platform::Component {
 public:
  generic::Ref<HeroPortrait> _portrait;
  generic::Ref<platform::Node> _rankBadge;
  generic::Ref<platform::Label> _rankText;
  generic::Ref<platform::Button> _button;
  generic::Enevt<std::int32_t> Clicked;

  HeroPortrait* Portrait() const { return _portrait.Get(); }
  std::int32_t HeroId() const { return _heroId; }
  void SetData(const GildedHeroTuple& tuple);
  void OnButtonClicked();
  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<GildedHeroUIItem>& f);

 private:
  std::int32_t _heroId = 0;
  bool _wired = false;
};

class GildedHeroesUIView final : public ui::InteractableView, public platform::ILayoutFollower {
 public:
  static constexpr std::string_view RankKey = "GILDED_HEROES_RANK";
  static constexpr std::string_view GildDescriptionMessageKey = "GILDED_HEROES_DESCRIPTION";
  static constexpr std::size_t PreloadedItemsCount = 15;

  generic::Ref<platform::Label> _description;
  platform::TemplateRef _itemTemplate;
  generic::Ref<platform::Node> _itemsParent;
  generic::Ref<platform::ScrollRect> _scroll;
  generic::Ref<platform::Label> _gildPoints, _activeHeroSouls, _hearts, _shards;

  // Answers whether the gild actions opened.
  generic::Deelgat<std::int32_t, bool> HeroButtonClicked;

  std::vector<std::int32_t> Heroes() const;
  void SetGildPoints(const std::string& value);
  void SetActiveHeroSouls(const std::string& value);
  void SetHearts(const std::string& value);
  void SetShards(const std::string& value);
  void SetGildBonusInTextValue(float value);
  void RefreshHeroes(const std::vector<GildedHeroTuple>& heroes);
  void RefreshHero(const GildedHeroTuple& hero);
  GildedHeroUIItem* AddItem();
  void OnHeroClicked(std::int32_t heroId) { HeroButtonClicked.Dispatch(heroId); }
  const std::vector<GildedHeroUIItem*>& Items() const { return _items; }
  // The grid's frame ends under its last line while the heroes are fewer than it holds.
  // Lays out what it shows each frame once the frame's layout is computed, before the canvases are built.
  void FollowLayout() override;
  void OnEnable() override { Follow(*this, true); }
  void OnDisable() override { Follow(*this, false); }
  static void Describe(platform::Fields<GildedHeroesUIView>& f);

 protected:
  void OnInitialize() override;
  void OnToggle(bool isActive) override;

 private:
  std::vector<GildedHeroUIItem*> _items;
  std::map<std::int32_t, GildedHeroUIItem*> _byId;
  // The gilder's bench drawn in the height that a short grid leaves under its frame.
  generic::Ref<ui::PictureUnderList> _underList;
  // The frame's bottom edge as the template lays it out.
  std::optional<glm::vec2> _fullOffsetMin;
};

}  // namespace orvik::features::heroes
