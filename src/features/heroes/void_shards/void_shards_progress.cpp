/*
 * Runs the popup in which a hero lot is bought with gathered currency. The command checks the lot,
 * gives its id to the mediator and opens the panel; SetData then keeps the arguments and draws the
 * progress, the missing amount and the closest pack. The pack is bought directly through
 * _packPurchase, while the hero goes through the confirmation popup to OnConfirmationOk; both end
 * in the same purchase handler. PlayHeroBoughtAnimation moves the effects controller to its appear
 * state, and each complete SetData moves it back to idle.
 */
#include "features/heroes/void_shards/void_shards_progress.h"

#include <algorithm>

#include "config/bank/bank_config.h"
#include "config/bank/bank_entries.h"
#include "config/bank/bank_item_info.h"
#include "core/loot/loot_popup_extensions.h"
#include "engine/sound/sound_notifier.h"
#include "features/heroes/hero_cells.h"
#include "generic/numbers/big_number.h"
#include "gui/widgets/price_plates.h"
#include "model/bank/bank_helper.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/slider.h"
#include "ui/models/ui_helper.h"
#include "ui/popups/popup_texts.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::heroes {

namespace {

void Show(const generic::Ref<platform::Node>& node, bool on) {
  if (platform::Node* n = node.Get()) n->SetActive(on);
}

void Write(const generic::Ref<platform::Label>& label, const std::string& text) {
  if (platform::Label* l = label.Get()) l->SetText(text);
}

std::string Short(const generic::Quad& value) { return generic::BigNumber::ShortenToString(value); }

}  // namespace

void VoidShardsProgressUIConfirmationPopup::SetHero(const config::HeroConfigEntry& hero,
                                                    const model::HeroFrameData& frame) {
  if (HeroPortrait* portrait = _heroPortrait.Get())
    portrait->SetData(hero.IconID, hero.AnimatedAvatar.value_or(std::string()), frame);
}

void VoidShardsProgressUIConfirmationPopup::Describe(
    platform::Fields<VoidShardsProgressUIConfirmationPopup>& f) {
  using P = VoidShardsProgressUIConfirmationPopup;
  // The two click handlers are registered by name here, unlike the main popup's buttons, which
  // OnInitialize wires in code.
  f.Optional("_heroPortrait", &P::_heroPortrait)
      .Method("OnBuyClick", &P::OnBuyClick)
      .Method("OnBackClick", &P::OnBackClick);
}

void VoidShardsProgressUIPopupFXController::SetIdling() {
  _appearing = false;
  // The state being left goes off before the other comes on, so the two are never on together;
  // SetAppearing keeps the same order.
  Show(_appearState, false);
  Show(_idleState, true);
  PlayIdleFx();
}

// The hero has answered the call: what led to him, his shards against a price paid now and the button
// that called him, gives way to the button that ends the call.
void VoidShardsProgressUIPopupFXController::SetAppearing() {
  _appearing = true;
  Show(_idleState, false);
  Show(_appearState, true);
  PlayAppearFx();
}

// Swaps the effects alone. The state nodes and _appearing are left as they are, so a full change
// of state has to go through SetIdling or SetAppearing.
void VoidShardsProgressUIPopupFXController::PlayIdleFx() {
  Show(_appearEffect, false);
  Show(_idleEffect, true);
}

void VoidShardsProgressUIPopupFXController::PlayAppearFx() {
  Show(_idleEffect, false);
  Show(_appearEffect, true);
}

void VoidShardsProgressUIPopupFXController::Describe(
    platform::Fields<VoidShardsProgressUIPopupFXController>& f) {
  f.Optional("_idleEffect", &VoidShardsProgressUIPopupFXController::_idleEffect)
      .Optional("_appearEffect", &VoidShardsProgressUIPopupFXController::_appearEffect)
      .Optional("_idleState", &VoidShardsProgressUIPopupFXController::_idleState)
      .Optional("_appearState", &VoidShardsProgressUIPopupFXController::_appearState);
}

void VoidShardsProgressUIPopup::OnInitialize() {
  if (VoidShardsProgressUIConfirmationPopup* confirmation = _confirmationPopup.Get()) {
    confirmation->BackClicked.Subscribe(this, &VoidShardsProgressUIPopup::OnConfirmationBack);
    confirmation->OkClicked.Subscribe(this, &VoidShardsProgressUIPopup::OnConfirmationOk);
  }
  // The confirmation may be active in the layout, so it is hidden before the popup is first used.
  HideConfirmation();
  platform::WireClick(_buyButton, true, this, &VoidShardsProgressUIPopup::OnBuyClick);
  platform::WireClick(_closeButton, true, this, &VoidShardsProgressUIPopup::OnCloseClick);
  // The finish button of the appear state ends the popup the same way as the close button.
  platform::WireClick(_finishButton, true, this, &VoidShardsProgressUIPopup::OnCloseClick);
  platform::WireClick(_activateButton, true, this, &VoidShardsProgressUIPopup::OnActivateClick);
}

