/*
 * Draws what the mediator hands over and passes presses back as events, without changing any
 * quest. Tiles are made from a template when needed and then reused, so a shorter list hides the
 * surplus instead of destroying it. Each press goes from the tile to the screen's QuestClicked
 * with the quest's id. Parts of the template are optional, so code that reaches into one directly
 * checks it for null first.
 */
#include "features/quests/quests_ui_view.h"

#include "core/loot/loot_popup_extensions.h"
#include "features/loot/craft_loot_ui_item.h"
#include "generic/numbers/big_number.h"
#include "gui/sprites/image_bind.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "ui/popups/popup_texts.h"

namespace orvik::features::quests {

using model::QuestState;
using ui::popup_texts::Localized;

namespace {

// A missing node counts as not shown. This reads the node's own flag, so a hidden parent does not
// matter.
bool Active(const generic::Ref<platform::Node>& node) {
  const platform::Node* n = node.Get();
  return n && n->ActiveSelf();
}

// Progress as "done/target", for example 3 and 10 give "3/10".
std::string Fraction(std::int64_t a, std::int64_t b) {
  return generic::BigNumber::Grouped(static_cast<double>(a)) + "/" +
         generic::BigNumber::Grouped(static_cast<double>(b));
}

}  // namespace

// Sets every part afresh, because a reused tile still carries the previous quest's texts and
// buttons.
void QuestListUIItem::Setup(const QuestUIData& data) {
  _id = data.id;
  platform::SetText(_text, data.text);
  if (auto* icon = _icon.Get()) icon->SetSpriteName(data.icon);
  platform::SetText(_progress, Fraction(data.progress, data.max));
  // The state decides between the buttons: the hint needs an active quest, the take button an
  // unlooted one, so they never show together.
  platform::SetActive(_hintButton, data.hasHint && data.state == QuestState::Active);
  platform::SetActive(_takeButton, data.state == QuestState::Unlooted);
  // Stays empty without loot or with a count of zero or less, which clears the text of a reused
  // tile.
  std::string reward;
  if (data.loot && data.lootCount > 0) {
    // A gold amount above zero wins over the count, since for leveled gold the count is not the
    // sum the player gets.
    std::string amount = data.gold > generic::Quad::Zero
                             ? generic::BigNumber::ShortenToString(data.gold) + " " +
                                   core::loot_popup::MakeTextSprite(config::LootType::Gold)
                             : generic::BigNumber::Grouped(static_cast<double>(data.lootCount)) + " " +
                                   core::loot_popup::MakeTextSprite(data.loot.get());
    reward = Localized("NEWBIE_TASKS_REWARD") + " <color=white>" + amount + "</color>";
  }
  platform::SetText(_reward, reward);
}

bool QuestListUIItem::HintShown() const { return Active(_hintButton); }
bool QuestListUIItem::TakeShown() const { return Active(_takeButton); }
std::string QuestListUIItem::RewardText() const {
  const platform::Label* label = _reward.Get();
  return label ? std::string(label->Text()) : std::string();
}

// Ties the names used in the template to the fields and to the press handler; renaming one side
// alone breaks the tie.
void QuestListUIItem::Describe(platform::Fields<QuestListUIItem>& f) {
  f.Optional("_text", &QuestListUIItem::_text)
      .Optional("_icon", &QuestListUIItem::_icon)
      .Optional("_progress", &QuestListUIItem::_progress)
      .Optional("_reward", &QuestListUIItem::_reward)
      .Optional("_hintButton", &QuestListUIItem::_hintButton)
      .Optional("_takeButton", &QuestListUIItem::_takeButton)
      .Method("OnClick", &QuestListUIItem::OnClick);
}

// Fills the slots in order and opens the popup last, when its contents are ready. Items beyond the
// number of slots are not shown.
void QuestLootPopup::Show(const std::string& title,
                          const std::vector<std::shared_ptr<model::LootUIItemData>>& items, bool okMode) {
  platform::SetText(_title, title);
  platform::SetActive(_okButton, okMode);
  platform::SetActive(_backButton, !okMode);
  _shown = 0;
  for (std::size_t i = 0; i < _slots.size(); ++i) {
    loot::CraftLootUIItem* slot = _slots[i].Get();
    if (!slot) continue;
    // A null item hides its slot and leaves a gap: with three slots and the items A, null, B, the
    // middle slot is hidden and _shown ends at 2.
    const bool used = i < items.size() && items[i];
    slot->OwnerNode().SetActive(used);
    if (!used) continue;
    // The callback holds this popup's address, so a slot must not call it after the popup is gone.
    slot->SetData(items[i],
                  [this](std::int32_t id, config::LootType type) { OnHintClicked.Dispatch(id, type); });
    ++_shown;
  }
  platform::SetActive(_root, true);
}

void QuestLootPopup::Hide() { platform::SetActive(_root, false); }
bool QuestLootPopup::Shown() const { return Active(_root); }
bool QuestLootPopup::OkMode() const { return Active(_okButton); }

// The player's way of closing, which tells the listeners; Hide alone is silent, so the mediator
// can close the popup without causing a refresh.
void QuestLootPopup::OnClose() {
  Hide();
  OnCloseClicked.Dispatch();
}

void QuestLootPopup::Describe(platform::Fields<QuestLootPopup>& f) {
  f.Optional("_root", &QuestLootPopup::_root)
      .Optional("_title", &QuestLootPopup::_title)
      .Optional("_okButton", &QuestLootPopup::_okButton)
      .Optional("_backButton", &QuestLootPopup::_backButton)
      .Optional("_slots", &QuestLootPopup::_slots)
      .Method("OnClose", &QuestLootPopup::OnClose);
}

void QuestsUIView::Setup(const std::string& title, const std::vector<QuestUIData>& datas) {
  platform::SetText(_title, title);
  platform::Node* root = _itemsRoot.Get();
  if (root) {
    // The pool only grows: after three tiles, a list of one makes none and hides two.
    while (_tiles.size() < datas.size()) {
      platform::Node& node = _itemTemplate.Instantiate(root);
      auto* tile = node.GetComponent<QuestListUIItem>();
      // Subscribed once, when the tile is made; doing it at each Setup would risk repeated clicks
      // from a reused tile.
      if (tile) tile->OnButtonClicked.Please(true, this, &QuestsUIView::OnTileClicked);
      // Added even when the component is missing, or the loop would never reach its size and never
      // end.
      _tiles.emplace_back(tile);
    }
  }
  for (std::size_t i = 0; i < _tiles.size(); ++i) {
    auto* tile = _tiles[i].Get();
    if (!tile) continue;
    tile->OwnerNode().SetActive(i < datas.size());
    if (i < datas.size()) tile->Setup(datas[i]);
  }
  // Counts the quests asked for, which can exceed the tiles when there is no root to put them in.
  _shown = datas.size();
  platform::SetActive(_empty, datas.empty());
}

// When disabled, the parts inside keep their last values, as their parent panel is hidden.
void QuestsUIView::SetupSpecial(bool enabled, std::int32_t progress, std::int32_t max) {
  platform::SetActive(_special, enabled);
  if (!enabled) return;
  // A target of zero counts as completed at any progress from zero up.
  const bool completed = progress >= max;
  platform::SetActive(_specialCompleted, completed);
  platform::SetActive(_specialUncompleted, !completed);
  if (completed) return;
  // The fill is the share still missing: 25 of 100 gives 0.75, and it shrinks to nothing as the
  // target nears.
  if (auto* fill = _specialFill.Get())
    fill->SetFillAmount(max > 0 ? 1 - static_cast<float>(progress) / static_cast<float>(max) : 1);
  platform::SetText(_specialText, Fraction(progress, max));
}

std::vector<QuestListUIItem*> QuestsUIView::ShownTiles() const {
  std::vector<QuestListUIItem*> shown;
  // Bounded by both counts, because hidden tiles follow the shown ones and the pool may be smaller
  // than _shown.
  for (std::size_t i = 0; i < _shown && i < _tiles.size(); ++i)
    if (auto* tile = _tiles[i].Get()) shown.push_back(tile);
  return shown;
}

bool QuestsUIView::EmptyShown() const { return Active(_empty); }
bool QuestsUIView::SpecialShown() const { return Active(_special); }
bool QuestsUIView::SpecialCompleted() const { return Active(_specialCompleted); }

// The last three entries name the handlers for the screen's buttons; tile presses are not listed,
// as Setup connects them in code.
void QuestsUIView::Describe(platform::Fields<QuestsUIView>& f) {
  f.Optional("_itemTemplate", &QuestsUIView::_itemTemplate)
      .Optional("_itemsRoot", &QuestsUIView::_itemsRoot)
      .Optional("_title", &QuestsUIView::_title)
      .Optional("_empty", &QuestsUIView::_empty)
      .Optional("_special", &QuestsUIView::_special)
      .Optional("_specialCompleted", &QuestsUIView::_specialCompleted)
      .Optional("_specialUncompleted", &QuestsUIView::_specialUncompleted)
      .Optional("_specialFill", &QuestsUIView::_specialFill)
      .Optional("_specialText", &QuestsUIView::_specialText)
      .Optional("_gotReward", &QuestsUIView::_gotReward)
      .Optional("_lootPopup", &QuestsUIView::_lootPopup)
      .Method("OnBackClick", &QuestsUIView::OnBackClick)
      .Method("OnSpecialHintClick", &QuestsUIView::OnSpecialHintClick)
      .Method("OnSpecialConsumeClick", &QuestsUIView::OnSpecialConsumeClick);
}

}  // namespace orvik::features::quests
