/*
 * Carries a purchase from the player's request to its popup through three commands bound to bank
 * events. The first command keeps the request in its own state, since a bottles' check, a link
 * check or a popup can finish after Execute has returned. Wallet purchases announce the lot only
 * once the price is spent, while real money is handed to the in-app helper. The message command
 * can start the first one again with the alternative payment chosen.
 */
#include "features/bank/purchase_commands.h"

#include <utility>
#include <vector>

#include "config/bank/bank_config.h"
#include "config/bank/bank_entries.h"
#include "config/bank/bank_item_info.h"
#include "config/constants/global_config.h"
#include "config/loot/loot_base.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_extensions.h"
#include "engine/split/platform_split.h"
#include "features/bank/bank_in_app_helper.h"
#include "features/bank/bank_popups.h"
#include "generic/numbers/quad.h"
#include "generic/routines/routine_executor.h"
#include "localization/localization_interface.h"
#include "model/bank/bank_helper.h"
#include "model/bank/bank_mediator_helper.h"
#include "model/loot/loot_helper.h"
#include "model/loot/magic_bottles_helper.h"
#include "model/players/login_sources.h"
#include "model/players/player_records.h"
#include "model/players/user_profile.h"
#include "model/session/session_records.h"
#include "model/ui/view_type.h"
#include "net/session/clicker_session_controller.h"
#include "ui/popups/info_popup.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup_callbacks.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::bank {

using config::LootType;
using model::BankEvents;

// The requester may give no callback, so every answer made by this command goes through this test.
void InitialPurchasingCommand::Answer(bool success) {
  if (_params.OnResult) _params.OnResult(success);
}

void InitialPurchasingCommand::Execute(BankEvents::PurchasingParams params) {
  _params = std::move(params);
  auto entry = BankConfig->GetEntry(_params.LotId);
  // An unknown lot and one whose buy button is inactive are refused alike, before any currency is
  // looked at.
  if (!entry || !BankHelper->BuyButtonIsActive(_params.LotId)) {
    Answer(false);
    return;
  }
  // Real money is decided by the entry itself; the loot table is asked for a type only when the
  // price is in a game currency.
  LootType currency = entry->IsRealMoney()
                          ? LootType::Cash
                          : config::LootConfigExtensions::Type(*LootConfig, entry->Currency());
  switch (currency) {
    case LootType::Cash:
      if (NeedsLinkCheck()) {
        // The check may wait for the backend long after Execute returns, and still reads _params
        // then, so the routine is started through Retained.
        RoutineExecutor->StartRoutine(Retained(LinkCheck()));
      } else {
        InAppPurchase();
      }
      break;
    case LootType::Bottle: {
      // The bottles' helper calls back only when there are enough; otherwise its own popup offers
      // more bottles, and the requester hears nothing.
      auto self = std::static_pointer_cast<InitialPurchasingCommand>(shared_from_this());
      // The callback holds a shared pointer to the command, which keeps _params alive until the
      // helper lets go of it. This needs the command to be owned by a shared_ptr, as
      // shared_from_this throws otherwise.
      MagicBottlesHelper->CheckBottlesOrShowPopup(entry->Price(), [self] { self->MainPurchase(); });
      break;
    }
    case LootType::Advertisement:
      // Nothing is spent on this path. The popup is asked for only when the lot is a time warp:
      // ShowPopup true with any other lot sends false.
      BankNotifier->Notify<BankEvents::PurchaseBankLot>(_params.LotId,
                                                        _params.ShowPopup && entry->IsTimeWarp());
      Answer(true);
      break;
    default:
      MainPurchase();
      break;
  }
}

// The helper receives the requester's callback directly, so Answer is not called on this path;
// calling it as well could report one purchase twice.
void InitialPurchasingCommand::InAppPurchase() {
  auto helper = BankInAppHelper::Create(*FactoryContainer, _params.LotId, _params.OnResult);
  helper->Launch(_params.ShowPopup, _params.AltPayment);
}