// Undoes the button wiring of OnInitialize with the same button and handler pairs; a button added
// there needs its line here too.
void VoidShardsProgressUIPopup::OnDestroy() {
  platform::WireClick(_buyButton, false, this, &VoidShardsProgressUIPopup::OnBuyClick);
  platform::WireClick(_closeButton, false, this, &VoidShardsProgressUIPopup::OnCloseClick);
  platform::WireClick(_finishButton, false, this, &VoidShardsProgressUIPopup::OnCloseClick);
  platform::WireClick(_activateButton, false, this, &VoidShardsProgressUIPopup::OnActivateClick);
}

void VoidShardsProgressUIPopup::SetData(const std::shared_ptr<VoidShardsProgressPopupArgs>& args) {
  // Stored before the check, so null arguments also replace the old ones and a later OK in the
  // confirmation buys nothing. The check also makes the dereference of the hero's entry below
  // valid.
  _args = args;
  if (!args || !args->HeroLot.ItemInfo || !args->HeroLot.ItemInfo->Entry()) return;
  const auto& closest = args->ClosestCurrencyLot;
  // Reset first, so that without a closest pack or a handler the buy button does nothing instead
  // of buying the pack of an earlier call.
  _packPurchase = nullptr;
  if (closest && args->BankItemPurchaseHandler) {
    // The closure holds its own copies of the handler and the item and does not point into args.
    auto handler = args->BankItemPurchaseHandler;
    auto item = closest->ItemInfo;
    _packPurchase = [handler, item] { handler(item); };
  }
  const std::string name =
      args->HeroConfigEntry ? ui::popup_texts::Localized(args->HeroConfigEntry->NameID) : "";
  Write(_heroName, name);
  Write(_heroNameShadow, name);
  if (HeroPortrait* portrait = _heroPortrait.Get(); portrait && args->HeroConfigEntry)
    portrait->SetData(args->HeroConfigEntry->IconID,
                      args->HeroConfigEntry->AnimatedAvatar.value_or(std::string()), args->FrameData);

  const config::BankEntry& hero = *args->HeroLot.ItemInfo->Entry();
  const generic::Quad price(hero.Price());
  const generic::Quad owned = args->HeroLot.CurrencyAmount;
  // A hero entry without a loot price still needs a currency sprite and falls back to the void
  // shard.
  const config::LootType priceType = hero.LootPrice ? hero.LootPrice->Type() : config::LootType::VoidShard;
  const std::string sprite = core::loot_popup::MakeTextSprite(priceType, 0);
  Write(_progressText, Short(owned) + "/" + Short(price) + " " + sprite);
  // The bar is clamped but the text is not: 40 of 100 fills it to 0.4, while 150 of 100 reads
  // 150/100 on a full bar. A price of zero counts as complete, which also avoids dividing by zero.
  if (platform::Slider* slider = _progressSlider.Get()) {
    const double part =
        hero.Price() > 0 ? static_cast<double>(owned) / static_cast<double>(hero.Price()) : 1.0;
    slider->SetValue(static_cast<float>(std::clamp(part, 0.0, 1.0)), false);
  }
  // CanBuy comes with the arguments and is not worked out from the amounts above. When it is set,
  // the hero's button shows and the pack is hidden; when it is not, the pack shows if there is
  // one, and otherwise neither does.
  const bool lacking = closest.has_value() && !args->HeroLot.CanBuy;
  Show(_lackingRoot, lacking);
  Show(_lackingRootSecond, lacking);
  Show(_heroItemButtonRoot, args->HeroLot.CanBuy);
  if (lacking) {
    // The missing amount is price less owned: 100 less 40 gives 60, in the currency of the hero's
    // price.
    Write(_lackingCount, ui::popup_texts::Localized(LackingDescriptionKey) + " " +
                             ui::UIHelper::AddColor(Short(price - owned), _valueColor) + " " + sprite);
    const config::IBankItemInfo& pack = *closest->ItemInfo;
    std::string buy;
    // Real money uses the item's ready price text, a loot price becomes its sprite and amount, and
    // a pack with neither leaves the button text empty.
    if (pack.Entry() && pack.Entry()->IsRealMoney()) {
      buy = pack.SourcePrice();
    } else if (pack.Entry() && pack.Entry()->LootPrice) {
      buy = core::loot_popup::MakeTextSprite(pack.Entry()->LootPrice->Type(), 0) + " " +
            Short(generic::Quad(pack.Entry()->Price()));
    }
    Write(_buyButtonText, buy);
    // This is what the pack brings, not what it costs, so it carries the sprite of the hero's
    // currency.
    Write(_packAmount, ui::popup_texts::Localized(ClosestLotBuyKey) + " " +
                           ui::UIHelper::AddColor(Short(closest->ContentQuantity), _valueColor) + " " +
                           sprite);
    if (platform::Button* button = _buyButton.Get()) {
      button->SetInteractable(closest->CanBuy);
      // The pack's price stands on its currency's plate.
      const config::LootType currency =
          !pack.Entry() || pack.Entry()->IsRealMoney() || !pack.Entry()->LootPrice
              ? config::LootType::Cash
              : pack.Entry()->LootPrice->Type();
      // The cash plate serves real money and also a pack without an entry or a loot price.
      gui::LayPricePlate(button->TargetGraphic(), nullptr, currency, platform::Color{1, 1, 1, 1});
    }
  }
  // Every complete SetData returns to idle, so PlayHeroBoughtAnimation has to come after the last
  // one or its appear state is lost.
  if (VoidShardsProgressUIPopupFXController* fx = _fxController.Get()) fx->SetIdling();
  // The confirmation gets its hero while still hidden, so OnActivateClick only has to show it.
  if (VoidShardsProgressUIConfirmationPopup* confirmation = _confirmationPopup.Get();
      confirmation && args->HeroConfigEntry)
    confirmation->SetHero(*args->HeroConfigEntry, args->FrameData);
}

