// The small widgets of the expanded hero screen: the valor block and its two-step confirmation, the
// star elixir offer, an ability row and a star upgrade cost cell.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::config {
struct HeroRarityEntry;
}
namespace orvik::model {
class HeroInfo;
struct HeroAbilityInfo;
struct LootUIItemData;
}  // namespace orvik::model
namespace orvik::platform {
class Button;
class CanvasImage;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::heroes {

// The hero's valor: a plain line, the upgrade block once the hero is at its last rarity and level cap,
// and the elixir block while the player holds valor elixir.
class HeroExpandedUIValorWidget final : public platform::Component {
 public:
  generic::Ref<platform::Node> _rootS;
  generic::Ref<platform::Label> _currentValorS, _currentBonusS;
  generic::Ref<platform::Node> _rootU;
  generic::Ref<platform::Button> _buttonU;
  generic::Ref<platform::Node> _rootE;
  generic::Ref<platform::Label> _currentValorE, _currentBonusE, _countE;
  generic::Ref<platform::Button> _buttonE;

  generic::Enevt<> OnUpgrade;
  generic::Enevt<> OnElixir;

  void SetData(const model::HeroInfo& info, std::int32_t maxValor, bool hasBattler, std::int32_t lootCount);
  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<HeroExpandedUIValorWidget>& f);

 private:
  void Upgrade() { OnUpgrade.Dispatch(); }
  void Elixir() { OnElixir.Dispatch(); }
};

// Asks before valor is raised: twice for valor paid by resetting the hero, once for the elixir.
class UpdateValorPopupWidget final : public platform::Component {
 public:
  static constexpr std::string_view StepOneKey = "VALOR_UPDATE_TEXT1";
  static constexpr std::string_view StepTwoKey = "VALOR_UPDATE_TEXT2";
  static constexpr std::string_view SpecialKey = "VALOR_UPDATE_TEXT0_POTION";

  generic::Ref<platform::Label> _text;
  generic::Ref<platform::Button> _backButton, _okButton;
  // True for valor paid by the hero's reset, false for the elixir.
  generic::Enevt<bool> UpdateValor;

  void Show();
  void ShowSpecial();
  void Close();
  void OnOk();
  std::optional<bool> Mode() const { return _mode; }
  bool FirstStep() const { return _firstStep; }
  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<UpdateValorPopupWidget>& f);

 private:
  bool _firstStep = true;
  std::optional<bool> _mode;
  bool _wired = false;
};

// Offers the next rarity for one star elixir, with what the rarity brings.
class HeroViewStarElixirWidget final : public platform::Component {
 public:
  static constexpr std::string_view MaxLevelKey = "POPUP_RARITY_MAX_LEVEL";
  static constexpr std::string_view MaxGildKey = "POPUP_RARITY_MAX_GILD";
  static constexpr std::string_view DPSBonusKey = "POPUP_RARITY_DPS_BONUS";
  static constexpr std::string_view MsgKey = "HERO_EXPANDED_STAR_ELIXIR_TEXT";
  static constexpr std::string_view YouHaveKey = "HERO_EXPANDED_STAR_ELIXIR_YOU_HAVE";

  generic::Ref<platform::Label> _newRarityMsg, _newMaxLvlMsg, _newMaxGildMsg, _dmgIncreaseMsg, _youHaveMsg;
  generic::Ref<platform::Button> _btn;
  generic::Enevt<> IncreaseBtnClick;

  void SetData(const config::HeroRarityEntry& current, const config::HeroRarityEntry& next,
               std::int32_t lootCount);
  void SetActive(bool value);
  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<HeroViewStarElixirWidget>& f);

 private:
  void OnClick() { IncreaseBtnClick.Dispatch(); }
};

// One ability of a hero: icon, name, the level it unlocks at, and a hint of its rewards.
class HeroAbilityUIItem final : public platform::Component {
 public:
  generic::Ref<platform::CanvasImage> _icon;
  generic::Ref<platform::Label> _name, _description;
  generic::Ref<platform::Button> _hintButton;
  generic::Enevt<std::int32_t> HintClicked;

  void SetData(const model::HeroAbilityInfo& ability);
  std::int32_t AbilityId() const { return _id; }
  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<HeroAbilityUIItem>& f);

 private:
  void OnHint() { HintClicked.Dispatch(_id); }
  std::int32_t _id = 0;
};

// One item that the next star level asks for: its icon, whether the player owns it, or an empty place.
class HeroStarsUIItem final : public platform::Component {
 public:
  generic::Ref<platform::CanvasImage> _icon;
  generic::Ref<platform::Node> _ownedMark, _missingMark, _emptyMark;
  generic::Ref<platform::Button> _button;
  generic::Enevt<std::int32_t> Clicked;

  void SetData(std::int32_t index, const std::shared_ptr<model::LootUIItemData>& item, bool owned);
  void SetEmpty(std::int32_t index);
  bool Empty() const { return _empty; }
  bool Owned() const { return _owned; }
  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<HeroStarsUIItem>& f);

 private:
  void OnClick();
  std::int32_t _index = 0;
  bool _empty = true;
  bool _owned = false;
  bool _wired = false;
};

}  // namespace orvik::features::heroes