bool InitialPurchasingCommand::LinkRequiredHere() {
  using engine::SplitBase;
  return (SplitBase::CurrentPlatform() == engine::Platform::Web &&
          SplitBase::CurrentWebPlatform() == engine::WebPlatform::Standalone) ||
         SplitBase::IsEditor();
}

// Reaching the cap is enough: with a cap of 50, a player who has spent 50 is checked and one who
// has spent 49 is not. The place is tested first, so elsewhere the spending is not read.
bool InitialPurchasingCommand::NeedsLinkCheck() const {
  return LinkRequiredHere() && UserProfile->Stats().CashSpent >= GlobalConfig->XsollaBlocker();
}

bool InitialPurchasingCommand::Linked() const { return !LoginSources->LinkedSources().empty(); }

// A link already known goes straight to the store. Otherwise the accounts are refreshed once and
// the link is tested again, which ends in the store, a refusal or the link popup.
generic::Steps InitialPurchasingCommand::LinkCheck() {
  if (Linked()) {
    InAppPurchase();
    co_return;
  }
  // A link made on another device counts once the backend has told of it.
  Spinner->Toggle(true, this);
  // Stays false unless the refresh reports success. The callback may hold a reference to it
  // because the local lives in the coroutine's frame while the routine waits.
  bool refreshed = false;
  co_yield LoginSources->RefreshMainAccount([&refreshed](bool ok) { refreshed = ok; });
  // Taken down before the branches, with the same owner that raised it, so neither the store nor
  // the popup opens under the spinner.
  Spinner->Toggle(false, this);
  if (!refreshed) {
    // A failed refresh leaves the link unknown, so the purchase is refused without asking the
    // player to link.
    Answer(false);
  } else if (Linked()) {
    InAppPurchase();
  } else {
    ShowLinkPopup();
  }
}

void InitialPurchasingCommand::ShowLinkPopup() {
  auto args = std::make_shared<ui::InfoPopupArgs>();
  args->AvatarIconName = LinkAvatar;
  args->Title = Localization->Get("SUPPORT_BANK_NOT_LINK_TITLE");
  args->Info = Localization->Get("SUPPORT_BANK_NOT_LINK_TXT");
  args->ButtonHidden = true;
  args->ButtonAlt = true;
  args->ButtonTitle = Localization->Get("SUPPORT_BANK_NOT_LINK_BTN");
  args->BackButton = true;
  args->BackButtonTitle = Localization->Get("CANCEL");
  // The button is pressed later, so its handler takes the screen manager's pointer and not the
  // command.
  ui::IScreenManager* screens = ScreenManager;
  args->ButtonClicked = [screens] { screens->ShowPopup(model::ViewType::LinkAccount); };
  // However the popup goes, the purchase has not begun; the popup closes before its button acts.
  args->OnCloseCallback = [result = _params.OnResult] {
    if (result) result(false);
  };
  PopupManager->ShowPopup<ui::InfoPopup>(std::move(args), {}, true);
}

// Looks the entry up again rather than taking it from Execute, as the bottles' helper may call
// this later.
void InitialPurchasingCommand::MainPurchase() {
  auto entry = BankConfig->GetEntry(_params.LotId);
  if (!entry) {
    Answer(false);
    return;
  }
  LootType currency = config::LootConfigExtensions::Type(*LootConfig, entry->Currency());
  bool spent = LootHelper->Spend(currency, generic::Quad(entry->Price()), -1);
  // The lot is announced only after the price has been taken, and the requester hears the result
  // after that. A failed spend sends no event and answers false.
  if (spent) BankNotifier->Notify<BankEvents::PurchaseBankLot>(_params.LotId, _params.ShowPopup);
  Answer(spent);
}

