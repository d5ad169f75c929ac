/*
 * Fills and closes two popups, one for a fight's result and one for a single tip. The Show
 * functions at the end wrap the data in an args object and hand it to the popup manager; OnShow
 * then picks the part that fits the outcome or tip type and writes texts and pictures into it.
 * Small helpers do the writing and skip any reference that is unset. Button handlers are added in
 * Awake and taken off in OnDestroy, and a result that has nothing to show closes its popup from
 * within OnShow.
 */
#include "features/pvp/pvp_result_popup.h"

#include <string>

#include "config/heroes/hero_entries.h"
#include "generic/handlers/handler.h"
#include "generic/numbers/big_number.h"
#include "gui/sprites/image_bind.h"
#include "gui/sprites/sprite_manager.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "platform/canvas/label.h"
#include "platform/render/color.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "ui/models/ui_helper.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/widgets/hero_avatar_setter.h"

namespace orvik::features::pvp {

namespace {

using model::PVPTipType;
using model::VersusOutcome;

const localization::Localization& Texts() { return localization::Localization::Shared(); }

// Like the helpers below, does nothing when the reference is unset, so callers need no checks of
// their own.
void Reveal(const generic::Ref<platform::Node>& node, bool on) {
  if (platform::Node* n = node.Get()) n->SetActive(on);
}

void SetText(const generic::Ref<platform::Label>& label, std::string text) {
  if (platform::Label* l = label.Get()) l->SetText(std::move(text));
}

void SetSprite(const generic::Ref<gui::ImageBind>& image, std::string name) {
  if (gui::ImageBind* bind = image.Get()) bind->SetSpriteName(std::move(name));
}

// A picture the content lacks is left out rather than shown as an empty frame.
void SetSpriteOrHide(const generic::Ref<gui::ImageBind>& image, const std::string& name) {
  gui::ImageBind* bind = image.Get();
  if (bind == nullptr) return;
  const bool known = gui::SpriteManager::FindSprite(name, false) != nullptr;
  // Set both ways, so a picture hidden for one tip comes back when a later one has its sprite.
  bind->OwnerNode().SetActive(known);
  if (known) bind->SetSpriteName(name);
}

void SetHero(const generic::Ref<ui::HeroAvatarSetter>& avatar, const config::HeroConfigEntry& hero) {
  if (ui::HeroAvatarSetter* setter = avatar.Get()) setter->SetData(hero);
}

// Adding goes through the action button, removing through the plain button inside it. The removal
// is given a newly built handler, so it has to name the same object and method as the one that was
// added.
void Listen(const generic::Ref<gui::ActionButton>& ref, const generic::Handler<>& handler, bool on) {
  gui::ActionButton* button = ref.Get();
  if (button == nullptr) return;
  if (on) {
    button->Subscribe(handler);
  } else if (platform::Button* plain = button->Button()) {
    plain->onClick.Listeners.Unsubscribe(handler);
  }
}

// The sprite tag a reward's amount is followed by; none for no reward.
std::string RewardSprite(config::LootType type) {
  switch (type) {
    case config::LootType::Heart:
      return "<sprite=currency_heart>";
    case config::LootType::Gold:
      return "<sprite=UI_StatsBar_Icon_Coin>";
    case config::LootType::Bottle:
      return "<sprite=currency_bottle>";
    default:
      return {};
  }
}

// The value of a reward stands out in the warm gold of the theme.
constexpr platform::Color kCurrencyValueColor{1.0F, 0.82F, 0.36F, 1.0F};

// The members point at string literals, which live as long as the program, so rows can be
// constexpr and copied freely.
struct Tip {
  PVPTipType type;
  const char* text;
  const char* tipSprite;
  const char* heroSprite;
  // The portrait shown when the content has no picture of the tip's own.
  const char* heroPortrait;
};

// One row for each tip type; a type without a row would leave the popup's content as it was. Rows
// may share pictures, as BuyVip and BuyVipOffline do with tip_3.
constexpr Tip kTips[] = {
    {PVPTipType::BuyHeroes, "POPUP_PVP_HELP_01", "tip_1", "UI_hero02", "hero_2"},
    {PVPTipType::ActivateAbilities, "POPUP_PVP_HELP_02", "tip_2", "UI_hero03", "hero_3"},
    {PVPTipType::BuyVip, "POPUP_PVP_HELP_03", "tip_3", "UI_hero16", "hero_16"},
    {PVPTipType::UpgradeSkills, "POPUP_PVP_HELP_04", "tip_4", "UI_hero05", "hero_5"},
    {PVPTipType::UpgradeCrits, "POPUP_PVP_HELP_05", "tip_5", "UI_hero10", "hero_10"},
    {PVPTipType::BuyDamageAndCritArtifacts, "POPUP_PVP_HELP_06", "tip_6", "UI_hero16", "hero_16"},
    {PVPTipType::UpgradePVPSkills, "POPUP_PVP_HELP_07", "tip_7", "UI_hero05", "hero_5"},
    {PVPTipType::BuyAntiCritArtifact, "POPUP_PVP_HELP_08", "tip_8", "UI_hero10", "hero_10"},
    {PVPTipType::BuyVipOffline, "POPUP_PVP_HELP_09", "tip_3", "UI_hero16", "hero_16"},
};

}  // namespace

void PVPResultUIPopup::Awake() {
  Popup::Awake();
  for (auto& button : _okButtons)
    Listen(button, generic::Handler<>(this, &PVPResultUIPopup::OnOkClicked), true);
}

void PVPResultUIPopup::OnDestroy() {
  for (auto& button : _okButtons)
    Listen(button, generic::Handler<>(this, &PVPResultUIPopup::OnOkClicked), false);
}

void PVPResultUIPopup::OnOkClicked() {
  // Taken first: the action may queue the next popup, which must not see this one's action.
  std::function<void()> onOk = std::exchange(_onOk, nullptr);
  // Runs before the popup closes. A second click finds the action already taken and only closes.
  if (onOk) onOk();
  Close();
}

void PVPResultUIPopup::OnShow(std::shared_ptr<PVPResultPopupArgs> args) {
  _onOk = args ? args->OnOk : nullptr;
  // Shown again each time, because a defeat without a hero hides it.
  Reveal(_background, true);
  const model::IPVPInfo* info = args ? args->PVPInfo.get() : nullptr;
  // Missing args or info read as Undefined, which ends in Close. The branches that dereference
  // info are therefore reached only when there is one.
  const VersusOutcome outcome = info != nullptr ? info->Outcome() : VersusOutcome::Undefined;
  // A surrender is shown as a defeat.
  const bool defeat = outcome == VersusOutcome::Defeat || outcome == VersusOutcome::PlayerSurrendered;
  // All three roots are set on each showing, so a part left visible by an earlier result goes
  // away.
  Reveal(_victoryRoot, outcome == VersusOutcome::Victory);
  Reveal(_defeatRoot, defeat);
  Reveal(_trackedRoot, outcome == VersusOutcome::NotYetStarted);
  if (outcome == VersusOutcome::Victory) {
    ShowVictory(*info);
  } else if (defeat) {
    ShowDefeat(*info);
  } else if (outcome == VersusOutcome::NotYetStarted) {
    SetText(_trackedName, Texts().Format(TrackedMessageKey, {ui::UIHelper::Literal(info->OpponentName())}));
    SetSprite(_trackedFlag, info->OpponentFlag());
  } else {
    // A draw, a run left or no result has nothing to show: the popup closes at once, as a victory
    // without a hero does.
    Close();
  }
}

// Needs a hero, since the message names one and the portrait is drawn from it.
void PVPResultUIPopup::ShowVictory(const model::IPVPInfo& info) {
  if (info.HeroEntry() == nullptr) {
    Close();
    return;
  }
  // The opponent's name is shown as written, never as markup.
  const std::string opponent = ui::UIHelper::Literal(info.OpponentName());
  const std::string hero = Texts().Get(info.HeroEntry()->NameID);
  SetText(_victoryTitle, Texts().Format(VictoryTitleKey, {opponent}));
  SetText(_victoryMessage, Texts().Format(VictoryMessageKey, {opponent, hero}));
  // A reward of 5 hearts reads as the received text, the amount in gold and the heart tag. A type
  // without a tag leaves only the amount and a trailing space.
  SetText(_victoryReceived,
          Texts().Get(VictoryReceived) + " " +
              ui::UIHelper::AddColor(generic::BigNumber::ShortenToString(info.RewardValue()),
                                     kCurrencyValueColor) +
              " " + RewardSprite(info.RewardType()));
  SetHero(_victoryHero, *info.HeroEntry());
}

// The title is written either way. Without a hero the other root is shown, the background goes,
// and the method returns before the lines that read the hero entry.
void PVPResultUIPopup::ShowDefeat(const model::IPVPInfo& info) {
  SetText(_defeatTitle, Texts().Format(DefeatTitleKey, {ui::UIHelper::Literal(info.OpponentName())}));
  const bool withHero = info.HeroEntry() != nullptr;
  Reveal(_defeatHeroRoot, withHero);
  Reveal(_defeatNoHeroRoot, !withHero);
  if (!withHero) {
    Reveal(_background, false);
    return;
  }
  SetText(_defeatMessage, Texts().Format(DefeatMessageKey, {ui::UIHelper::Literal(info.OpponentName()),
                                                            Texts().Get(info.HeroEntry()->NameID)}));
  SetHero(_defeatHero, *info.HeroEntry());
}

// Ties each member to the field name used by the popup's template. The string is the link between
// the two, so renaming it here means renaming it there.
void PVPResultUIPopup::Describe(platform::Fields<PVPResultUIPopup>& f) {
  using P = PVPResultUIPopup;
  f.Required("_okButtons", &P::_okButtons)
      .Required("_background", &P::_background)
      .Required("_victoryRoot", &P::_victoryRoot)
      .Required("_victoryTitle", &P::_victoryTitle)
      .Required("_victoryMessage", &P::_victoryMessage)
      .Required("_victoryReceived", &P::_victoryReceived)
      .Required("_victoryHero", &P::_victoryHero)
      .Required("_defeatRoot", &P::_defeatRoot)
      .Required("_defeatTitle", &P::_defeatTitle)
      .Required("_defeatHeroRoot", &P::_defeatHeroRoot)
      .Required("_defeatNoHeroRoot", &P::_defeatNoHeroRoot)
      .Required("_defeatMessage", &P::_defeatMessage)
      .Required("_defeatHero", &P::_defeatHero)
      .Required("_trackedRoot", &P::_trackedRoot)
      .Required("_trackedName", &P::_trackedName)
      .Required("_trackedFlag", &P::_trackedFlag);
}

void PVPTipsUIPopup::Awake() {
  Popup::Awake();
  Listen(_okButton, generic::Handler<>(this, &PVPTipsUIPopup::OnOkClicked), true);
}

void PVPTipsUIPopup::OnDestroy() {
  Listen(_okButton, generic::Handler<>(this, &PVPTipsUIPopup::OnOkClicked), false);
}

// With null args the popup stays open with its content untouched, where the result popup would
// close.
void PVPTipsUIPopup::OnShow(std::shared_ptr<PVPTipsPopupArgs> args) {
  if (!args) return;
  for (const Tip& tip : kTips) {
    // The loop runs on after a match, so if a type were ever listed twice the later row would win.
    if (tip.type != args->TipType) continue;
    SetText(_message, Texts().Get(tip.text));
    SetSpriteOrHide(_tipImage, tip.tipSprite);
    // Three steps down: for BuyHeroes UI_hero02 is tried, then hero_2, and if neither exists
    // SetSpriteOrHide hides the picture.
    SetSpriteOrHide(_heroImage, gui::SpriteManager::FindSprite(tip.heroSprite, false) != nullptr
                                    ? tip.heroSprite
                                    : tip.heroPortrait);
  }
}

void PVPTipsUIPopup::Describe(platform::Fields<PVPTipsUIPopup>& f) {
  using P = PVPTipsUIPopup;
  f.Required("_okButton", &P::_okButton)
      .Required("_message", &P::_message)
      .Required("_tipImage", &P::_tipImage)
      .Required("_heroImage", &P::_heroImage);
}

// The two callbacks differ: onOk runs only from the OK button, while actionOnClose goes to the
// popup manager. A result that closes itself at once never runs onOk, so a step that must follow
// each result does not belong there.
void ShowPVPPopup(ui::IPopupManager& popups, std::shared_ptr<const model::IPVPInfo> pvpInfo,
                  std::function<void()> onOk, std::function<void()> actionOnClose) {
  popups.ShowPopup<PVPResultUIPopup>(
      std::make_shared<PVPResultPopupArgs>(std::move(pvpInfo), std::move(onOk)), std::move(actionOnClose));
}

// A tip carries no OK action of its own; the caller can only pass one for the closing.
void ShowPVPTipsPopup(ui::IPopupManager& popups, model::PVPTipType tipType,
                      std::function<void()> actionOnClose) {
  popups.ShowPopup<PVPTipsUIPopup>(std::make_shared<PVPTipsPopupArgs>(tipType), std::move(actionOnClose));
}

}  // namespace orvik::features::pvp
