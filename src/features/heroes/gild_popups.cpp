/*
 * Shows a hero's gild rank in two popups and queues the second of them from a command. Both popups
 * wire their buttons once in Init, fill themselves from an arguments object in OnShow and place
 * their dialog last. The actions popup changes nothing itself: each button passes a step to the
 * callback from the arguments. The command gathers the notice's arguments from config and profile,
 * and gives up if one of the entries it needs is missing.
 */
#include "features/heroes/gild_popups.h"

#include <fmt/core.h>

#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "features/heroes/hero_cells.h"
#include "features/heroes/hero_texts.h"
#include "model/heroes/hero_data.h"
#include "model/heroes/hero_frame_registry.h"
#include "model/heroes/hero_services.h"
#include "model/heroes/heroes_profile_interface.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::features::heroes {

using platform::SetActive;
using platform::SetText;
using platform::WireClick;

namespace {

std::string SoulIcon() { return texts::WithTags("@soul@"); }
std::string GildIcon() { return texts::WithTags("@guild@"); }

// One action row: shown only when its condition holds, and then given its price.
void ShowRow(const generic::Ref<platform::Node>& root, bool shown,
             const generic::Ref<platform::Label>& caption, std::string text) {
  // Turns the row off as well as on, because a popup shown again may still have it on from the
  // previous hero. A hidden row keeps its old caption.
  SetActive(root, shown);
  if (shown) SetText(caption, std::move(text));
}

// Over a screen in a side panel's place, the dialog and its fade stand in that place; in the middle of
// the wide screen the dialog is drawn at `wideScale`.
void StandInPlace(platform::Node* content, platform::Node* dialog, platform::Button* fade,
                  ui::PanelPlaceStand& stand, float wideScale) {
  // Needs both the content and the dialog; the fade may be missing and is then passed as null.
  if (content != nullptr && dialog != nullptr)
    stand.Stand(*content, *dialog, fade != nullptr ? &fade->OwnerNode() : nullptr, wideScale);
}

}  // namespace

// --- actions

std::string GildActionsUIPopup::CostCaption(const GildCost& cost) {
  // The pair holds gild points first and souls second, but the caption prints souls first. A cost
  // of {30, 500} gives the soul icon with 500 on the first line and the gild icon with 30 on the
  // second.
  return fmt::format("{} {}\n{} {}", SoulIcon(), cost.second, GildIcon(), cost.first);
}

void GildActionsUIPopup::Init() {
  // Keeps a repeated Init from wiring the same handlers twice, which could make one press act
  // twice.
  if (_wired) return;
  _wired = true;
  // A tap on the fade closes the popup just as the back button does.
  WireClick(_fadeButton, true, this, &GildActionsUIPopup::OnBack);
  WireClick(_backButton, true, this, &GildActionsUIPopup::OnBack);
  WireClick(_degildButton, true, this, &GildActionsUIPopup::OnReset);
  WireClick(_gildOnceButton, true, this, &GildActionsUIPopup::OnOnce);
  WireClick(_gildToMaxButton, true, this, &GildActionsUIPopup::OnMax);
  WireClick(_gild25Button, true, this, &GildActionsUIPopup::On25);
  WireClick(_gild100Button, true, this, &GildActionsUIPopup::On100);
}

// Mirrors Init pair by pair; a button added there needs its release here, or its click could reach
// a destroyed popup.
void GildActionsUIPopup::OnDestroy() {
  WireClick(_fadeButton, false, this, &GildActionsUIPopup::OnBack);
  WireClick(_backButton, false, this, &GildActionsUIPopup::OnBack);
  WireClick(_degildButton, false, this, &GildActionsUIPopup::OnReset);
  WireClick(_gildOnceButton, false, this, &GildActionsUIPopup::OnOnce);
  WireClick(_gildToMaxButton, false, this, &GildActionsUIPopup::OnMax);
  WireClick(_gild25Button, false, this, &GildActionsUIPopup::On25);
  WireClick(_gild100Button, false, this, &GildActionsUIPopup::On100);
}

void GildActionsUIPopup::Act(HeroGildingStep step) {
  // The callback is empty until arguments have been shown, or if they carry none. The popup is not
  // closed here, so that is left to the callback.
  if (_action) _action(step);
}

