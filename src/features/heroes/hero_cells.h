// The cells of the heroes list: the compact hire and upgrade cell, the full cell of a hero in a
// special state, rows of hidden-hero portraits, the bottom block, the hint, the locked special heroes
// and the blank spacer. Cells are recycled: one cell shows many records over its life.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "features/heroes/heroes_list_items.h"
#include "generic/lifetime/ref.h"
#include "generic/numbers/quad.h"
#include "platform/render/color.h"
#include "platform/widgets/recycling_list.h"

namespace orvik::platform {
class Button;
class CanvasImage;
class Label;
class Node;
class Slider;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::gui {
class ImageBind;
}
namespace orvik::ui {
class HeroAnimatedAvatar;
}
namespace orvik::model {
struct HeroAbilityInfo;
}

namespace orvik::features::heroes {

// The portrait of one hero: its picture, or its animated avatar where it has one, on the frame of its
// rarity, with its stars.
class HeroPortrait final : public platform::Component {
 public:
  generic::Ref<gui::ImageBind> _avatar;
  // Made beside the picture, in its place, when the template has none.
  generic::Ref<ui::HeroAnimatedAvatar> _animatedAvatar;
  // The drawn hero that stands in while the picture is not known.
  generic::Ref<platform::CanvasImage> _standIn;
  generic::Ref<platform::CanvasImage> _frame;
  generic::Ref<platform::Label> _stars;
  // The valor frame, over the picture.
  generic::Ref<platform::CanvasImage> _additionalFrame;
  generic::Ref<platform::CanvasImage> _dim;
  generic::Ref<platform::CanvasImage> _mission;
  generic::Ref<platform::CanvasImage> _disabled;
  // The mark of the hero that carries the infinity gem.
  generic::Ref<platform::CanvasImage> _infGemIcon;
  // Whether the elite crowns may show on this portrait.
  bool AllowCrown = false;

  void SetHero(std::int32_t heroId, const HeroFrameData& frame);
  // A portrait by its pictures: the animated avatar where it is known, else the icon sprite.
  void SetData(const std::string& iconName, const std::string& animatedAvatar, const HeroFrameData& frame);
  void SetAvatar(const std::string& spriteName);
  // Shows the animated avatar of that name where it is known and avatars are on, else the picture;
  // false when it shows the picture.
  bool SetAnimatedAvatar(const std::string& avatar);
  void SetDesaturated(bool on);
  // One to four stars, in the colour of their tier.
  void SetupStars(std::int32_t stars);
  // The mark of a hero that is away, by its sprite name; an empty name hides it.
  void SetOnMission(const std::string& spriteName);
  // The fallen look: its mark over a greyed portrait; false lifts it, as does the next SetHero.
  void SetDisabled(bool disabled);
  static std::string AvatarSprite(std::int32_t heroId);
  // The drawn portrait that stands for a hero without a picture of its own: the drawn heroes' in turn.
  static std::string StandInSprite(std::int32_t heroId);
  // How many heroes have a drawn portrait, named by `AvatarSprite` from 1 up.
  static constexpr std::int32_t kDrawnHeroes = 40;
  static void Describe(platform::Fields<HeroPortrait>& f);

 private:
  void SetupFrame(const HeroFrameData& frame);
  // Whether the fallen look is shown.
  bool _fallen = false;
};

// Shows a listed hero on a portrait: its picture on the frame of its rarity, and on the main hero the
// player's own avatar where he has chosen one.
void ShowListedHero(HeroPortrait& portrait, const HeroUIItemData& data);
// The name a listed hero goes by: on the main hero the player's own, where he has one, else the hero's.
std::string ListedHeroName(const HeroUIItemData& data);

// A cell of the heroes list: the kind of entry it serves and the record it shows.
class HeroesListUIItem : public platform::RecyclingCell {
 public:
  virtual ElementType Type() const = 0;
  // Throws std::bad_cast for a record of another kind.
  virtual void SetListData(HeroesListUIItemData* data) = 0;
};

// What the two hero cells share: name, portrait and the expand button.
class HeroUIItemBase : public HeroesListUIItem {
 public:
  generic::Ref<platform::Label> _name;
  generic::Ref<platform::Button> _expandButton;
  generic::Ref<HeroPortrait> _portrait;

  void SetListData(HeroesListUIItemData* data) override;
  virtual void SetData(HeroUIItemData* data);
  HeroUIItemData* Data() const { return _data; }
  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<HeroUIItemBase>& f);

