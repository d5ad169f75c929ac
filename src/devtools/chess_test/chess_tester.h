#pragma once
// The autochess test scene: the board without a match, a looping countdown on the HUD's timer, and
// markers on the selected card and on the cell under the pointer.

#include <memory>

#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/scene/component.h"

namespace orvik::engine {
class IPoolManager;
}
namespace orvik::features::autochess {
class ChessSceneController;
}
namespace orvik::platform {
template <class T>
class Fields;
class Node;
}  // namespace orvik::platform

namespace orvik::devtools {

class ChessTester final : public platform::Component {
 public:
  static constexpr float CountdownSeconds = 30;

  // Set in the scene.
  generic::Ref<features::autochess::ChessSceneController> ChessSceneController;
  generic::Ref<platform::Node> _selectionRoot;
  generic::Ref<platform::Node> _selectionV;
  generic::Ref<platform::Node> _selectionH;
  generic::Ref<platform::Node> _cardSelectionRoot;

  ChessTester();
  ~ChessTester() override;

  void Start() override;
  static void Describe(platform::Fields<ChessTester>& f);

  // The countdown and the markers, run by the board's processing.
  void Process();
  void ProcessSelection();
  // Moves randomly chosen cards to random free cells, one after another, while active.
  generic::Steps Upd();

  float TimeLeft() const { return _t; }
  bool _isActive = true;

 private:
  std::unique_ptr<engine::IPoolManager> _pool;
  float _t = 0;
};

}  // namespace orvik::devtools