void VoidShardsProgressUIPopup::OnConfirmationOk() {
  // The confirmation is not hidden here; it stays up until PlayHeroBoughtAnimation or another call
  // hides it.
  if (_args && _args->BankItemPurchaseHandler) _args->BankItemPurchaseHandler(_args->HeroLot.ItemInfo);
}

void VoidShardsProgressUIPopup::OnBuyClick() {
  // A pack is bought without the confirmation, which stands before the hero's purchase alone.
  if (_packPurchase) _packPurchase();
}

void VoidShardsProgressUIPopup::OnActivateClick() {
  if (VoidShardsProgressUIConfirmationPopup* confirmation = _confirmationPopup.Get())
    confirmation->OwnerNode().SetActive(true);
}

void VoidShardsProgressUIPopup::PlayHeroBoughtAnimation() {
  engine::PlaySoundArgs sound;
  sound.GroupKey = "clicker_shard_hero_open";
  sound.Rule = engine::SoundPlayRule::Unconditional;
  sound.Setting = engine::SoundSetting::Clicker;
  engine::SoundNotifier::Play(std::move(sound), false);
  // Hidden before the appear state starts, so the answered question does not stay up during it.
  HideConfirmation();
  if (VoidShardsProgressUIPopupFXController* fx = _fxController.Get()) fx->SetAppearing();
}

void VoidShardsProgressUIPopup::Close() {
  // The confirmation goes first, so it is already off when listeners of CloseClicked run. The
  // popup does not hide itself; that is left to those listeners.
  HideConfirmation();
  CloseClicked.Dispatch();
}

void VoidShardsProgressUIPopup::HideConfirmation() {
  if (VoidShardsProgressUIConfirmationPopup* confirmation = _confirmationPopup.Get())
    confirmation->OwnerNode().SetActive(false);
}

void VoidShardsProgressUIPopup::Describe(platform::Fields<VoidShardsProgressUIPopup>& f) {
  using P = VoidShardsProgressUIPopup;
  f.Optional("_heroName", &P::_heroName)
      .Optional("_heroNameShadow", &P::_heroNameShadow)
      .Optional("_valueColor", &P::_valueColor)
      .Optional("_heroPortrait", &P::_heroPortrait)
      .Optional("_progressSlider", &P::_progressSlider)
      .Optional("_progressText", &P::_progressText)
      .Optional("_lackingCount", &P::_lackingCount)
      .Optional("_lackingRoot", &P::_lackingRoot)
      .Optional("_lackingRootSecond", &P::_lackingRootSecond)
      .Optional("_heroItemButtonRoot", &P::_heroItemButtonRoot)
      .Optional("_packAmount", &P::_packAmount)
      .Optional("_buyButtonText", &P::_buyButtonText)
      .Optional("_fxController", &P::_fxController)
      .Optional("_confirmationPopup", &P::_confirmationPopup)
      .Optional("_buyButton", &P::_buyButton)
      .Optional("_activateButton", &P::_activateButton)
      .Optional("_closeButton", &P::_closeButton)
      .Optional("_finishButton", &P::_finishButton);
}

void ShowVoidShardsProgressPopupCommand::Execute(int bankLotId) {
  auto entry = BankConfig->GetEntry(bankLotId);
  // A lot that fails a check is dropped silently and no panel opens: it must exist, be priced in
  // void shards, hold a hero and be a valid purchase. The null tests come first because the later
  // ones dereference the entry and its price.
  if (!entry || !entry->LootPrice || entry->LootPrice->Type() != config::LootType::VoidShard) return;
  if (!config::bank_entry_extensions::IsHero(*entry) || !BankHelper->IsValidPurchase(*entry)) return;
  // The call that opens the panel carries no lot id, so the mediator must have it beforehand.
  Mediator->SetBankLotId(bankLotId);
  ScreenManager->OpenPanelByView(model::ViewType::VoidShardsProgressView, {}, true, false);
}

}  // namespace orvik::features::heroes