void GildActionsUIPopup::OnShow(std::shared_ptr<GildActionsUIPopupArgs> args) {
  // Null arguments leave the previous contents and callback in place.
  if (!args) return;
  // Replaced on each showing, so the buttons act for the hero now displayed although they were
  // wired just once.
  _action = args->Action;
  if (auto* portrait = _portrait.Get()) {
    portrait->AllowCrown = true;
    portrait->SetHero(args->Info.ConfigId, args->FrameData);
    // Set on each showing, in both directions, so the grey look of a blocked hero does not stay
    // for the next one.
    portrait->SetDesaturated(args->Blocked);
  }
  // The second argument is the fallback text, which for config id 7 reads "Hero 7".
  SetText(_name, texts::Get(args->NameID, fmt::format("Hero {}", args->Info.ConfigId)));
  // With rank 3 of 10 and a bonus percent of 15, the fallback wording gives "Gild 3/10 (+15%)".
  SetText(_rank, fmt::format("{} (+{}%)",
                             fmt::format("{} {}/{}", texts::Get("GILDED_HEROES_RANK", "Gild"), args->GildRank,
                                         args->MaxGildRank),
                             texts::BonusPercent(args->GildMultiplier)));
  // A blocked hero loses all action rows whatever their own flags say, and gets the blocked text
  // instead; name, rank and portrait are still shown.
  const bool open = !args->Blocked;
  ShowRow(_gildOnceRoot, args->ShowGildOnceButton && open, _gildOnceCost, CostCaption(args->GildOnceCost));
  // Showing and enabling are separate: the row can be visible with its price while the button
  // cannot be pressed. Only this button and the reset one have such a flag; the max, 25 and 100
  // rows are just shown or hidden.
  if (auto* b = _gildOnceButton.Get(); b && args->ShowGildOnceButton && open)
    b->SetInteractable(args->EnableGildOnceButton);
  ShowRow(_gildToMaxRoot, args->ShowGildToMaxButton && open, _gildToMaxCost,
          CostCaption(args->GildToMaxCost));
  // The reset is priced in souls alone, so it has a single line instead of CostCaption's two.
  ShowRow(_degildRoot, args->ShowDegildButton && open, _degildCost,
          fmt::format("{} {}", SoulIcon(), args->DegildCost));
  if (args->ShowDegildButton && open) {
    if (auto* b = _degildButton.Get()) b->SetInteractable(args->EnableDegildButton);
    // The regained points fill the {0} of the text: a gain of 120 makes the fallback end in "120".
    SetText(_degildText, texts::Format(texts::Get(DegildTextKey, "Reset and regain gild points: {0}"),
                                       std::to_string(args->DegildPointsGain)));
  }
  ShowRow(_gild25Root, args->ShowGild25Button && open, _gild25Cost, CostCaption(args->Gild25Cost));
  ShowRow(_gild100Root, args->ShowGild100Button && open, _gild100Cost, CostCaption(args->Gild100Cost));
  ShowRow(_blockedRoot, args->Blocked, _blockedText,
          texts::Get(DegildBlockedKey, "The hero is away: its gild cannot change now."));
  // Also runs for a blocked hero, since placement does not depend on which rows are visible.
  StandInPlace(Content(), _dialog.Get(), _fadeButton.Get(), _stand, _wideScale);
}

// All parts are optional, which is why OnShow checks each portrait or button pointer before using
// it. The names must match those in the template.
void GildActionsUIPopup::Describe(platform::Fields<GildActionsUIPopup>& f) {
  f.Optional("_fadeButton", &GildActionsUIPopup::_fadeButton)
      .Optional("_backButton", &GildActionsUIPopup::_backButton)
      .Optional("_portrait", &GildActionsUIPopup::_portrait)
      .Optional("_name", &GildActionsUIPopup::_name)
      .Optional("_rank", &GildActionsUIPopup::_rank)
      .Optional("_gildToMaxRoot", &GildActionsUIPopup::_gildToMaxRoot)
      .Optional("_gildOnceRoot", &GildActionsUIPopup::_gildOnceRoot)
      .Optional("_degildRoot", &GildActionsUIPopup::_degildRoot)
      .Optional("_gild25Root", &GildActionsUIPopup::_gild25Root)
      .Optional("_gild100Root", &GildActionsUIPopup::_gild100Root)
      .Optional("_blockedRoot", &GildActionsUIPopup::_blockedRoot)
      .Optional("_gildToMaxButton", &GildActionsUIPopup::_gildToMaxButton)
      .Optional("_gildOnceButton", &GildActionsUIPopup::_gildOnceButton)
      .Optional("_degildButton", &GildActionsUIPopup::_degildButton)
      .Optional("_gild25Button", &GildActionsUIPopup::_gild25Button)
      .Optional("_gild100Button", &GildActionsUIPopup::_gild100Button)
      .Optional("_gildToMaxCost", &GildActionsUIPopup::_gildToMaxCost)
      .Optional("_gildOnceCost", &GildActionsUIPopup::_gildOnceCost)
      .Optional("_degildCost", &GildActionsUIPopup::_degildCost)
      .Optional("_degildText", &GildActionsUIPopup::_degildText)
      .Optional("_gild25Cost", &GildActionsUIPopup::_gild25Cost)
      .Optional("_gild100Cost", &GildActionsUIPopup::_gild100Cost)
      .Optional("_blockedText", &GildActionsUIPopup::_blockedText)
      .Optional("_dialog", &GildActionsUIPopup::_dialog)
      .Optional("_wideScale", &GildActionsUIPopup::_wideScale);
}

