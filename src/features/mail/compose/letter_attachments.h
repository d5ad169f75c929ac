// The loot that a letter being written carries, for the private and the clan composer alike: what the
// player may still attach, the rows of what is attached, each with its remove button, and the picker's
// choice and counter. Every recipient gets each attached item in full, so the player must hold an
// item's count times the recipients.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "config/loot/loot_data.h"
#include "generic/lifetime/ref.h"
#include "model/loot/loot_ui_data.h"

namespace orvik::platform {
class Node;
class TemplateRef;
}  // namespace orvik::platform

namespace orvik::features::mail {

class ClanSendUnitsPopup;
class ClanSendUnitsUIItem;

class LetterAttachments {
 public:
  // The composer's own parts: the row template, where its rows go, the picker, and what a row's remove
  // button asks of the composer (that it call `Remove` and `Refresh`, if it still stands).
  struct Parts {
    const platform::TemplateRef& rowPrefab;
    platform::Node* root = nullptr;
    ClanSendUnitsPopup* popup = nullptr;
    std::function<void(std::size_t)> removeClicked;
  };

  // `perRecipient`: a row shows its count times the recipients, as a clan letter's do.
  explicit LetterAttachments(bool perRecipient) : _perRecipient(perRecipient) {}

  // Offers in the picker what the player holds beyond what is attached for `recipients` (at least one);
  // a choice calls `chosen` with the item and its count.
  void Offer(const Parts& parts, const std::vector<std::shared_ptr<model::LootUIItemData>>& held,
             std::int64_t recipients, std::function<void(std::int32_t, std::int64_t)> chosen);
  // The picker's counter for an offered item, up to what is left of it, shared among the recipients.
  void ShowCounter(const Parts& parts, std::int32_t id, std::int64_t recipients) const;
  // Attaches more of an item; a count of nothing, or less, attaches nothing and gives false.
  bool Add(std::int32_t id, std::int64_t count);
  void Remove(std::size_t index);
  void Clear() { _selected.clear(); }
  // Shows a row for each attached item, dropping those the player no longer holds enough of.
  void Refresh(const Parts& parts, std::int64_t recipients);
  const std::vector<config::LootData>& Selected() const { return _selected; }

 private:
  bool _perRecipient;
  std::map<std::int32_t, std::shared_ptr<model::LootUIItemData>> _offered;
  std::vector<config::LootData> _selected;
  std::vector<generic::Ref<ClanSendUnitsUIItem>> _rows;
};

}  // namespace orvik::features::mail
