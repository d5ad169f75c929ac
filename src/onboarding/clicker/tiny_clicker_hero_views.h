// The hero views of the canvas screen: a row of the heroes list, the hero's detail view with its
// abilities, and the panel that offers to link an account.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "onboarding/clicker/tiny_clicker_canvas.h"
#include "platform/render/color.h"
#include "platform/templates/template_ref.h"

namespace orvik::gui {
// Forward declarations are enough here, as the widgets are held through refs and used in the
// source file.
class ImageBind;
}
namespace orvik::platform {
class Button;
class CanvasImage;
class Label;
class RawImage;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::onboarding {

// The button's caption key, tint and whether it can be pressed, by the hero's state.
struct HeroButtonLook {
  // LookOf fills the fields by position, so their order matters: swapping the two flags would
  // still compile, but would exchange tint and press state.
  std::string Key;
  bool Upgrade = false;
  bool Interactable = false;
};
HeroButtonLook LookOf(TinyHeroState state);

// One row of the list. The owner sets the click callbacks and calls SetData whenever the hero
// changes; the row keeps nothing of the hero but its id.
class TinyClickerHeroItem final : public platform::Component {
 public:
  static constexpr float Height = 220;

  generic::Ref<platform::Label> _name;
  generic::Ref<platform::Button> _button;
  generic::Ref<platform::CanvasImage> _buttonColor;
  generic::Ref<platform::Label> _buttonText;
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::RawImage> _avatar;
  generic::Ref<gui::ImageBind> _frame;
  generic::Ref<platform::Label> _priceText;
  generic::Ref<platform::Label> _levelText;
  generic::Ref<platform::Label> _dpsText;
  // Both tints are white unless the template sets them, and then hire and upgrade buttons look
  // alike.
  platform::Color _getColor = platform::colors::White;
  platform::Color _upgColor = platform::colors::White;
  generic::Ref<gui::ImageBind> _attackType;
  std::string _dpcSprite = "Icon_clickdamage_neutral";
  std::string _dpsSprite = "Icon_dps_neutral";
  generic::Ref<gui::ImageBind> _tinyAbilityIcon;
  generic::Ref<platform::Label> _tinyAbilityLevel;

  // Both callbacks receive the id stored by the last SetData; an unset one is skipped.
  std::function<void(int)> LevelButtonClicked;
  std::function<void(int)> PortraitButtonClicked;

  int Id() const { return _id; }
  void SetData(const TinyClickerHero& hero, TinyClickerAvatars* avatars, const GetRarityFunc& getRarity);
  Rect ButtonPosition() const;
  // Switches the same flag that SetData sets, so the next SetData replaces this value according to
  // the hero's state.
  void Toggle(bool value) { OwnerNode().SetActive(value); }
  void SetButtonEnabled(bool value);
  void OnButtonClick();
  void OnPortraitClick();
  static void Describe(platform::Fields<TinyClickerHeroItem>& f);

 private:
  // Stays 0 until the first SetData.
  int _id = 0;
};

// One ability in the detail view. SetData sets its whole content, so a row can be handed from one
// hero's ability to another's.
class TinyClickerAbilityItem final : public platform::Component {
 public:
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::Label> _name;
  generic::Ref<platform::Label> _descr;
  generic::Ref<platform::Label> _lock;
  // Active only while the ability is locked.
  generic::Ref<platform::Node> _lockRoot;

  void SetData(const TinyClickerAbilityConfig& ability, bool isUnlocked);
  static void Describe(platform::Fields<TinyClickerAbilityItem>& f);
};

// The detail view of one hero. It keeps no hero data, so the owner has to pass the hero again for
// each update.
class TinyClickerHeroExpanded final : public BaseTinyClickerHeroExpanded {
 public:
  generic::Ref<platform::Node> _root;
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::Label> _name;
  generic::Ref<platform::Label> _descr;
  generic::Ref<platform::Label> _rarity;
  generic::Ref<platform::RawImage> _avatar;
  generic::Ref<gui::ImageBind> _frame;
  generic::Ref<platform::Label> _dps;
  generic::Ref<platform::Label> _nextDps;
  generic::Ref<gui::ImageBind> _dpsIcon;
  generic::Ref<gui::ImageBind> _nextDpsIcon;
  std::string _dpsIconSprite = "Icon_dps_neutral";
  std::string _dpcIconSprite = "Icon_clickdamage_neutral";
  generic::Ref<platform::Button> _button;
  generic::Ref<platform::CanvasImage> _buttonColor;
  platform::Color _buttonGetColor = platform::colors::White;
  platform::Color _buttonUpgColor = platform::colors::White;
  generic::Ref<platform::Label> _buttonText;
  generic::Ref<platform::Label> _buttonPrice;
  generic::Ref<platform::Label> _level;
  generic::Ref<platform::Node> _abilitiesRoot;
  // Source of the ability rows, placed under _abilitiesRoot; both are needed for the rows to
  // appear.
  platform::TemplateRef _abilityItemPrefab;

  // Reads the root's own flag, not that of its parents; a view without a root is never visible.
  bool Visible() const override { return _root.Get() && _root->ActiveSelf(); }
  void Hide() override;
  void Show(const TinyClickerHero& data, TinyClickerAvatars* avatars, const TinyRarityView& rarity) override;
  void UpdateHeroExpanded(const TinyClickerHero& data, Quad dpsPerc, Quad nextDpsPerc) override;
  // Counts the rows made so far, including those switched off, so it can exceed the number of
  // abilities of the hero on show.
  std::size_t AbilityRows() const { return _abilityItems.size(); }
  void OnCloseClick();
  void OnButtonClick();
  static void Describe(platform::Fields<TinyClickerHeroExpanded>& f);

 private:
  // Row i shows ability i. The list grows to the largest number of abilities shown and does not
  // shrink.
  std::vector<generic::Ref<TinyClickerAbilityItem>> _abilityItems;
};

// Offers to link an account the player already has; nothing in the onboarding opens it yet.
class TinyClickerAccount final : public platform::Component {
 public:
  generic::Ref<platform::Node> _root;
  generic::Ref<platform::Label> _userTitle;
  generic::Ref<platform::Label> _level;
  generic::Ref<platform::Label> _hint;
  generic::Ref<gui::ImageBind> _avatar;
  generic::Ref<gui::ImageBind> _country;

  // None while the popup waits; afterwards the answer stays until PopupRoutine starts again.
  AccountDecision Decision() const { return _decision; }
  generic::Steps PopupRoutine(std::string userTitle, int level, std::string avatar, std::string country,
                              generic::Json icons);
  // Only records the answer. The routine notices it at its next check and hides the panel, and a
  // second click before that check replaces the first.
  void OnLinkClick() { _decision = AccountDecision::Link; }
  void OnSkipClick() { _decision = AccountDecision::Skip; }
  void Show();
  void Hide();
  static void Describe(platform::Fields<TinyClickerAccount>& f);

 private:
  AccountDecision _decision = AccountDecision::None;
};

}  // namespace orvik::onboarding
