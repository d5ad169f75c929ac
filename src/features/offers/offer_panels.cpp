/*
 * Fills the offer popups from a `model::OfferInfo` and its config entry. `OfferPanel` holds the
 * shared steps for adverts, price and kind picture, and each popup's `Setup` combines those it
 * needs with its own texts. Every `Setup` dereferences `info.Entry`, so it must be set; only
 * `UpdateBonusTimer` accepts a missing offer. Parts are bound by name as optional, which is why
 * they are checked before use.
 */
#include "features/offers/offer_panels.h"

#include <fmt/format.h>

#include <string>

#include "config/offers/offer_entry.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/display_formats.h"
#include "localization/tag_localization.h"
#include "model/offers/offers_helper.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "ui/models/ui_helper.h"
#include "ui/popups/popup_texts.h"

namespace orvik::features::offers {

using config::OfferType;
using ui::popup_texts::Localized;

namespace {

constexpr const char* AdsLimitExceededKey = "OFFER_ADS_LIMIT_EXCEEDED";
constexpr const char* AdsCountKey = "OFFER_ADS_COUNT";
// The text of an offer that only bottles buy: its proposal's key after this.
constexpr const char* PayPrefix = "PAY_";

// The `Show` overloads skip an unbound part, so callers can switch parts that a given popup lacks.
void Show(const generic::Ref<platform::Node>& node, bool shown) {
  if (auto* n = node.Get()) n->SetActive(shown);
}

void Show(const generic::Ref<platform::Button>& button, bool shown) {
  if (auto* b = button.Get()) b->OwnerNode().SetActive(shown);
}

void Show(const generic::Ref<platform::Label>& label, bool shown) {
  if (auto* l = label.Get()) l->OwnerNode().SetActive(shown);
}

// A text of the offer's, with its own argument put in; the text as it stands where it takes none.
std::string Formatted(const std::string& key, const std::string& argument) {
  // fmt ignores an argument the text does not use, so a text without a placeholder comes out
  // unchanged. A malformed one, or one asking for a second argument, throws and is returned raw
  // instead of breaking the popup.
  const std::string text = Localized(key);
  try {
    return fmt::format(fmt::runtime(text), argument);
  } catch (const fmt::format_error&) {
    return text;
  }
}

std::string BottlePrice(std::int32_t price) {
  return fmt::format("{} {}", price, localization::TagLocalization::ReplaceTags("@bottle@"));
}

}  // namespace

// Without a bound `_root` the panel's own node is switched. `Shown` makes the same choice, so both
// look at one node.
void OfferPanel::Toggle(bool active) {
  if (auto* root = _root.Get()) {
    root->SetActive(active);
  } else {
    OwnerNode().SetActive(active);
  }
}

bool OfferPanel::Shown() const {
  const platform::Node* root = _root.Get();
  return (root ? *root : OwnerNode()).ActiveSelf();
}

// Without advert support the button, separator and count all disappear. With it, the button stays
// visible at zero adverts left but cannot be pressed, and the text gives the limit message; with 3
// left it gives the count text with "3" put in.
void OfferPanel::SetupAdverts(const model::OfferInfo& info, bool adsSupported) {
  Show(_watchButton, adsSupported);
  Show(_separator, adsSupported);
  if (!adsSupported) {
    platform::SetText(_adsCountText, "");
    Show(_adsCountText, false);
    return;
  }
  if (auto* watch = _watchButton.Get()) watch->SetInteractable(info.AdsLeft > 0);
  Show(_adsCountText, true);
  platform::SetText(_adsCountText, info.AdsLeft < 1 ? Localized(AdsLimitExceededKey)
                                                    : Formatted(AdsCountKey, std::to_string(info.AdsLeft)));
}

void OfferPanel::SetupPrice(const model::OfferInfo& info) {
  const std::int32_t price = info.Entry->Price;
  // A price below 1 means the offer is not sold for bottles, so the button goes and its text is
  // left alone.
  Show(_buyButton, price >= 1);
  if (price >= 1) platform::SetText(_buyText, BottlePrice(price));
}

// Each picture is set on every call, so one left from an earlier offer is hidden; a type outside
// these three shows none.
void OfferPanel::ShowKindPicture(const model::OfferInfo& info) {
  const OfferType type = info.Entry->Type;
  Show(_goldPicture, type == OfferType::GoldPack);
  Show(_skillsPicture, type == OfferType::CooldownsReset);
  Show(_timePicture, type == OfferType::TimeWarp);
}

// The strings are the names templates bind to, so renaming a member here must leave its string as
// it is, or the templates must change too.
void OfferPanel::Describe(platform::Fields<OfferPanel>& f) {
  f.Optional("_root", &OfferPanel::_root)
      .Optional("_image", &OfferPanel::_image)
      .Optional("_descriptionText", &OfferPanel::_descriptionText)
      .Optional("_timerText", &OfferPanel::_timerText)
      .Optional("_adsCountText", &OfferPanel::_adsCountText)
      .Optional("_separator", &OfferPanel::_separator)
      .Optional("_goldPicture", &OfferPanel::_goldPicture)
      .Optional("_skillsPicture", &OfferPanel::_skillsPicture)
      .Optional("_timePicture", &OfferPanel::_timePicture)
      .Optional("_watchButton", &OfferPanel::_watchButton)
      .Optional("_buyButton", &OfferPanel::_buyButton)
      .Optional("_buyText", &OfferPanel::_buyText)
      .Method("OnBackClick", &OfferPanel::OnBackClick)
      .Method("OnBuyClick", &OfferPanel::OnBuyClick)
      .Method("OnWatchClick", &OfferPanel::OnWatchClick);
}

void OffersBonusPopup::Setup(const model::OfferInfo& info, bool adsSupported) {
  const config::OfferEntry& entry = *info.Entry;
  SetupAdverts(info, adsSupported);
  // Without adverts the key gets the prefix: a `GetKey` of "BONUS" is looked up as "PAY_BONUS".
  platform::SetText(_descriptionText, Localized(adsSupported ? entry.GetKey : PayPrefix + entry.GetKey));
  if (auto* image = _image.Get()) image->SetSpriteName(entry.OfferIcon);
  SetupPrice(info);
}

// Hides the timer when there is no offer, no entry or no time left, so a caller may pass null.
void OffersBonusPopup::UpdateBonusTimer(const model::OfferInfo* info, double seconds) {
  if (info == nullptr || !info->Entry || seconds <= 0) {
    Show(_timerText, false);
    return;
  }
  Show(_timerText, true);
  const std::string timer = gui::timer_extensions::FormatTimer(
      seconds, true, false, [](std::string_view key) { return Localized(key); });
  platform::SetText(_timerText, ui::UIHelper::UnbreakSpaces(
                                    fmt::format("{} {}", Localized(info->Entry->DescriptionID), timer)));
}

void OffersBonusCompletePopup::Setup(const model::OfferInfo& info) {
  platform::SetText(_descriptionText, Localized(info.Entry->GotKey));
  if (auto* image = _image.Get()) image->SetSpriteName(info.Entry->OfferIcon);
}

void OffersBankPopup::Setup(const model::OfferInfo& info, bool adsSupported) {
  const config::OfferEntry& entry = *info.Entry;
  // Only a gold pack's description takes an argument, the formatted amount; the other types use
  // their text as it stands.
  const std::string description =
      entry.Type == OfferType::GoldPack
          ? Formatted(entry.DescriptionID,
                      gui::count_extensions::LootCountString(info.GoldValue, config::LootType::Gold))
          : Localized(entry.DescriptionID);
  // The offer's localized name is put into the proposal, which stands above the description with a
  // blank line between them.
  const std::string proposal =
      Formatted(adsSupported ? entry.GetKey : PayPrefix + entry.GetKey, Localized(entry.NameID));
  platform::SetText(_descriptionText, proposal + "\n\n" + description);
  SetupAdverts(info, adsSupported);
  SetupPrice(info);
  ShowKindPicture(info);
}

// The picture is chosen by the same rule as in the bank popup, so an offer looks alike before and
// after it is obtained.
void OffersCompletePopup::Setup(const model::OfferInfo& info) {
  platform::SetText(_descriptionText, Formatted(info.Entry->GotKey, Localized(info.Entry->NameID)));
  ShowKindPicture(info);
}

}  // namespace orvik::features::offers