// --- the gilded notice

void GildedHeroUIPopup::Init() {
  // The same guard as in the actions popup: the handlers are added once however often Init runs.
  if (_wired) return;
  _wired = true;
  // The notice asks for no choice, so the fade and the OK button share one handler that closes it.
  WireClick(_fadeButton, true, this, &GildedHeroUIPopup::OnOk);
  WireClick(_okButton, true, this, &GildedHeroUIPopup::OnOk);
}

void GildedHeroUIPopup::OnDestroy() {
  WireClick(_fadeButton, false, this, &GildedHeroUIPopup::OnOk);
  WireClick(_okButton, false, this, &GildedHeroUIPopup::OnOk);
}

void GildedHeroUIPopup::OnShow(std::shared_ptr<GildedHeroUIPopupArgs> args) {
  if (!args) return;
  // The placeholders are filled in order: name, rank, highest rank, bonus. A translation may move
  // them around but must keep their numbers. The plus sign and the percent sign come with the last
  // value, so the text itself should not add them.
  SetText(_text, texts::Format(texts::Get(GildTextKey, "{0} was gilded: rank {1} of {2}, damage {3}"),
                               texts::Get(args->NameID, fmt::format("Hero {}", args->Info.ConfigId)),
                               std::to_string(args->GildRank), std::to_string(args->MaxGildLevel),
                               fmt::format("+{}%", texts::BonusPercent(args->GildMultiplier))));
  if (auto* portrait = _portrait.Get()) portrait->SetHero(args->Info.ConfigId, args->FrameData);
  StandInPlace(Content(), _dialog.Get(), _fadeButton.Get(), _stand, _wideScale);
}

void GildedHeroUIPopup::Describe(platform::Fields<GildedHeroUIPopup>& f) {
  f.Optional("_fadeButton", &GildedHeroUIPopup::_fadeButton)
      .Optional("_okButton", &GildedHeroUIPopup::_okButton)
      .Optional("_text", &GildedHeroUIPopup::_text)
      .Optional("_portrait", &GildedHeroUIPopup::_portrait)
      .Optional("_dialog", &GildedHeroUIPopup::_dialog)
      .Optional("_wideScale", &GildedHeroUIPopup::_wideScale);
}

void ShowHeroGildedPopupCommand::Execute(std::int32_t configId, std::int32_t /*count*/) {
  // Config entry, profile data and rarity are all required; if one is missing, no popup is queued.
  // The count parameter is not used.
  auto entry = HeroesConfig->GetHeroEntry(configId);
  const model::HeroData* hero = HeroesProfile->GetHeroData(configId);
  if (!entry || !hero) return;
  // The highest rank belongs to the rarity, and the rarity is taken from the player's own hero
  // data, not from the config entry.
  auto rarity = HeroesConfig->GetRarityEntry(hero->Rarity);
  if (!rarity) return;
  auto args = std::make_shared<GildedHeroUIPopupArgs>();
  args->Info = PortraitInfoOf(*entry);
  args->NameID = entry->NameID;
  // A hero without frame data still gets its notice, with a default HeroFrameData.
  args->FrameData = HeroFrameRegistry->GetFrameSpriteData(*hero).value_or(HeroFrameData{});
  args->GildRank = hero->Gild;
  args->MaxGildLevel = rarity->MaxGildLevel;
  // Derived from the same rank that is stored above, so the rank and the bonus in the message
  // agree.
  args->GildMultiplier = HeroesHelper->GetGildBasedMultiplier(hero->Gild);
  PopupManager->ShowPopup<GildedHeroUIPopup>(args);
}

}  // namespace orvik::features::heroes
