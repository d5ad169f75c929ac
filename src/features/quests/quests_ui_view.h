// The quests screen: the open quests of one group as tiles with their progress and reward, a hint
// button for an open quest and a take button for a finished one, and for the newbie quests the count
// of finished ones towards the final reward, whose contents a popup lists.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "config/loot/loot_base.h"
#include "features/quests/daily_tasks_ui_view.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/numbers/quad.h"
#include "model/loot/loot_ui_data.h"
#include "model/quests/quest_data.h"
#include "platform/templates/template_ref.h"
#include "ui/screens/base_view.h"

namespace orvik::gui {
class ImageBind;
}

namespace orvik::platform {
class CanvasImage;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::loot {
class CraftLootUIItem;
}

namespace orvik::features::quests {

// One tile.
struct QuestUIData {
  std::int32_t id = 0;
  std::string icon;
  std::string text;
  std::int32_t progress = 0;
  std::int32_t max = 0;
  std::shared_ptr<const config::ILootBaseEntry> loot;
  generic::Quad gold;
  std::int64_t lootCount = 0;
  bool hasHint = false;
  model::QuestState state = model::QuestState::Active;
};

class QuestListUIItem final : public platform::Component {
 public:
  generic::Enevt<std::int32_t> OnButtonClicked;

  void Setup(const QuestUIData& data);
  std::int32_t Id() const { return _id; }
  bool HintShown() const;
  bool TakeShown() const;
  std::string RewardText() const;
  void OnClick() { OnButtonClicked.Dispatch(_id); }
  static void Describe(platform::Fields<QuestListUIItem>& f);

 private:
  generic::Ref<platform::Label> _text;
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::Label> _progress;
  generic::Ref<platform::Label> _reward;
  generic::Ref<platform::Node> _hintButton;
  generic::Ref<platform::Node> _takeButton;
  std::int32_t _id = 0;
};

// The final reward's contents: one line a loot, with the OK button at the end or the back button
// before it.
class QuestLootPopup final : public platform::Component {
 public:
  generic::Enevt<> OnCloseClicked;
  generic::Enevt<std::int32_t, config::LootType> OnHintClicked;

  void Show(const std::string& title, const std::vector<std::shared_ptr<model::LootUIItemData>>& items,
            bool okMode);
  void Hide();
  bool Shown() const;
  std::size_t SlotsShown() const { return _shown; }
  bool OkMode() const;
  void OnClose();
  static void Describe(platform::Fields<QuestLootPopup>& f);

 private:
  generic::Ref<platform::Node> _root;
  generic::Ref<platform::Label> _title;
  generic::Ref<platform::Node> _okButton;
  generic::Ref<platform::Node> _backButton;
  // Loot cells: each shows its item's picture and amount, and its press asks for the item's hint.
  std::vector<generic::Ref<loot::CraftLootUIItem>> _slots;
  std::size_t _shown = 0;
};

class QuestsUIView final : public ui::InteractableView {
 public:
  generic::Enevt<std::int32_t> QuestClicked;
  generic::Enevt<> OnSpecialHintClicked;
  generic::Enevt<> OnSpecialConsumeClicked;
  generic::Enevt<> BackButtonClicked;

  void Setup(const std::string& title, const std::vector<QuestUIData>& datas);
  void SetupSpecial(bool enabled, std::int32_t progress, std::int32_t max);
  std::vector<QuestListUIItem*> ShownTiles() const;
  bool EmptyShown() const;
  bool SpecialShown() const;
  bool SpecialCompleted() const;
  DailyTasksGotRewardPopup* GotReward() const { return _gotReward.Get(); }
  QuestLootPopup* LootPopup() const { return _lootPopup.Get(); }

  void OnBackClick() { BackButtonClicked.Dispatch(); }
  void OnSpecialHintClick() { OnSpecialHintClicked.Dispatch(); }
  void OnSpecialConsumeClick() { OnSpecialConsumeClicked.Dispatch(); }
  static void Describe(platform::Fields<QuestsUIView>& f);

 private:
  void OnTileClicked(std::int32_t id) { QuestClicked.Dispatch(id); }

  platform::TemplateRef _itemTemplate;
  generic::Ref<platform::Node> _itemsRoot;
  generic::Ref<platform::Label> _title;
  generic::Ref<platform::Node> _empty;
  generic::Ref<platform::Node> _special;
  generic::Ref<platform::Node> _specialCompleted;
  generic::Ref<platform::Node> _specialUncompleted;
  generic::Ref<platform::CanvasImage> _specialFill;
  generic::Ref<platform::Label> _specialText;
  generic::Ref<DailyTasksGotRewardPopup> _gotReward;
  generic::Ref<QuestLootPopup> _lootPopup;
  std::vector<generic::Ref<QuestListUIItem>> _tiles;
  std::size_t _shown = 0;
};

}  // namespace orvik::features::quests
