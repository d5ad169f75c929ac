/*
 * Turns a collection of issued loot into popups. Execute narrows the collection to what a popup
 * may show and starts ExecuteFlow as a routine, which branches on the loot's source: sources
 * without a wheel get one summary or a popup for each entry, while wheel sources spin once for a
 * packed entry and wait for that popup to close before the next. MakeArgs builds the rows of the
 * summary as well as the single popups. After the wheels an offer to buy the same lot may follow.
 * Preparing that offer subscribes the command to the bank and UI notifiers, and _waiting keeps it
 * alive until a close event finds no popup visible.
 */
#include "features/loot/show_loot_issued_popup_command.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "config/bank/bank_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_extensions.h"
#include "config/pvp/pvp_items_config.h"
#include "core/loot/loot_popup_extensions.h"
#include "features/loot/loot_issued_popups.h"
#include "features/loot/pack_popups.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "gui/widgets/display_formats.h"
#include "model/bank/bank_helper.h"
#include "model/bank/bank_mediator_helper.h"
#include "model/events/bank_events.h"
#include "model/events/currency_events.h"
#include "model/events/ui_events.h"
#include "model/gameplay/constants.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/gold_profile.h"
#include "model/loot/loot_describer.h"
#include "model/loot/loot_helper.h"
#include "ui/popups/popup_callbacks.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/popups/popup_texts.h"

namespace orvik::features::loot {

using config::LootType;
namespace ext = config::LootExtensions;

namespace {

// An empty text counts as blank too, since all_of holds on an empty range. Codes 9 to 13 are tab,
// line feed, vertical tab, form feed and carriage return; taking the character as unsigned keeps
// bytes above 127 from turning negative.
bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); });
}

// An entry without loot reads as None, so callers can classify it without a null check of their
// own.
LootType TypeOf(const model::LootIssuedData& data) {
  return data.Entry ? data.Entry->Type() : LootType::None;
}

bool NarrowKind(LootType type) {
  return ext::IsHero(type) || ext::IsHeroShard(type) || ext::IsExpendable(type) || ext::IsTrash(type);
}

