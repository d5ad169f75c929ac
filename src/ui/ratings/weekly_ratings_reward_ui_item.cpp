/*
 * Shows one row as one of four layouts and fills only the chosen one. SetData tests for a
 * separator, then a title, then an item, and falls back to currencies. Text lines and currency
 * cells are instantiated when first needed, kept in _lines and _currencies and reused by later
 * calls, with surplus ones switched off instead of destroyed. A click on the item button sends the
 * loot id that the last SetData remembered. Lines and Title read the labels themselves, so they
 * depend on what is switched on.
 */
#include "ui/ratings/weekly_ratings_reward_ui_item.h"

#include "generic/numbers/big_number.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/action_button.h"
#include "model/loot/loot_ui_data.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "ui/popups/popup_texts.h"

namespace orvik::ui {

using platform::SetActive;
using platform::SetText;

namespace {

// Replaces the first "{0}" and then the first "{1}"; a placeholder that the pattern lacks is
// skipped.
std::string Format(std::string pattern, const std::string& first, const std::string& second = {}) {
  if (auto at = pattern.find("{0}"); at != std::string::npos) pattern.replace(at, 3, first);
  if (auto at = pattern.find("{1}"); at != std::string::npos) pattern.replace(at, 3, second);
  return pattern;
}

// A band of one place is written once: {1, 1} gives "#1" and {4, 10} gives "#4-10".
std::string PlaceText(std::pair<std::int32_t, std::int32_t> place) {
  return "#" + (place.first == place.second
                    ? std::to_string(place.first)
                    : Format("{0}-{1}", std::to_string(place.first), std::to_string(place.second)));
}

}  // namespace

void WeeklyRatingsRewardUIItem::Awake() {
  if (auto* button = _itemButton.Get())
    button->Subscribe(generic::Handler<>(this, &WeeklyRatingsRewardUIItem::OnLootClick));
}

void WeeklyRatingsRewardUIItem::OnLootClick() {
  // Rows other than items hold 0 here, so their clicks send nothing.
  if (_lootId > 0) LootClicked.Dispatch(_lootId);
}

void WeeklyRatingsRewardUIItem::SetData(const model::WeeklyRatingsRewardUIItemData& data) {
  // The tests build on each other, so exactly one of the four flags is true. Data with both a
  // title and loot makes a title row.
  const bool title = !data.IsSeparator && !data.ExplicitTitle.empty();
  const bool item = !data.IsSeparator && !title && data.Loot != nullptr;
  const bool currency = !data.IsSeparator && !title && !item;
  SetActive(_separatorRoot, data.IsSeparator);
  SetActive(_titleRoot, title);
  SetActive(_itemRoot, item);
  SetActive(_currencyRoot, currency);
  // Cleared for other layouts so that a reused row does not report the loot it showed before.
  _lootId = item ? data.Loot->Id : 0;
  if (title) SetText(_titleText, data.ExplicitTitle);
  if (item) {
    const model::LootUIItemData& loot = *data.Loot;
    const bool hero = loot.Type == config::LootType::Hero;
    if (auto* bind = _iconBind.Get()) bind->SetSpriteName(loot.Icon);
    if (auto* icon = _icon.Get()) {
      // Loot without a rarity gets white. The alpha is set to 1 below whatever the rarity's colour
      // says.
      const generic::Color color = loot.Rarity ? loot.Rarity->Color : generic::Color{1, 1, 1, 1};
      icon->SetColor(platform::Color{color.r, color.g, color.b, 1});
    }
    std::string name = loot.NameId.empty() ? loot.Title : popup_texts::Localized(loot.NameId);
    // The shard pattern wraps the name already chosen above, whether localized or taken from
    // Title.
    if (loot.Type == config::LootType::HeroShard)
      name = Format(popup_texts::Localized("RATINGS_SHARDS_TITLE"), name);
    SetText(_nameText, name);
    std::vector<std::string> lines;
    // A hero's line has the place alone, while other loot adds the first count: places 2 to 3 with
    // 5 pieces give "#2-3 (x5)".
    for (const auto& place : data.Places)
      lines.push_back(hero ? PlaceText(place.Place)
                           : Format("{0} (x{1})", PlaceText(place.Place), std::to_string(place.Count.first)));
    // An empty line sets the scores apart from the places.
    if (!data.Scores.empty()) lines.emplace_back();
    const std::string scoreText = popup_texts::Localized("RATINGS_SCORE_REWARD");
    for (const auto& score : data.Scores) {
      std::string line = Format(scoreText, generic::BigNumber::Grouped(score.Score));
      if (!hero) line += Format(" (x{0})", std::to_string(score.Count.first));
      lines.push_back(std::move(line));
    }
    SetLines(lines);
  }
  if (currency) {
    SetText(_currencyTitle, data.CurrencyTitleText);
    platform::Node* root = _currenciesRoot.Get();
    std::size_t used = 0;
    for (const auto& reward : data.CurrencyRewards) {
      if (!root) break;
      // used grows by one per reward and cannot pass the size, so one new cell is enough here.
      // After 5 rewards, a call with 3 reuses cells 0 to 2 and the loop at the end switches off 3
      // and 4.
      if (used == _currencies.size()) _currencies.emplace_back(&_currencyTemplate.Instantiate(root));
      if (platform::Node* node = _currencies[used].Get()) {
        node->SetActive(true);
        // The parts are looked up by node name, so the template's children must be called "count"
        // and "icon"; one that is missing is skipped.
        if (platform::Node* count = node->Find("count"))
          if (auto* label = count->GetComponent<platform::Label>())
            label->SetText(reward.CurrencyRewardValue);
        if (platform::Node* icon = node->Find("icon"))
          if (auto* bind = icon->GetComponent<gui::ImageBind>()) bind->SetSpriteName(reward.CurrencyIcon);
      }
      ++used;
    }
    for (std::size_t i = used; i < _currencies.size(); ++i) SetActive(_currencies[i], false);
  }
}

// Grows and reuses labels as the currency cells do. Without a root no text is written, but surplus
// labels are still hidden.
void WeeklyRatingsRewardUIItem::SetLines(const std::vector<std::string>& lines) {
  platform::Node* root = _linesRoot.Get();
  for (std::size_t i = 0; i < lines.size() && root; ++i) {
    if (i == _lines.size())
      _lines.emplace_back(_lineTemplate.Instantiate(root).GetComponent<platform::Label>());
    // A slot is kept even when the template has no label, so that indexes go on matching the
    // lines.
    if (auto* label = _lines[i].Get()) {
      label->OwnerNode().SetActive(true);
      label->SetText(lines[i]);
    }
  }
  for (std::size_t i = lines.size(); i < _lines.size(); ++i)
    if (auto* label = _lines[i].Get()) label->OwnerNode().SetActive(false);
}

// Looks at the label's own flag and not at its parents, so the result follows the last SetLines
// call.
std::vector<std::string> WeeklyRatingsRewardUIItem::Lines() const {
  std::vector<std::string> lines;
  for (const auto& ref : _lines)
    if (const auto* label = ref.Get(); label && label->OwnerNode().ActiveSelf())
      lines.emplace_back(label->Text());
  return lines;
}

// Visibility in the hierarchy matters here, because SetData switches the roots and not the labels.
// At most one root is on, so the first visible label belongs to the current layout; a separator
// gives an empty text.
std::string WeeklyRatingsRewardUIItem::Title() const {
  for (const auto* label : {_titleText.Get(), _nameText.Get(), _currencyTitle.Get()})
    if (label && label->OwnerNode().ActiveInHierarchy()) return std::string(label->Text());
  return {};
}

void WeeklyRatingsRewardUIItem::Describe(platform::Fields<WeeklyRatingsRewardUIItem>& f) {
  f.Required("_separatorRoot", &WeeklyRatingsRewardUIItem::_separatorRoot)
      .Required("_titleRoot", &WeeklyRatingsRewardUIItem::_titleRoot)
      .Required("_itemRoot", &WeeklyRatingsRewardUIItem::_itemRoot)
      .Required("_currencyRoot", &WeeklyRatingsRewardUIItem::_currencyRoot)
      .Required("_titleText", &WeeklyRatingsRewardUIItem::_titleText)
      .Required("_nameText", &WeeklyRatingsRewardUIItem::_nameText)
      .Required("_currencyTitle", &WeeklyRatingsRewardUIItem::_currencyTitle)
      .Required("_linesRoot", &WeeklyRatingsRewardUIItem::_linesRoot)
      .Required("_currenciesRoot", &WeeklyRatingsRewardUIItem::_currenciesRoot)
      .Required("_lineTemplate", &WeeklyRatingsRewardUIItem::_lineTemplate)
      .Required("_currencyTemplate", &WeeklyRatingsRewardUIItem::_currencyTemplate)
      .Optional("_icon", &WeeklyRatingsRewardUIItem::_icon)
      .Optional("_iconBind", &WeeklyRatingsRewardUIItem::_iconBind)
      .Optional("_itemButton", &WeeklyRatingsRewardUIItem::_itemButton);
}

}  // namespace orvik::ui
