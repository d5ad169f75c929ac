/*
 * Keeps the list of attached items in step with what the player holds and with the rows on screen.
 * Offer records the held items and shows the picker what remains of them; ShowCounter and Refresh
 * then work from that record, so Offer has to run before either. Add and Remove change only the
 * list, and the rows follow at the next Refresh. Attached counts are per recipient, while held
 * counts are totals, so the two are compared only after multiplying.
 */
#include "features/mail/compose/letter_attachments.h"

#include <algorithm>
#include <limits>
#include <string>

#include "features/mail/compose/send_units_popup.h"
#include "gui/widgets/display_formats.h"
#include "platform/scene/node.h"
#include "platform/templates/template_ref.h"

namespace orvik::features::mail {

namespace {

// An amount as a 32-bit count, saturated.
std::int64_t Clamped32(const generic::Quad& amount) {
  // The bounds are exact as doubles, so the cast back cannot overflow: 5,000,000,000 becomes
  // 2,147,483,647. The 64-bit result leaves room to multiply by the recipients.
  const double value = static_cast<double>(amount);
  return static_cast<std::int64_t>(std::clamp(value,
                                              static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                                              static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

// The most of one item that a letter takes.
constexpr std::int64_t kMostAttached = 1'000'000'000;

}  // namespace

void LetterAttachments::Offer(const Parts& parts,
                              const std::vector<std::shared_ptr<model::LootUIItemData>>& held,
                              std::int64_t recipients,
                              std::function<void(std::int32_t, std::int64_t)> chosen) {
  // With nobody chosen yet, the sums run as for one recipient.
  const std::int64_t each = std::max<std::int64_t>(recipients, 1);
  std::map<std::int32_t, std::int64_t> taken;
  for (const auto& item : _selected) taken[item.Id()] += Clamped32(item.Count()) * each;
  std::vector<std::shared_ptr<const model::LootUIItemData>> offered;
  _offered.clear();
  for (const auto& data : held) {
    if (!data) continue;
    // Recorded before the check for leftovers, so an item that is fully attached is still found by
    // Refresh and keeps its row. The record holds the full count, not the reduced one, as later
    // steps subtract for themselves.
    _offered[data->Id] = data;
    // With 20 held and 5 attached for 3 recipients, 15 are taken and 5 are left. An item not
    // attached yet reads as 0 taken.
    const generic::Quad left = data->Count - generic::Quad(taken[data->Id]);
    if (!(left > generic::Quad(0))) continue;
    // The held data is shared with the caller, so the reduced count and its text go into a copy.
    auto copy = data->Clone();
    copy->Count = left;
    copy->Text = gui::count_extensions::LootCountString(left, data->Type);
    offered.push_back(std::move(copy));
  }
  if (parts.popup != nullptr) parts.popup->ShowSelection(offered, std::move(chosen));
}

void LetterAttachments::ShowCounter(const Parts& parts, std::int32_t id, std::int64_t recipients) const {
  auto offered = _offered.find(id);
  if (offered == _offered.end() || parts.popup == nullptr) return;
  // At least 1, which also keeps the division below from dividing by zero.
  const std::int64_t each = std::max<std::int64_t>(recipients, 1);
  std::int64_t left = Clamped32(offered->second->Count);
  for (const auto& item : _selected)
    if (item.Id() == id) left -= Clamped32(item.Count()) * each;
  left = std::min(left, kMostAttached);
  // The share is rounded down: 5 left among 3 recipients allows 1 each.
  parts.popup->ShowCounter(id, left / each, left, left, *offered->second);
}

bool LetterAttachments::Add(std::int32_t id, std::int64_t count) {
  if (count <= 0) return false;
  // An item already attached grows instead of getting a second entry: 5 and then 3 give one entry
  // of 8. Refresh relies on this, since it checks each entry alone against the held count.
  auto existing = std::find_if(_selected.begin(), _selected.end(),
                               [id](const config::LootData& item) { return item.Id() == id; });
  if (existing != _selected.end()) {
    *existing = config::LootData(id, existing->Count() + generic::Quad(count));
  } else {
    _selected.emplace_back(id, generic::Quad(count));
  }
  return true;
}

void LetterAttachments::Remove(std::size_t index) {
  // An index past the end is ignored. Later entries move down by one, so Refresh must follow to
  // give the rows their new indices.
  if (index < _selected.size()) _selected.erase(_selected.begin() + static_cast<std::ptrdiff_t>(index));
}

void LetterAttachments::Refresh(const Parts& parts, std::int64_t recipients) {
  std::size_t shown = 0;
  for (std::size_t i = 0; i < _selected.size();) {
    const auto& item = _selected[i];
    auto offered = _offered.find(item.Id());
    const generic::Quad total = item.Count() * generic::Quad(_perRecipient ? recipients : 1);
    // An entry that no longer fits is dropped whole, not cut down: 5 for each of 3 recipients
    // needs 15, so holding 12 removes it. The index stays put after the erase, because the next
    // entry has moved into its place.
    if (offered == _offered.end() || total > offered->second->Count) {
      _selected.erase(_selected.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // Rows are made on demand and kept for reuse, so row i always shows entry i.
    if (i == _rows.size()) {
      if (!parts.rowPrefab || parts.root == nullptr) break;
      _rows.emplace_back(parts.rowPrefab.Instantiate(parts.root).GetComponent<ClanSendUnitsUIItem>());
    }
    if (auto* row = _rows[i].Get()) {
      row->OwnerNode().SetActive(true);
      // The amounts are written as the letter that carries them writes its loot.
      const config::LootType type = offered->second->Type;
      std::string text = "<color=#9CA4B7>" + offered->second->Title + ", " +
                         gui::count_extensions::LootCountString(item.Count(), type);
      text += _perRecipient ? " x " + std::to_string(recipients) + " =</color> " +
                                  gui::count_extensions::LootCountString(total, type)
                            : "</color>";
      // The callback and the index are captured by value because the button outlives this call and
      // its Parts.
      row->SetData(offered->second->Icon, text, [remove = parts.removeClicked, i] {
        if (remove) remove(i);
      });
    }
    ++i;
    shown = i;
  }
  // Surplus rows from a longer list are hidden, not destroyed, and the next longer list switches
  // them on again.
  for (std::size_t i = shown; i < _rows.size(); ++i)
    if (auto* row = _rows[i].Get()) row->OwnerNode().SetActive(false);
}

}  // namespace orvik::features::mail
