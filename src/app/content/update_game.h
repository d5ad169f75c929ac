#pragma once

#include <functional>
#include <string>
#include <tuple>

#include "generic/routines/steps.h"

namespace orvik::config {
class GameInitializer;
}
namespace orvik::generic {
class IRoutineExecutor;
}

namespace orvik::app {

// Updates the game data in place once the server announces other content: the bootstrap again, the
// changed content files, a check that they are the announced content, the tables, every config object
// and the texts. One update runs at a time; a failure leaves the data in force and marks the content
// invalid, so that the next announcement tries again.
class UpdateGameCommand {
 public:
  static constexpr int BootrapTriesLimit = 5;
  static constexpr int ResourcesTriesLimit = 5;

  struct Services {
    config::GameInitializer* Initializer = nullptr;
    generic::IRoutineExecutor* Executor = nullptr;
    // Raises the global event that the content has been replaced.
    std::function<void()> ServerFilesUpdated;
  };

  static bool IsRunning() { return _isRunning; }
  static std::tuple<bool, int, double> RunningData() { return {_isRunning, _runningId, _startedAt}; }

  static void Execute(Services services, bool reloadServerFiles);
  static generic::Steps UpdateContent(Services services, bool reloadServerFiles);
  static void FailUpdate(config::GameInitializer* initializer);
  // The game's run has ended: the next starts with no update running, one stopped with the game's
  // routines included, and counts its updates from the first.
  static void Reset();

 private:
  static inline bool _isRunning = false;
  static inline int _runningId = 0;
  static inline double _startedAt = 0;
};

}  // namespace orvik::app
