#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "config/abilities/ability_entries.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/abilities/abilities.h"
#include "platform/render/color.h"
#include "ui/hud/ability_timer_text.h"
#include "ui/screens/base_view.h"

namespace orvik::platform {
class Label;
class Node;
class RectTransform;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::gui {
class ImageBind;
}

namespace orvik::ui {

class AbilityButton;
class AscensionPopup;
class BankConfirmationUIPopup;
class HudAbilityTimers;

// What the panel shows of one ability: the live ability, the hero who unlocks it and at which level,
// and whether the current game mode forbids it.
struct AbilityUIData {
  model::AbilityInfo info;
  // The unlocking hero's name as shown: a hero's text, or for the clicking hero the player's own name as
  // it stands; empty when no hero unlocks it.
  std::string heroName;
  std::int32_t heroLevel = 0;
  bool disabled = false;
};

// One row of the abilities list, and the card that a long press shows.
class AbilityInfoItem : public platform::Component {
 public:
  static constexpr std::string_view UnlockedByKey = "ABILITIES_UNLOCKED_BY";

  config::AbilityType Type() const { return _type; }
  void SetInfo(const model::AbilityInfo& info, const std::string& heroName, std::int32_t heroLevel);
  // Every graphic of the row off or on again, the row keeping its place.
  void SetGraphicsVisible(bool visible);
  static void Describe(platform::Fields<AbilityInfoItem>& f);

 private:
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::Label> _name, _unlockedBy, _description;
  config::AbilityType _type = config::AbilityType::Undefined;
};

// The list of every ability with the hero who unlocks it.
class AbilitiesInfoPopup : public platform::Component {
 public:
  generic::Enevt<> BackButtonClicked;

  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  void SetVisible(bool visible);
  bool Visible() const;
  void SetPanel(const std::vector<AbilityUIData>& datas);
  void Refresh(const model::AbilityInfo& info, const std::string& heroName, std::int32_t heroLevel);
  void OnBackClick() { BackButtonClicked.Dispatch(); }
  static void Describe(platform::Fields<AbilitiesInfoPopup>& f);

 private:
  std::vector<generic::Ref<AbilityInfoItem>> _items;
  generic::Ref<platform::Node> _root;
};

// The abilities panel: one button per timed ability with its countdown, the long-press card, the
// list of all abilities, the ascension dialogue and the panel's own timers grid. Its mediator pushes
// the abilities in and hears the presses.
class AbilitiesUIView : public InteractableView {
 public:
  generic::Enevt<> HideButtonClicked;
  generic::Enevt<config::AbilityType> ButtonClicked;
  generic::Enevt<> InfoButtonClicked;
  generic::Enevt<> ResetCooldownsButtonClicked;

  void Localize();
  void Initialize(std::vector<AbilityUIData> datas);
  void SetButtonState(const model::AbilityInfo& info, config::AbilityType lastUsed, bool doubleEffect,
                      bool isDisabled);
  void SetCooldownAbilityHint(config::AbilityType type);
  void SetDoubleEffectVisible(bool isVisible);
  // 1 shows the panel in full, 0 slides it away.
  void SetPanelPosition(float position);
  void RefreshAbilityInfo(const AbilityUIData& data);
  void SetInfoPanelVisible(bool isVisible);
  // The paid reset is offered only while the bank sells it.
  void SetResetCooldownsVisible(bool isVisible);
  bool ResetCooldownsVisible() const;

  AscensionPopup* GetAscensionPopup() const;
  AbilitiesInfoPopup* InfoPopup() const;
  HudAbilityTimers* Timers() const;
  BankConfirmationUIPopup* ConfirmationPopup() const;
  AbilityButton* ButtonOf(config::AbilityType type) const;
  AbilityInfoItem* ItemInfo() const;
  bool ItemInfoShown() const;
  bool CooldownHintShown() const;
  std::string CooldownHintSprite() const;
  const std::vector<AbilityUIData>& Datas() const { return _datas; }

  // The countdown in the unit words of the player's language.
  static std::string FormatTimer(double totalSeconds);

  void OnHideClick() { HideButtonClicked.Dispatch(); }
  void OnInfoClick() { InfoButtonClicked.Dispatch(); }
  void OnResetCooldownsClick() { ResetCooldownsButtonClicked.Dispatch(); }

  static void Describe(platform::Fields<AbilitiesUIView>& f);

 protected:
  void OnInitialize() override;

 private:
  void OnButtonClicked(config::AbilityType type) { ButtonClicked.Dispatch(type); }
  void OnLongPressEnter(config::AbilityType type);
  void OnLongPressExit();
  void ShowItemInfo(bool shown);

  generic::Ref<platform::Node> _buttonsPanel, _cooldownHintRoot, _resetCooldownsButton;
  std::vector<generic::Ref<AbilityButton>> _buttons;
  generic::Ref<AbilityInfoItem> _itemInfoPopup;
  generic::Ref<gui::ImageBind> _cooldownHint;
  generic::Ref<HudAbilityTimers> _timers;
  generic::Ref<AscensionPopup> _ascensionPopup;
  generic::Ref<AbilitiesInfoPopup> _infoPopup;
  generic::Ref<BankConfirmationUIPopup> _confirmationPopup;
  glm::vec2 _slideOffset{0, -200};
  platform::Color _cooldownTimerColor{1, 0, 0, 1};
  platform::Color _activeTimerColor{0, 1, 0, 1};
  platform::Color _cooldownOverlayColor{0.5F, 0.5F, 0.5F, 1};
  platform::Color _activeOverlayColor{0.5F, 0.5F, 0.5F, 1};

  std::map<config::AbilityType, generic::Ref<AbilityButton>> _buttonsByType;
  std::vector<AbilityUIData> _datas;
  glm::vec2 _panelHome{0};
  bool _panelHomeKnown = false;

  static AbilityTimerWords _words;
};

}  // namespace orvik::ui