// The alternative payment's offer comes first: when its flag is set, the avatar flag and the text
// are both ignored and localized texts are shown instead.
void ShowInAppMessageCommand::Execute(std::int32_t lotId, std::tuple<std::string, bool, bool> message) {
  const auto& [text, avatar, alternate] = message;
  if (alternate) {
    framework::INotifier<model::IBankEvent>* bank = BankNotifier;
    auto args = std::make_shared<ui::InfoPopupArgs>(Localization->Get("POPUP_INAPP_ALT"), Avatar,
                                                    Localization->Get("POPUP_INAPP_ALT_BTN_SKIP"),
                                                    Localization->Get("POPUP_INAPP_ALT_BTN"), [bank, lotId] {
                                                      // These parameters are built afresh with no
                                                      // OnResult, so the restarted purchase runs without
                                                      // reporting to the first requester. Only the lot is
                                                      // carried over.
                                                      BankEvents::PurchasingParams params;
                                                      params.LotId = lotId;
                                                      params.ShowPopup = true;
                                                      params.AltPayment = true;
                                                      bank->Notify<BankEvents::InitialPurchasing>(params);
                                                    });
    PopupManager->ShowPopup<ui::InfoPopup>(std::move(args), {}, true);
  } else if (avatar) {
    auto args = std::make_shared<ui::InfoPopupArgs>();
    args->Info = text;
    args->AvatarIconName = Avatar;
    PopupManager->ShowPopup<ui::InfoPopup>(std::move(args), {}, true);
  } else {
    auto args = std::make_shared<ui::MessagePopupArgs>();
    args->Text = text;
    PopupManager->ShowPopup<ui::MessagePopup>(std::move(args), {}, true);
  }
}

// Without an item or its entry nothing is shown, and the stored offline gold stays for a later
// popup.
void ShowItemPurchasedPopupCommand::Execute(BankEvents::ItemInfo info) {
  if (!info || !info->Entry()) return;
  const config::BankEntry& entry = *info->Entry();
  // Read before the reset at the end of this method, which would otherwise leave nothing to show;
  // lots other than time warps show 0.
  generic::Quad offline =
      entry.IsTimeWarp() ? ClickerSessionController->OfflineGold().Offline : generic::Quad(0);
  model::PackInfoItemsData preview =
      MediatorHelper->GetPackPreview(&entry.PackFormats(), "purchC_" + std::to_string(entry.Id), false);
  std::vector<model::PackInfoUIItemData> sure;
  // Only rows the pack is certain to give are kept: of two sure and three chance rows, two remain.
  // The kept rows are moved out, so the preview's list should not be read afterwards.
  for (auto& item : preview.Items)
    if (item.LootInfo.Type() == config::LootPackType::AlwaysLoot) sure.push_back(std::move(item));
  // Plain pointers are copied for the click handler, which runs after this command's work is done;
  // it ignores the click if either is null.
  model::IHeroesInfoHelper* heroes = HeroesInfoHelper;
  model::ILootDescriber* describer = LootDescriber;
  auto args = std::make_shared<ItemPurchasedUIPopupArgs>(
      *info, offline, std::move(sure), [heroes, describer](std::int32_t id, LootType type) {
        if (heroes && describer) ui::popup_callbacks::ViewInfo(*heroes, *describer, id, type);
      });
  PopupManager->ShowPopup<ItemPurchasedUIPopup>(std::move(args), {}, false);
  // The warp's offline gold is shown once, whether or not this popup used it.
  ClickerSessionController->SetOfflineGold(model::GoldData{});
}

// Each event's arguments are what its command's Execute takes, so the two must change together.
void BindCommands(framework::INotifier<model::IBankEvent>& bank) {
  bank.Bind<BankEvents::InitialPurchasing, InitialPurchasingCommand>();
  bank.Bind<BankEvents::InAppMessageEvent, ShowInAppMessageCommand>();
  bank.Bind<BankEvents::ItemPurchasedPopup, ShowItemPurchasedPopupCommand>();
}

}  // namespace orvik::features::bank
