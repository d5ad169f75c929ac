// The realm's dark castles drawn as a small scene of their own (each castle intact or ruined, with its
// siege's swords, and the shield over them), and the panel that shows it with the owners' icons above:
// the king and his admins. The world map feeds it and turns a click on an owner into the castles screen.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "features/realms/castles/castle_widgets.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::platform {
class Button;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::realms {

// The look of one castle of the scene.
struct CastleUIData {
  bool Battle = false;
  bool Captured = false;
  friend bool operator==(const CastleUIData&, const CastleUIData&) = default;
};

class CastleScene final : public platform::Component {
 public:
  // By castle, the main one first: the ruined look, the intact look and the siege's mark.
  std::vector<generic::Ref<platform::Node>> _ruins, _mains, _battles;
  generic::Ref<platform::Node> _shield;

  std::int32_t Count() const { return static_cast<std::int32_t>(_mains.size()); }
  void SetupShield(bool enabled);
  // An index outside the scene's castles changes nothing.
  void SetupCastle(std::int32_t index, bool ruine, bool battle);
  void SetupDefault();
  static void Describe(platform::Fields<CastleScene>& f);
};

class CastleRender final : public platform::Component {
 public:
  static constexpr const char* DefaultAvatar = "DK_1";
  static constexpr const char* Icon1 = "npc_rune_king";
  static constexpr const char* Icon2 = "npc_rune_guard1";
  static constexpr const char* Icon3 = "npc_rune_guard2";
  static constexpr const char* Icon4 = "npc_rune_guard3";

  platform::TemplateRef _sceneTemplate;
  std::vector<generic::Ref<CastleUIUserIcon>> _userIcons;
  // Where the scene is put when it is first made.
  generic::Ref<platform::Node> _render;
  generic::Ref<platform::Button> _castleButton;

  // An owner icon by its index, or the castle itself (-1).
  generic::Enevt<std::int32_t> PlayerClicked;
  std::function<void(CastleScene&)> OnUpdated;

  // The scene, made on first use.
  CastleScene* Castle();
  void Toggle(bool value);
  bool IsActive() const;
  // The owners in order; none gives the realm's four NPC owners.
  void SetData(const std::vector<CastleUserUIData>* datas);
  void OnCastlePlayerClick() { PlayerClicked.Dispatch(-1); }

  void Awake() override;
  void OnEnable() override { Toggle(true); }
  void OnDisable() override { Toggle(false); }
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<CastleRender>& f);

 private:
  generic::Ref<CastleScene> _castle;
};

}  // namespace orvik::features::realms