 protected:
  void OnExpandClick();
  HeroUIItemData* _data = nullptr;
  bool _subscribed = false;
};

// The compact cell of an ordinary hero: hire or upgrade button with its price, level and damage.
// One ability of a hero in the compact cell: its icon, and for the next locked ability the level that
// unlocks it.
class HeroUIItemAbilityIcon final : public platform::Component {
 public:
  generic::Ref<gui::ImageBind> _image;
  generic::Ref<platform::Label> _level;

  void SetEnabled(bool enabled);
  // Shows the sprite `imageName`, and `levelRequired` in the level label when the icon has one.
  void SetAbility(const std::string& imageName, std::int32_t levelRequired);
  static void Describe(platform::Fields<HeroUIItemAbilityIcon>& f);
};

class HeroNormalUIItem final : public HeroUIItemBase {
 public:
  generic::Ref<platform::Button> _buyButton;
  generic::Ref<platform::Label> _buyCaption;
  generic::Ref<platform::Label> _buyPrice;
  generic::Ref<platform::CanvasImage> _damageIcon;
  generic::Ref<platform::Label> _damage;
  generic::Ref<platform::Label> _level;
  generic::Ref<platform::Node> _plusIcon;
  std::vector<generic::Ref<HeroUIItemAbilityIcon>> _abilityIcons;
  generic::Ref<HeroUIItemAbilityIcon> _nextAbilityIcon;

  ElementType Type() const override { return ElementType::HeroNormal; }
  void SetData(HeroUIItemData* data) override;
  void Awake() override;
  void OnDestroy() override;
  // Forgets the caption and price shown, so that the next record writes them again.
  void OnLanguageChanged() { _lastUpgradable.reset(); }
  static void Describe(platform::Fields<HeroNormalUIItem>& f);

 private:
  void OnBuyClick();
  void SetAbilityIcons(const std::vector<model::HeroAbilityInfo>* abilities);
  std::optional<bool> _lastUpgradable;
  generic::Quad _lastPrice;
  std::optional<generic::Quad> _lastDamage;  // none until the first record, so a first zero is written
  std::optional<std::string> _lastIcon;
};

// The full cell of a hero that is shared, dead, on a mission, sold for void shards, still collecting shards
// or on the stars page.
class HeroUIItem final : public HeroUIItemBase {
 public:
  generic::Ref<platform::Node> _deadRoot;
  generic::Ref<platform::Button> _reviveButton;
  generic::Ref<platform::Label> _reviveCaption;
  generic::Ref<platform::Label> _deathTimer;
  generic::Ref<platform::Node> _missionRoot;
  generic::Ref<platform::Label> _missionTimer;
  generic::Ref<platform::Node> _shardsRoot;
  generic::Ref<platform::Node> _shardsIncomplete;
  generic::Ref<platform::CanvasImage> _shardsFill;
  generic::Ref<platform::Label> _shardsCount;
  generic::Ref<platform::Button> _activateButton;
  generic::Ref<platform::Node> _sharedRoot;
  generic::Ref<platform::Node> _starsRoot;
  generic::Ref<platform::Button> _starsUpgradeButton;
  generic::Ref<platform::Label> _starsText;
  generic::Ref<platform::Button> _deathInfoButton;
  generic::Ref<platform::Button> _sharedButton;
  generic::Ref<platform::Node> _voidShardsRoot;
  generic::Ref<platform::Label> _voidShardsProgress;
  generic::Ref<platform::CanvasImage> _voidShardsFill;
  generic::Ref<platform::Button> _voidShardsButton;

  ElementType Type() const override { return ElementType::Hero; }
  void SetData(HeroUIItemData* data) override;
  void Update(const platform::FrameTime& time) override;
  void Awake() override;
  static void Describe(platform::Fields<HeroUIItem>& f);

  ORVIK_MEMBER_ENUM(State, std::int32_t, None = 0, Shared = 1, Stars = 2, Dead = 3, Mission = 4, Shards = 5,
                    VoidShards = 6)
  State Shown() const { return _state; }
  // The state a record shows: the first that applies of shared, stars page, dead, mission, void shards,
  // shards.
  static State StateOf(const HeroUIItemData& data);

 private:
  void ShowOnly(platform::Node* root);
  void RefreshTimer();
  void OnRevive();
  void OnActivate();
  void OnStars();
  void OnDeathInfo();
  void OnShared();
  void OnVoidShards();
  State _state = State::None;
  // The name's colour as the template gives it, which every state but void shards keeps.
  std::optional<platform::Color> _commonNameColor;
};

// Up to four hidden heroes as portraits in one row.
class RowHeroesListUIItem final : public HeroesListUIItem {
 public:
  generic::Ref<platform::Button> _slot0, _slot1, _slot2, _slot3;
  generic::Ref<platform::Node> _listRoot;
  // The group's caption, shown in the top margin of its first row.
  generic::Ref<platform::Node> _caption;
  // The group's box: the whole row's width, but as wide as what it shows in a group of one short row.
  generic::Ref<platform::Node> _box;

