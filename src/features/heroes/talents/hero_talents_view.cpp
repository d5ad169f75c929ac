#include "features/heroes/talents/hero_talents_view.h"

#include <algorithm>
#include <cmath>

#include "config/heroes/hero_entries.h"
#include "config/talents/talent_entries.h"
#include "engine/orientation/orientation.h"
#include "features/heroes/hero_texts.h"
#include "features/heroes/talents/talent_widgets.h"
#include "gui/sprites/sprite_manager.h"
#include "gui/talents/talent_tree.h"
#include "gui/widgets/action_button.h"
#include "model/battler/battler_hero_ui_info.h"
#include "model/heroes/hero_info.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/scroll_rect.h"

namespace orvik::features::heroes {

// Wired when the panel wakes and again when it starts: a subscription of the same handler is made once.
void HeroTalentsView::Awake() {
  if (auto* exit = _exitButton.Get())
    exit->Subscribe(generic::Handler<>(this, &HeroTalentsView::ExitPressed));
  if (auto* reset = _resetButton.Get())
    reset->Subscribe(generic::Handler<>(this, &HeroTalentsView::ResetPressed));
}

void HeroTalentsView::Toggle(bool value) {
  if (auto* popup = _talentPopup.Get()) popup->Close();
  OwnerNode().SetActive(value);
}

void HeroTalentsView::NodeClicked(std::int32_t nodeId) { OnNodeClicked.Dispatch(nodeId); }

void HeroTalentsView::Show(const model::HeroInfo& heroInfo, const model::BattlerHeroUIInfo& battlerInfo,
                           std::int32_t treeId, const std::map<std::int32_t, std::string>& nodes) {
  gui::TalentTree* tree = nullptr;
  if (auto* factory = _factory.Get(); factory && _treeRoot) {
    tree = factory->Init(treeId, _trees, platform::RectTransform::Of(*_treeRoot.Get()),
                         [self = generic::Ref<HeroTalentsView>(this)](int id) {
                           if (auto* view = self.Get()) view->NodeClicked(id);
                         });
  }
  if (tree == nullptr) {
    Hide();
    return;
  }
  _tree = tree;

  for (const auto& [nodeId, icon] : nodes) {
    if (icon.find_first_not_of(" \t") == std::string::npos) continue;
    if (auto old = _icons.find(nodeId); old != _icons.end()) old->second->Release();
    auto container = std::make_shared<gui::SpriteContainer>();
    container->Path = icon;
    // The request knows its node, so a sprite that comes late lands on the node that asked for it.
    container->SpriteCallback = [self = generic::Ref<HeroTalentsView>(this),
                                 nodeId](const platform::Sprite* s) {
      auto* view = self.Get();
      if (view == nullptr || s == nullptr) return;
      if (auto* shown = view->_tree.Get()) shown->SetupNode(nodeId, s);
    };
    _icons[nodeId] = container;
    gui::SpriteManager::FindSprite(container);
  }

  const bool wasActive = OwnerNode().ActiveSelf();
  OwnerNode().SetActive(true);
  platform::SetText(_heroName, texts::HeroName(heroInfo.Entry()));
  _heroId = battlerInfo.Id;
  if (!wasActive) {
    if (auto* scroller = _scroller.Get()) {
      auto found = _positions.find(_heroId);
      scroller->SetVerticalNormalizedPosition(found == _positions.end() ? 1.0F : found->second);
    }
  }

  std::vector<int> learned;
  if (battlerInfo.Talents) {
    for (const auto& node : battlerInfo.Talents->nodes) {
      if (node) learned.push_back(node->Id);
    }
  }
  // A tree made just now starts on its next frame with what it holds, so it is handed the same.
  tree->_learned = learned;
  tree->_startValor = heroInfo.Valor;
  tree->Activate(learned, heroInfo.Valor);

  _separator = NoSeparator;
  for (auto* line :
       tree->OwnerNode().GetComponentsInChildren<gui::Separator>(platform::Search::IncludeInactive)) {
    if (line->id <= heroInfo.Valor) continue;
    const float y = platform::RectTransform::Of(line->OwnerNode()).AnchoredPosition().y;
    _separator = std::max(_separator, static_cast<std::int32_t>(std::lround(y)));
  }

  if (engine::OR::Portrait()) {
    platform::RectTransform::Of(OwnerNode())
        .SetOffsets(platform::RectTransform::Of(OwnerNode()).OffsetMin(), {0, _portraitHeader});
  }
  if (_resetButton) {
    if (platform::Node* parent = _resetButton->OwnerNode().Parent()) parent->SetActive(!learned.empty());
  }
}

void HeroTalentsView::OnDisable() {
  platform::LayoutFollower::OnDisable();
  if (_heroId > 0) {
    if (auto* scroller = _scroller.Get()) _positions[_heroId] = scroller->VerticalNormalizedPosition();
    _heroId = 0;
  }
  for (auto& [id, container] : _icons) container->Release();
  _icons.clear();
  _tree = {};
}

float HeroTalentsView::FitTree() {
  // The tree is drawn as large as its frame holds it whole, by the frame's width or height, whichever
  // it meets first, and stands in the frame's middle: on the tall screen it stood at its own size at
  // the top of its frame, over an empty fifth of it. A frame narrower than the tree, as across the wide
  // screen where the tree's view is drawn a fifth larger on a place a sixth narrower, draws it as narrow
  // as the frame, rather than cut at its sides. A frame too short for the tree keeps it at that size
  // from the top, and the tree scrolls.
  platform::Node* root = _treeRoot.Get();
  gui::TalentTree* tree = _tree.Get();
  if (root == nullptr || tree == nullptr || root->Parent() == nullptr) return 0;
  const glm::vec2 room = platform::RectTransform::Of(*root->Parent()).Size();
  const glm::vec2 size = platform::RectTransform::Of(tree->OwnerNode()).Size();
  if (size.x <= 0 || size.y <= 0) return 0;
  const float scale =
      room.x < size.x ? room.x / size.x : std::max(1.0F, std::min(room.x / size.x, room.y / size.y));
  if (scale <= 0) return 0;
  if (std::abs(root->LocalScale().x - scale) > 1e-4F) root->SetLocalScale({scale, scale, 1});
  auto* column = root->GetComponent<platform::ColumnLayout>();
  if (column == nullptr) return 0;
  platform::LayoutPadding pad = column->Padding();
  const float top = std::floor(std::max(0.0F, room.y / scale - size.y) / 2);
  if (std::abs(pad.top - top) > 0.5F) {
    pad.top = top;
    column->SetPadding(pad);
  }
  return pad.top;
}

void HeroTalentsView::FollowLayout() {
  const float above = FitTree();
  // The shade covers the tree from the first valor line the hero has not reached down to its end.
  platform::Node* shade = _render.Get();
  if (shade == nullptr) return;
  gui::TalentTree* tree = _tree.Get();
  const bool shaded = tree != nullptr && _separator != NoSeparator;
  if (shade->ActiveSelf() != shaded) shade->SetActive(shaded);
  if (!shaded) return;
  auto& rect = platform::RectTransform::Of(*shade);
  const float height = platform::RectTransform::Of(tree->OwnerNode()).Size().y;
  const float top = static_cast<float>(_separator) - above;
  // A tree drawn smaller than its frame has its shade widened back to the frame's width.
  float across = rect.SizeDelta().x;
  if (platform::Node* root = _treeRoot.Get(); root != nullptr && root->Parent() != nullptr) {
    const float scale = root->LocalScale().x;
    if (scale > 0 && scale < 1)
      across = platform::RectTransform::Of(*root->Parent()).Size().x * (1 / scale - 1);
  }
  const glm::vec2 size{across, std::max(0.0F, height + top + above)};
  if (rect.AnchoredPosition().y != top || rect.SizeDelta() != size) {
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, top});
    rect.SetSizeDelta(size);
  }
}

void HeroTalentsView::Describe(platform::Fields<HeroTalentsView>& f) {
  f.Optional("_heroName", &HeroTalentsView::_heroName)
      .Optional("_exitButton", &HeroTalentsView::_exitButton)
      .Optional("_resetButton", &HeroTalentsView::_resetButton)
      .Optional("_treeRoot", &HeroTalentsView::_treeRoot)
      .Optional("_factory", &HeroTalentsView::_factory)
      .Optional("_scroller", &HeroTalentsView::_scroller)
      .Optional("_render", &HeroTalentsView::_render)
      .Optional("_portraitHeader", &HeroTalentsView::_portraitHeader)
      .Optional("_talentPopup", &HeroTalentsView::_talentPopup);
}

}  // namespace orvik::features::heroes
