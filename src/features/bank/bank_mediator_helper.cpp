/*
 * Pack contents arrive either as formats or as a plain loot list; the list is first rewritten as
 * formats, so both take one path through the config's chance calculation and then GetUIData, row
 * by row. The ticket notice is separate: it looks for an offer that carries tickets, matches it to
 * a ticket entry by in-app id and opens an info popup. The injected services must be set before
 * any of this runs, as they are used without a check.
 */
#include "features/bank/bank_mediator_helper.h"

#include "config/loot/loot_config.h"
#include "config/loot/loot_entries.h"
#include "config/loot/loot_extensions.h"
#include "generic/numbers/quad_math.h"
#include "localization/localization.h"
#include "model/loot/loot_describer.h"
#include "model/loot/loot_helper.h"
#include "model/offers/server_offers.h"
#include "model/offers/server_offers_controller.h"
#include "ui/popups/info_popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::features::bank {

namespace {

// Folds only A to Z, so "Gem_A" equals "gem_a", while any other byte must match exactly.
bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

model::PackInfoItemsData BankMediatorHelper::GetPackPreview(const config::PackFormats* lootDatas,
                                                            std::optional<std::string> sourceId,
                                                            bool notzero) {
  model::PackInfoItemsData preview;
  preview.PackId = sourceId.value_or("");
  preview.PacksCount = lootDatas != nullptr ? lootDatas->PacksCount() : 0;
  // A null pack still gives a preview carrying the source id, with a count of 0 and no rows.
  if (lootDatas == nullptr) return preview;
  for (const config::PackedLootInfo& info :
       config::LootConfigExtensions::PackChanceInfo(*LootConfig, *lootDatas, notzero)) {
    // Lines without a row are dropped, so Items can be shorter than the chance list.
    if (auto row = GetUIData(info)) preview.Items.push_back(std::move(*row));
  }
  return preview;
}

model::PackInfoItemsData BankMediatorHelper::GetPackPreview(const std::vector<config::LootData>* lootDatas,
                                                            std::optional<std::string> sourceId,
                                                            bool notzero) {
  // The cast selects the other overload; a bare nullptr would fit both pointer types and be
  // ambiguous.
  if (lootDatas == nullptr)
    return GetPackPreview(static_cast<const config::PackFormats*>(nullptr), sourceId, notzero);
  std::vector<config::PackFormat> elements;
  for (const config::LootData& loot : *lootDatas)
    elements.push_back({config::LootFormat(false, loot.Id(), generic::ClampToLong(loot.Count()), 0), 1});
  const config::PackFormats formats(std::move(elements), false);
  return GetPackPreview(&formats, std::move(sourceId), notzero);
}

std::optional<model::PackInfoUIItemData> BankMediatorHelper::GetUIData(
    const config::PackedLootInfo& lootInfo) {
  const auto& loot = lootInfo.LootEntry();
  if (!loot || loot->IsHidden()) return std::nullopt;
  // The row is described for an amount of one; the line's own figures travel in lootInfo beside
  // it.
  auto data = LootDescriber->GetLootUIItemData(loot->ID(), generic::Quad(1), true);
  if (!data) return std::nullopt;
  return model::PackInfoUIItemData(std::move(data), lootInfo);
}

void BankMediatorHelper::TryShowTicketInfo() {
  if (_ticketInfoShown || ServerOffersController->PurchasingOffer()) return;
  std::shared_ptr<model::IRealServerOfferDto> offer;
  for (const auto& candidate : ServerOffersController->GetOffers()) {
    if (candidate && candidate->TicketCount() > 0) {
      offer = candidate;
      break;
    }
  }
  // Leaving here or at the ticket check keeps the flag unset, so a later call tries again.
  if (!offer) return;
  std::shared_ptr<const config::InappTicketEntry> ticket;
  for (const auto& candidate : LootConfig->GetInappTickets()) {
    if (candidate && SameTextIgnoringCase(candidate->InappId(), offer->NewPriceInapp())) {
      ticket = candidate;
      break;
    }
  }
  if (!ticket) return;
  localization::Localization& texts =
      Localization != nullptr ? *Localization : localization::Localization::Shared();
  auto args = std::make_shared<ui::InfoPopupArgs>();
  args->Title = texts.Get("OFFER_TICKET_POPUP_HEADER");
  args->Info = texts.Get("OFFER_TICKET_POPUP_DES");
  args->AvatarIconName = "UI_hero_event_hero_03";
  // The amount shown is what the player holds now, not what the offer gives.
  const generic::Quad held =
      LootHelper->Count(config::LootType::InappTicket, ticket->ID(), model::LootStorageType::Default);
  args->LootData = LootDescriber->GetLootUIItemData(ticket->ID(), held, true);
  PopupManager->ShowPopup<ui::InfoPopup>(args);
  _ticketInfoShown = true;
}

}  // namespace orvik::features::bank