// The limits are compared before the cast, so a count too large for 64 bits ends at the nearest
// limit.
std::int64_t ClampedLong(const generic::Quad& value) {
  if (value >= generic::Quad(std::numeric_limits<std::int64_t>::max()))
    return std::numeric_limits<std::int64_t>::max();
  if (value <= generic::Quad(std::numeric_limits<std::int64_t>::min()))
    return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

// Goes through 64 bits first, so the narrowing is a plain integer clamp: 3,000,000,000 becomes
// 2,147,483,647.
std::int32_t ClampedInt(const generic::Quad& value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(ClampedLong(value),
                                                            std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

bool ShowLootIssuedPopupCommand::UsesWheel(model::LootIssueSource source) {
  using S = model::LootIssueSource;
  // A source left out here takes the summary-or-singles path of ExecuteFlow, even when its entries
  // are marked Packed.
  return source == S::ArenaChest || source == S::Bank || source == S::LevelReward || source == S::DailyTask ||
         source == S::Battler;
}

// One passing entry is enough, and a null or empty collection gives false. Force lifts only the
// check of the kind; CanBeShownInPopup still has to accept the entry.
bool ShowLootIssuedPopupCommand::CanBeShown(const model::IIssuedLootCollection* collection,
                                            const LootIssuedPopupCustomData* options) {
  if (!collection) return false;
  bool force = options && options->Force;
  for (const model::LootIssuedData& entry : collection->AggregatedEntries()) {
    if (!core::loot_popup::CanBeShownInPopup(entry.Entry.get())) continue;
    if (force || NarrowKind(TypeOf(entry))) return true;
  }
  return false;
}

void ShowLootIssuedPopupCommand::Execute(IssuedLoot collection, IssuedLootOptions options) {
  if (!collection) return;
  auto narrowed = std::make_shared<model::IssuedLootCollection>(
      core::loot_popup::SliceForPopup(*collection, options && options->Force));
  // Without this return, an empty slice with ForceMultiply set would still open a summary with no
  // items.
  if (narrowed->Empty()) return;
  RoutineExecutor->StartRoutine(Retained(ExecuteFlow(std::move(narrowed), std::move(options))));
}

// The handler captures the two helpers and not this, so a popup may call it after the command is
// gone. With either helper absent a click does nothing.
ViewItemHandler ShowLootIssuedPopupCommand::ViewInfo() {
  model::IHeroesInfoHelper* heroes = HeroHelper;
  model::ILootDescriber* describer = LootDescriber;
  return [heroes, describer](std::int32_t id, LootType type) {
    if (heroes && describer) ui::popup_callbacks::ViewInfo(*heroes, *describer, id, type);
  };
}

// Both parameters are taken by value, so the coroutine frame owns them and the raw opts pointer
// below stays valid across the waits.
generic::Steps ShowLootIssuedPopupCommand::ExecuteFlow(
    std::shared_ptr<model::IssuedLootCollection> collection, IssuedLootOptions options) {
  using S = model::LootIssueSource;
  const LootIssuedPopupCustomData* opts = options.get();
  // The fallback counts Entries, while the summary is filled from AggregatedEntries, so Count and
  // the number of rows may differ.
  std::int64_t packs = opts && opts->PacksCount >= 1
                           ? opts->PacksCount
                           : static_cast<std::int64_t>(collection->Entries().size());
  auto summary = std::make_shared<MultiplyLootIssuedUIPopupArgs>();
  // No options are passed, so a caller's title, description or icon is not repeated on the rows;
  // they get the generated texts and StandardIcon.
  for (const model::LootIssuedData& entry : collection->AggregatedEntries())
    summary->Items.push_back(MakeArgs(entry, nullptr));
  summary->Count = packs;
  summary->ViewItem = ViewInfo();
  S source = collection->IssueSource();
  if (source == S::PromoCode || source == S::Missions || source == S::Blessing || source == S::Labyrinth)
    summary->CustomHeader = opts ? opts->Title : std::string();

  if (!UsesWheel(source)) {
    // It is packs that is held against Capacity, not the number of rows. With PacksCount 16 two
    // entries still give a summary; with no PacksCount, 15 entries give 15 popups and 16 give one
    // summary, unless ForceMultiply or the promo code source decides it first.
    if ((opts && opts->ForceMultiply) || packs >= Capacity || source == S::PromoCode) {
      // Given options set the icon even if their TopIcon is empty; only absent options leave it
      // unset.
      summary->CustomIcon = opts ? std::optional<std::string>(opts->TopIcon) : std::nullopt;
      summary->HideIcon = opts && opts->HideIcon;
      // ForcePopup has an effect only on this call; the single popups and the wheel path do not
      // read it.
      PopupManager->ShowPopup<MultiplyLootIssuedUIPopup>(summary, {}, opts && opts->ForcePopup);
      co_return;
    }
    for (const model::LootIssuedData& entry : collection->Entries())
      PopupManager->ShowPopup<LootIssuedUIPopup>(MakeArgs(entry, opts));
    co_return;
  }

  // Both lists keep the order of issue. Packed entries come first, through the wheel, and the
  // unpacked ones follow at the end as single popups.
  std::vector<model::LootIssuedData> unpacked, packed;
  for (const model::LootIssuedData& entry : collection->Entries())
    (entry.Packed ? packed : unpacked).push_back(entry);
  std::vector<model::PackInfoUIItemData> preview;
  // Without a source the preview stays empty, and the wheel has only the line that
  // MakeWheelPackUiArgs adds for the issued item.
  if (collection->Source())
    preview = MediatorHelper->GetPackPreview(&*collection->Source(), std::nullopt, false).Items;

  // The flags are shared, not captured by reference, because the popup's callbacks hold them and
  // could otherwise outlive the coroutine frame.
  auto skip = std::make_shared<bool>(false);
  for (std::size_t i = 0; i < packed.size(); ++i) {
    const model::LootIssuedData& entry = packed[i];
    *skip = false;
    // A new flag for each turn, so a late callback from an earlier wheel cannot end the wait for
    // this one.
    auto closed = std::make_shared<bool>(false);
    std::vector<model::PackInfoUIItemData> lines = preview;
    if (opts && opts->TypeFilter) {
      // The chances of the other kinds are summed, and the kept lines are divided by what remains.
      // With 0.6 for other kinds and kept lines of 0.3 and 0.1, extra is 0.4 and the kept lines
      // become 0.75 and 0.25. Lines without a loot entry are neither summed nor kept.
      float other = 0;
      for (const auto& line : preview)
        if (line.LootInfo.LootEntry() && line.LootInfo.LootEntry()->Type() != TypeOf(entry))
          other += line.LootInfo.OriginalChance();
      // The floor keeps the divisor above zero when the other kinds add up to 1 or more, be it
      // only by rounding.
      float extra = std::max(0.000001F, 1 - other);
      lines.clear();
      for (const auto& line : preview) {
        const auto& loot = line.LootInfo.LootEntry();
        if (!loot || loot->Type() != TypeOf(entry)) continue;
        lines.emplace_back(line.Data,
                           config::PackedLootInfo(loot, line.LootInfo.OriginalChance() / extra,
                                                  line.LootInfo.MinCount(), line.LootInfo.MaxCount()));
      }
    }
    auto wheel = MakeWheelPackUiArgs(entry, collection->SourceLotInfo().get(),
                                     static_cast<std::int32_t>(packed.size()), static_cast<std::int32_t>(i),
                                     std::move(lines));
    // A skip only sets the flag. The loop goes on once the wheel has closed, and the close
    // callback reads the flag to choose the next popup.
    wheel->OnSkipClicked = [skip] { *skip = true; };
    bool last = i + 1 == packed.size();
    bool many = packed.size() >= 2;
    std::shared_ptr<LootIssuedUIPopupArgs> single = MakeArgs(entry, opts);
    ui::IPopupManager* popups = PopupManager;
    // With two or more packed entries, the last or skipped wheel is followed by the summary and an
    // earlier one by its own item: three wheels without a skip give single, single, summary. A
    // lone packed entry gets its single popup even when skipped. The popup manager is captured by
    // pointer, so the callback does not need the command.
    wheel->OnCloseCallback = [closed, skip, last, many, summary, single, popups] {
      *closed = true;
      if (many && (last || *skip))
        popups->ShowPopup<MultiplyLootIssuedUIPopup>(summary);
      else
        popups->ShowPopup<LootIssuedUIPopup>(single);
    };
    PopupManager->ShowPopup<LootOpenPackUIPopup>(wheel);
    // The next wheel is built only after this one has closed; queueing them all at once would
    // leave a skip nothing to cancel.
    co_yield generic::Wait::Until([closed] { return *closed; });
    // The remaining packed entries get no wheel; the summary opened by the close callback already
    // lists them.
    if (*skip) break;
  }
  const auto& lot = collection->SourceLotInfo();
  // The offer follows only if something was packed and the lot can still be bought. A skip does
  // not suppress it.
  if (!packed.empty() && lot && lot->Entry() && BankHelper &&
      BankHelper->BuyButtonIsActive(lot->Entry()->ID()))
    PopupManager->ShowPopup<LootOpenPackUIPopup>(MakeBuyMorePacksUiArgs(lot));
  for (const model::LootIssuedData& entry : unpacked)
    PopupManager->ShowPopup<LootIssuedUIPopup>(MakeArgs(entry, opts));
}

std::shared_ptr<LootOpenPackWheelUIPopupArgs> ShowLootIssuedPopupCommand::MakeWheelPackUiArgs(
    const model::LootIssuedData& entry, const config::IBankItemInfo* sourceLot, std::int32_t total,
    std::int32_t index, std::vector<model::PackInfoUIItemData> lines) {
  // Works on a copy, because a full set of shards may be swapped for the hero below. Only the
  // wheel sees the swap: ExecuteFlow builds the popup after it from the original entry.
  model::LootIssuedData item = entry;
  auto hasLine = [&lines](std::int32_t id) {
    return std::any_of(lines.begin(), lines.end(), [id](const model::PackInfoUIItemData& line) {
      return line.LootInfo.LootEntry() && line.LootInfo.LootEntry()->ID() == id;
    });
  };
  bool fixed = false;
  if (ext::IsHeroShard(TypeOf(entry)) && HeroesConfig) {
    auto hero = HeroesConfig->GetHeroEntryByLootID(entry.Id(), LootType::HeroShard);
    // A full set of shards shows as the hero itself when the pack lists the hero.
    if (hero && ClampedInt(entry.Count) == hero->TotalShardsCount && hasLine(hero->HeroLootID)) {
      // If LootConfig has no loot under that id, fixed stays false and the entry goes on as
      // shards, getting a line of its own below if it lacks one.
      if (auto heroLoot = (*LootConfig)[hero->HeroLootID]) {
        item = model::LootIssuedData(heroLoot, generic::Quad(1), generic::Quad(0), generic::Quad(1));
        // The replacement is built without the flag, so it is carried over from the entry.
        item.Packed = entry.Packed;
        fixed = true;
      }
    } else if (hero && ClampedInt(entry.Count) == hero->TotalShardsCount && hasLine(entry.Id())) {
      fixed = true;
    }
  }
  // An item the pack does not list gets a line of its own, so the wheel has a place to stop. Three
  // pieces of unlisted loot add a line with chance 0 and a count from 3 to 3. If GetUIData returns
  // nothing, no line is added.
  if (!fixed && item.Entry && !hasLine(item.Id())) {
    std::int64_t count = ClampedLong(item.Count);
    if (auto line = MediatorHelper->GetUIData(config::PackedLootInfo(item.Entry, 0, count, count)))
      lines.push_back(std::move(*line));
  }
  auto args = MakeOpenPackUiArgs<LootOpenPackWheelUIPopupArgs>(sourceLot, std::move(lines));
  args->LootIssuedData = item;
  args->CurrentIndex = index;
  args->TotalCount = total;
  return args;
}

// Building these arguments also subscribes the command to purchases and closed popups, so call it
// only when the offer is about to be shown.
std::shared_ptr<LootOpenPackBuyMoreUIPopupArgs> ShowLootIssuedPopupCommand::MakeBuyMorePacksUiArgs(
    std::shared_ptr<const config::IBankItemInfo> sourceLot) {
  std::vector<model::PackInfoUIItemData> preview;
  if (sourceLot && sourceLot->Entry())
    preview = MediatorHelper->GetPackPreview(&sourceLot->Entry()->PackFormats(), std::nullopt, false).Items;
  auto args = MakeOpenPackUiArgs<LootOpenPackBuyMoreUIPopupArgs>(sourceLot.get(), std::move(preview));
  args->SourceBankLot = sourceLot;
  if (sourceLot && sourceLot->Entry()) {
    // The callback holds the command weakly: the popup's arguments do not prolong its life, and a
    // click after it is gone does nothing.
    std::weak_ptr<framework::BaseCommand> self = weak_from_this();
    std::int32_t id = sourceLot->Entry()->ID();
    args->OnBuyLotClicked = [self, id] {
      if (auto command = std::static_pointer_cast<ShowLootIssuedPopupCommand>(self.lock()))
        command->OnPurchaseItem(id);
    };
  }
  SubscribePopupCloseEvent();
  return args;
}

void ShowLootIssuedPopupCommand::OnPurchaseItem(std::int32_t id) {
  // Subscribes afresh, since a popup closed in the meantime may have ended the earlier
  // subscription, and the purchase would then go unheard.
  SubscribePopupCloseEvent();
  auto info = BankHelper ? BankHelper->GetItemInfo(id) : nullptr;
  if (!info || !info->Entry() || info->Entry()->BankItemType != config::BankItemType::Packs) return;
  framework::INotifier<model::IBankEvent>* bank = BankNotifier;
  // Captures the notifier and the id, not the command, because the bottle branch hands this
  // closure on to be run later.
  auto purchase = [bank, id] { model::InitialPurchasing(*bank, id, true); };
  const config::BankEntry& entry = *info->Entry();
  auto price = generic::Quad(info->Price());
  // Only lots priced in bottles are checked here. When bottles are short the purchase is not
  // started; it travels with the notification, and the listener decides whether it runs.
  if (entry.LootPrice && entry.LootPrice->Type() == LootType::Bottle && LootHelper &&
      !model::loot_helper::Enough(*LootHelper, LootType::Bottle, price, -1)) {
    PopupManager->ClosePopup<LootOpenPackUIPopup>(true, true);
    CurrencyNotifier->Notify<model::CurrencyEvents::NotEnoughBottles>(ClampedLong(price),
                                                                      std::function<void()>(purchase));
    return;
  }
  purchase();
}

void ShowLootIssuedPopupCommand::SubscribePopupCloseEvent() {
  // Dropping the old subscriptions first leaves one of each, however often this is called: once
  // when the offer is built and again at a purchase.
  UnsubscribePopupCloseEvent();
  if (BankNotifier)
    BankNotifier->Subscribe<model::BankEvents::ItemPurchased>(this,
                                                              &ShowLootIssuedPopupCommand::OnItemPurchased);
  if (UINotifier)
    UINotifier->Subscribe<model::UIEvents::PopupClosed>(this, &ShowLootIssuedPopupCommand::ClosePopupEvent);
  // The notifiers hold this command by address only.
  _waiting = framework::KeepAlive(weak_from_this().lock());
}

void ShowLootIssuedPopupCommand::UnsubscribePopupCloseEvent() {
  if (BankNotifier)
    BankNotifier->Unsubscribe<model::BankEvents::ItemPurchased>(this,
                                                                &ShowLootIssuedPopupCommand::OnItemPurchased);
  if (UINotifier)
    UINotifier->Unsubscribe<model::UIEvents::PopupClosed>(this, &ShowLootIssuedPopupCommand::ClosePopupEvent);
  // Released at the next safe point: this may run inside one of the handlers.
  _waiting.Reset();
}

// The purchased lot is not looked at, so buying any lot closes the offer.
void ShowLootIssuedPopupCommand::OnItemPurchased(std::shared_ptr<const config::IBankItemInfo>) {
  ClosePopupEvent();
}

// Runs for whichever popup was closed, as the event brings no popup with it. While another popup
// is still visible the command keeps listening; the event that finds none ends the subscription
// and the wait.
void ShowLootIssuedPopupCommand::ClosePopupEvent() {
  PopupManager->ClosePopup<LootOpenPackUIPopup>(true, true);
  if (!PopupManager->AnyPopupVisible()) UnsubscribePopupCloseEvent();
}

std::shared_ptr<LootIssuedUIPopupArgs> ShowLootIssuedPopupCommand::MakeArgs(
    const model::LootIssuedData& data, const LootIssuedPopupCustomData* options) {
  auto args = std::make_shared<LootIssuedUIPopupArgs>();
  args->Data = LootDescriber->GetLootUIItemData(data.Id(), data.Count, true);
  args->Count = data.Count;
  args->CountBefore = data.Before;
  args->CountAfter = data.After;
  args->TopIcon = options ? options->TopIcon : std::string(StandardIcon);
  // CountMax depends on the kind. Gold and souls are tested ahead of the general currency branch
  // because they have limits of their own. A shard whose hero is not found gets 0, and a kind that
  // matches no branch keeps the default.
  LootType type = TypeOf(data);
  if (ext::IsHero(type)) {
    args->CountMax = generic::Quad(1);
  } else if (ext::IsHeroShard(type)) {
    auto hero = HeroesConfig ? HeroesConfig->GetHeroEntryByLootID(data.Id(), type) : nullptr;
    args->CountMax = generic::Quad(hero ? hero->TotalShardsCount : 0);
  } else if (type == LootType::Gold) {
    args->CountMax = model::GoldProfile::MaxGoldThreshold();
  } else if (type == LootType::Soul || type == LootType::InactiveSoul) {
    args->CountMax = generic::Quad(model::constants::MaxSoulThreshold);
  } else if (ext::IsCurrency(data.Entry.get()) || ext::IsExpendable(type)) {
    args->CountMax = generic::Quad(model::constants::MaxLootThreshold);
  }
  args->Message = options && !options->Description.empty() ? options->Description : Message(data);
  args->Title = options && !options->Title.empty() ? options->Title : Title(data);
  return args;
}

std::string ShowLootIssuedPopupCommand::Title(const model::LootIssuedData& data) const {
  LootType type = TypeOf(data);
  // Kinds outside the first three tests, None included, share the currency title.
  const char* key = ext::IsHero(type)                               ? "POPUP_PACK_REDEEMED_HERO_TITLE"
                    : ext::IsHeroShard(type)                        ? "POPUP_PACK_REDEEMED_HERO_SHARDS_TITLE"
                    : ext::IsExpendable(type) || ext::IsTrash(type) ? "POPUP_PACK_REDEEMED_LOOT_TITLE"
                                                                    : "POPUP_PACK_REDEEMED_CURRENCY_TITLE";
  return ui::popup_texts::Localized(key);
}

// Each branch returns only if its config finds the item; otherwise control falls to the currency
// message at the end, so a missing hero or expendable still gives a text.
std::string ShowLootIssuedPopupCommand::Message(const model::LootIssuedData& data) const {
  using ui::popup_texts::Localized;
  LootType type = TypeOf(data);
  if (ext::IsHero(type) && HeroesConfig) {
    // The localized pattern is known only at run time, hence fmt::runtime. Its placeholders must
    // fit the arguments, or fmt throws while formatting. Without a profile the level shows as 0.
    if (auto hero = HeroesConfig->GetHeroEntryByLootID(data.Id(), type))
      return fmt::format(fmt::runtime(Localized("POPUP_PACK_REDEEMED_HERO_MESSAGE")), Localized(hero->NameID),
                         HeroesProfile ? HeroesProfile->HeroLevel(hero->ID) : 0);
  } else if (ext::IsHeroShard(type) && HeroesConfig) {
    if (auto hero = HeroesConfig->GetHeroEntryByLootID(data.Id(), type))
      return fmt::format(fmt::runtime(Localized("POPUP_PACK_REDEEMED_HERO_SHARDS_INCOMPLETE_MESSAGE")),
                         Localized(hero->NameID));
  } else if (ext::IsExpendable(type) && PVPItemsConfig) {
    if (auto expendable = PVPItemsConfig->FindExpendable(data.Id()))
      return "x" + gui::count_extensions::LootCountString(data.Count, LootType::Expendable) + "\n" +
             Localized(expendable->DescriptionID);
  } else if (ext::IsTrash(type)) {
    if (auto shown = LootDescriber->GetLootUIItemData(data.Id(), data.Count, true)) {
      // A blank name id is not looked up; the message then ends after the count and the line
      // break.
      std::string name = Blank(shown->NameId) ? std::string() : Localized(shown->NameId);
      return "x" + gui::count_extensions::LootCountString(data.Count, LootType::Trash) + "\n" + name;
    }
  }
  return Localized("POPUP_PACK_REDEEMED_CURRENCY_MESSAGE");
}

}  // namespace orvik::features::loot
