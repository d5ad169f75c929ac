#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "generic/enums/enums.h"
#include "generic/handlers/notification_list.h"
#include "generic/json/json.h"
#include "generic/routines/steps.h"
#include "onboarding/tiny/player_data.h"

namespace orvik::platform {
class Node;
}
namespace orvik::ui {
class ISoundController;
}

namespace orvik::onboarding {

// The answer given on an account-link panel.
ORVIK_ENUM(AccountDecision, std::int32_t, None = 0, Link = 1, Skip = 2)

// The screen overlay of an onboarding game.
class ITinyCanvas {
 public:
  virtual ~ITinyCanvas() = default;
  virtual generic::Steps Fade(bool value, bool instant, float t) = 0;
  virtual generic::Steps ShowError(std::string text) = 0;
};

// The entry panel of a canvas.
class ITutorialCanvas {
 public:
  virtual ~ITutorialCanvas() = default;
  virtual generic::Steps ShowEnter(std::string nick, std::string icon, std::string text, std::string flag,
                                   std::string avatar, std::vector<std::string> avatars,
                                   std::vector<std::string> flags) = 0;
  virtual generic::Steps ShowEnterText(std::string text) = 0;
};

// The pointing hand that guides the player; positions are in canvas units.
class ITinyTutorial {
 public:
  virtual ~ITinyTutorial() = default;
  virtual bool Paused() const = 0;
  virtual void TogglePointer(bool value) = 0;
  virtual generic::Steps TogglePointerRoutine(float s, float t, bool value, float spd) = 0;
  virtual void SetPointerPosition(glm::vec3 value, float w, float h) = 0;
  virtual generic::Steps MovePointerRoutine(glm::vec3 value, float s, float t) = 0;
  virtual generic::Steps MovePointerRoutine(std::function<glm::vec3()> value, float s, float t) = 0;
  virtual generic::Steps RotatePointerRoutine(glm::vec3 value, float s, float t) = 0;
  virtual generic::Steps MovePointerRelativeRoutine(glm::vec3 value, float s, float t) = 0;
  virtual void MovePointerRelative(glm::vec3 value) = 0;
  virtual void RotatePointer(glm::vec3 value, float s, float t) = 0;
  virtual void RotatePointer(glm::vec3 value) = 0;
  virtual void SetPointerZ(float value) = 0;
};

// What a host needs of any onboarding game, a sub-game started by another game included.
class ITinyGame {
 public:
  virtual ~ITinyGame() = default;
  // Raised with the new restart count, the opponents beaten so far, and at each completed move.
  virtual generic::NotificationList<int>& OnRestart() = 0;
  virtual generic::NotificationList<int>& OnOpponentDisable() = 0;
  virtual generic::NotificationList<int>& OnStep() = 0;
  // The game has finished; hosts poll it every frame.
  virtual bool IsCompleted() const = 0;
  virtual ITinyCanvas* Canvas() const = 0;
  virtual ITinyTutorial* Tutorial() const = 0;
  virtual int OpponentsDisabled() const = 0;
  virtual int RestartCount() const = 0;
  virtual int Steps() const = 0;
};

// The start data of a game shown in place of the loader.
struct TinyInitData {
  bool ShowEnterPanel = false;
  bool ResizableScreen = false;
  ui::ISoundController* Sound = nullptr;
  std::function<void(const std::string& name, const generic::Json& props)> Track;
  std::function<void()> Rules;
  // The scripted chat settings of the bootstrap configuration: "Prefix" and the local chat list.
  generic::Json TinyChatSettings;
  int AccountGId = 0;
};

// What the start-up needs of a game shown in place of the loader.
class ITinyLoginGame : public ITinyGame {
 public:
  // The game's root scene object: the host switches it off and unloads its scene.
  virtual platform::Node* Obj() const = 0;
  virtual bool Skipped() const = 0;
  virtual void SetSkipped(bool value) = 0;
  virtual bool SwitchedAccount() const = 0;
  virtual void SetSwitchedAccount(bool value) = 0;
  // None when the game collects nothing.
  virtual std::optional<PlayerData> GetPlayerData() const = 0;
  // Called once by the host after the game announced itself.
  virtual void Init(const TinyInitData& data) = 0;
};

// The onboarding game of the running scene: a game writes itself here when it is made.
class TinyTutorial {
 public:
  static ITinyLoginGame* Current() { return _current; }
  static void SetCurrent(ITinyLoginGame* game) { _current = game; }

 private:
  static inline ITinyLoginGame* _current = nullptr;
};

// Numbers the onboarding games and their canvases share.
struct TinyClickerConsts {
  static constexpr std::string_view DefaultLocation = "WOR";
  static constexpr std::string_view XELIconPrefix = "xel://";
  static constexpr int BossLevels = 5;
  static constexpr int BossObstacles = 1;
  static constexpr int LevelObstacles = 10;
  static constexpr int ArtifactsBuyCount = 3;
};

}  // namespace orvik::onboarding
