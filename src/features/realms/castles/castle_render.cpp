/*
 * Shows the castles as a scene made from a template, with a row of owner icons beside it.
 * CastleRender creates the scene when it is first needed and passes it to OnUpdated every frame,
 * where its listener can set the ruins, battles and shield. SetData fills the icons separately and
 * needs no scene.
 */
#include "features/realms/castles/castle_render.h"

#include "localization/localization.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"

namespace orvik::features::realms {

namespace {

// Touches the node only when its state differs, so callers may repeat the same setting every
// frame.
void Enable(const generic::Ref<platform::Node>& node, bool on) {
  if (platform::Node* n = node.Get(); n && n->ActiveSelf() != on) n->SetActive(on);
}

CastleUserUIData Npc(const char* key, const char* avatar, const char* icon) {
  CastleUserUIData data;
  data.title = localization::Localization::Shared().Get(key);
  // A key without a text is shown as the title itself.
  if (data.title.empty()) data.title = key;
  data.avatar = avatar;
  data.icon = icon;
  return data;
}

}  // namespace

void CastleScene::SetupShield(bool enabled) { Enable(_shield, enabled); }

// An index out of range is ignored. Ruins and battles may be shorter lists than the mains, which
// are indexed without a size check, so Count() must not exceed their number.
void CastleScene::SetupCastle(std::int32_t index, bool ruine, bool battle) {
  if (index < 0 || index >= Count()) return;
  const auto at = static_cast<std::size_t>(index);
  if (at < _ruins.size()) Enable(_ruins[at], ruine);
  Enable(_mains[at], !ruine);
  if (at < _battles.size()) Enable(_battles[at], battle);
}

void CastleScene::SetupDefault() {
  SetupShield(false);
  for (std::int32_t i = 0; i < Count(); ++i) SetupCastle(i, false, false);
}

void CastleScene::Describe(platform::Fields<CastleScene>& f) {
  f.Optional("_ruins", &CastleScene::_ruins)
      .Required("_mains", &CastleScene::_mains)
      .Optional("_battles", &CastleScene::_battles)
      .Optional("_shield", &CastleScene::_shield);
}

void CastleRender::Awake() {
  platform::WireClick(_castleButton, true, this, &CastleRender::OnCastlePlayerClick);
}

// The first call makes the scene, under _render if set and otherwise under the own node; later
// calls return the same one. Without a template the result is null.
CastleScene* CastleRender::Castle() {
  if (!_castle && _sceneTemplate) {
    platform::Node* parent = _render.Get() ? _render.Get() : &OwnerNode();
    platform::Node& scene = _sceneTemplate.Instantiate(parent);
    _castle = generic::Ref<CastleScene>(scene.GetComponent<CastleScene>());
  }
  return _castle.Get();
}

// Reads _castle directly, as IsActive does, so neither creates the scene; before it exists this
// does nothing.
void CastleRender::Toggle(bool value) {
  if (CastleScene* scene = _castle.Get()) scene->OwnerNode().SetActive(value);
}

bool CastleRender::IsActive() const {
  CastleScene* scene = _castle.Get();
  return scene && scene->OwnerNode().ActiveSelf();
}

void CastleRender::SetData(const std::vector<CastleUserUIData>* datas) {
  if (_userIcons.empty()) return;
  const std::vector<CastleUserUIData> npcs = {Npc("NPC_1", DefaultAvatar, Icon1), Npc("NPC_2", "", Icon2),
                                              Npc("NPC_3", "", Icon3), Npc("NPC_4", "", Icon4)};
  const std::vector<CastleUserUIData>& owners = datas ? *datas : npcs;
  generic::Ref<CastleRender> self(this);
  for (std::size_t k = 0; k < _userIcons.size(); ++k) {
    CastleUIUserIcon* icon = _userIcons[k].Get();
    if (!icon) continue;
    icon->OwnerNode().SetActive(true);
    // With two owners and four icons, icons 0 and 1 are filled and 2 and 3 are switched off.
    icon->SetActive(k < owners.size());
    if (k < owners.size()) icon->SetData(owners[k]);
    // The handler holds a checked reference, so a click after the render is gone does nothing.
    icon->SetOnClick([self, k] {
      if (CastleRender* render = self.Get()) render->PlayerClicked.Dispatch(static_cast<std::int32_t>(k));
    });
  }
}

void CastleRender::Update(const platform::FrameTime&) {
  CastleScene* scene = Castle();
  if (scene && OnUpdated) OnUpdated(*scene);
}

void CastleRender::Describe(platform::Fields<CastleRender>& f) {
  f.Required("_sceneTemplate", &CastleRender::_sceneTemplate)
      .Optional("_userIcons", &CastleRender::_userIcons)
      .Optional("_render", &CastleRender::_render)
      .Optional("_castleButton", &CastleRender::_castleButton);
}

}  // namespace orvik::features::realms