  ElementType Type() const override { return ElementType::Row; }
  // Where the portraits stand in a row's cell: a first row at the bottom of its taller cell and a
  // last row at its top, so that the extra height of the group's ends becomes its outer margin.
  static float VerticalAnchor(RowAlignment alignment);
  void SetListData(HeroesListUIItemData* data) override;
  void Awake() override;
  static void Describe(platform::Fields<RowHeroesListUIItem>& f);

 private:
  // Stands the group's box as wide as what the row shows, or across the row.
  void FitTheBox(const RowHeroesListUIItemData* row);
  void OnSlot0() { Click(0); }
  void OnSlot1() { Click(1); }
  void OnSlot2() { Click(2); }
  void OnSlot3() { Click(3); }
  void Click(std::size_t slot);
  std::vector<platform::Button*> Slots() const;
  std::vector<std::int32_t> _ids;
  std::function<void(std::int32_t)> _expand;
};

// The bottom block: the altars and the infinity-gem, craft, loot and gilds buttons.
class AltarHeroesListUIItem final : public HeroesListUIItem {
 public:
  generic::Ref<platform::Button> _craftButton;
  generic::Ref<platform::Button> _infGemButton;
  generic::Ref<platform::Button> _lootButton;
  generic::Ref<platform::Button> _gildsButton;
  generic::Ref<platform::Button> _altar0, _altar1, _altar2;
  generic::Ref<platform::Label> _altarText;
  // An altar drawn under the heading in the height a grown block has over its own, where that height
  // stood as bands between its rows; it shows from `pictureLeast` of that height.
  generic::Ref<platform::Node> _altarPicture;
  float _pictureLeast = 40;
  float _pictureGap = 4;

  ElementType Type() const override { return ElementType::Bottom; }
  void SetListData(HeroesListUIItemData* data) override;
  void Awake() override;
  static void Describe(platform::Fields<AltarHeroesListUIItem>& f);
  // How many altar widgets show: never more than there are widgets.
  static std::size_t ShownAltars(std::size_t altars, std::size_t widgets) {
    return altars < widgets ? altars : widgets;
  }

 private:
  void OnCraft();
  void OnInfGem();
  void OnLoot();
  void OnGilds();
  void OnAltar0() { Altar(0); }
  void OnAltar1() { Altar(1); }
  void OnAltar2() { Altar(2); }
  void Altar(std::size_t slot);
  std::vector<platform::Button*> AltarButtons() const;
  void ShowAltarPicture(float grown);
  AltarHeroesListUIItemData* _data = nullptr;
};

class HeroesHint final : public HeroesListUIItem {
 public:
  generic::Ref<platform::Button> _button;
  ElementType Type() const override { return ElementType::Hint; }
  void SetListData(HeroesListUIItemData* data) override;
  void Awake() override;
  static void Describe(platform::Fields<HeroesHint>& f);

 private:
  void OnClick();
  HeroesHintItemData* _data = nullptr;
};

class EmptyHeroesListUIItem final : public HeroesListUIItem {
 public:
  ElementType Type() const override { return ElementType::Empty; }
  void SetListData(HeroesListUIItemData* data) override;
  static void Describe(platform::Fields<EmptyHeroesListUIItem>&) {}
};

// The clan or community hero while the player may not use it: a name, more info and a view of the hero.
class LockedHeroListItem final : public HeroesListUIItem {
 public:
  ElementType _type = ElementType::LockedDiscord;
  generic::Ref<platform::Label> _name;
  generic::Ref<platform::Button> _moreButton;
  generic::Ref<platform::Button> _viewButton;
  std::function<void()> More;
  std::function<void()> ViewHero;

  ElementType Type() const override { return _type; }
  void SetListData(HeroesListUIItemData*) override {}
  void SetName(const std::string& text);
  void Awake() override;
  static void Describe(platform::Fields<LockedHeroListItem>& f);

 private:
  void OnMore() {
    if (More) More();
  }
  void OnView() {
    if (ViewHero) ViewHero();
  }
};

// A record of the kind a cell expects; std::bad_cast for another kind, null for none.
template <class T>
T* RecordAs(HeroesListUIItemData* data) {
  if (!data) return nullptr;
  return &dynamic_cast<T&>(*data);
}

}  // namespace orvik::features::heroes
