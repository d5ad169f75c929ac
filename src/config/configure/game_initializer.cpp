/*
 * Loads the main table source and runs the configure pass over the registered config objects. A
 * pass goes through the steps in their fixed order, staging new data in each object, then commits
 * all of them, reads the world map, resolves the links between objects and settles. The lists of
 * begun and configured objects carry the pass from stage to stage, and a recorded error makes it
 * revert what was begun. Callers learn of a failure from the stored error, as the routines return
 * no result.
 */
#include "config/configure/game_initializer.h"

#include <algorithm>

#include "config/definitions/table_kinds.h"
#include "generic/routines/routine.h"

namespace orvik::config {
namespace {

// An exception pointer cannot be read directly, so it is thrown again here to get at its text.
std::string MessageOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& failure) {
    return failure.what();
  } catch (...) {
    return "unknown error";
  }
}

// Uses the object's dynamic type and keeps what follows the last "::": in
// "orvik::config::ChessConfig" that is at 13, so the name starts at 15 and gives "ChessConfig".
std::string ShortName(const IConfigurable& config) {
  std::string name = framework::DemangledName(typeid(config));
  const size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace

// Steps the inner routine by hand so that an exception from any of its steps ends up in Ex and
// ExMessage instead of leaving this routine. Both are cleared at the start, so the caller has to
// read them before the next run.
generic::Steps EnumeratorErrorWrapper::TryEnumerate(generic::Steps routine) {
  Ex = nullptr;
  ExMessage.clear();
  generic::Routine inner(std::move(routine));
  while (true) {
    bool more = false;
    try {
      more = inner.MoveNext();
    } catch (...) {
      Ex = std::current_exception();
      ExMessage = MessageOf(Ex);
      co_return;
    }
    if (!more) co_return;
    co_yield generic::NextFrame();
  }
}

void GameInitializer::RegisterMainConfig(std::optional<std::vector<uint8_t>> sharedKey) {
  _mainContainer->RegisterInstance<ICommonTblConfig>(std::make_unique<ClickerConfig>(std::move(sharedKey)));
}

// Without a container or a source it ends quietly and sets no error. The callback runs at most
// once, after loading, with all messages in one text: "A" and "B" arrive as "A", a line break and
// "B".
generic::Steps GameInitializer::LoadMainConfig(IConfigProvider* configProvider,
                                               std::function<void(const std::string&)> onNotAllLoaded,
                                               bool wait) {
  auto* source = _mainContainer != nullptr ? _mainContainer->TryResolve<ICommonTblConfig>() : nullptr;
  if (source == nullptr) co_return;
  co_yield source->Load(configProvider, wait);
  if (source->Errors().empty() || !onNotAllLoaded) co_return;
  std::string joined;
  for (const std::string& error : source->Errors()) {
    if (!joined.empty()) joined += '\n';
    joined += error;
  }
  onNotAllLoaded(joined);
}

void GameInitializer::CleanUpMainConfig() {
  auto* source = _mainContainer != nullptr ? _mainContainer->TryResolve<ICommonTblConfig>() : nullptr;
  if (source != nullptr) source->Cleanup();
}

// Keeps the order of the step's list. A required table that the source lacks stays in as null, so
// that the step can report it by position and config; an optional one is never null.
std::vector<const ConfigTable*> GameInitializer::TablesOf(const ConfigureStep& step,
                                                          ICommonTblConfig& source) {
  std::vector<const ConfigTable*> tables;
  for (const TableUse& use : step.tables) {
    tables.push_back(use.optional ? &source.GetTableMaybe(*use.kind) : source.GetTable(*use.kind));
  }
  return tables;
}

// Runs one step. A failure is recorded in the error and ends this step alone; the caller goes on
// with the others and looks at the error afterwards.
generic::Steps GameInitializer::ConfigureStepRoutine(const ConfigureStep* step,
                                                     bool skipWaitInsideTblConfigure, ConfigTables tables) {
  if (_mainContainer == nullptr) {
    _error = "Main Container is null";
    co_return;
  }
  auto* config = _mainContainer->TryResolve<IConfigurable>(step->key);
  if (config == nullptr) {
    _error = "Type " + std::string(step->key) + " not found";
    co_return;
  }
  for (size_t i = 0; i < tables.size(); ++i) {
    const ConfigTable* table = tables[i];
    if (table != nullptr && table->HasRows()) continue;
    // A table the source lacks is named by nothing: the kind stays unnamed, as the source never made it.
    const std::string type = table != nullptr ? table->Type() : std::string();
    const std::string readable = table != nullptr ? table->ReadableName() : std::string();
    // The first table without rows ends the step. For a null one both names are empty, as in "Null
    // table ':' for config IChessConfig".
    _error = "Null table '" + type + ":" + readable + "' for config " + std::string(step->key);
    co_return;
  }
  // An object may be fed by several steps but must begin the pass once, or a later step would
  // start it afresh. It is listed before it is configured, so that a failure inside Configure is
  // reverted too.
  if (std::find(_begun.begin(), _begun.end(), config) == _begun.end()) {
    config->BeginPass();
    _begun.push_back(config);
  }
  // The flag is turned round: skipping the wait means passing false for it.
  co_yield _wrap.TryEnumerate(config->Configure(!skipWaitInsideTblConfigure, std::move(tables)));
  if (_wrap.Ex == nullptr) {
    _configs.push_back(config);
  } else {
    _error = "Failed to configure " + std::string(step->key) + " with error: " + _wrap.ExMessage;
  }
}

// Goes by the begun list, which also holds objects whose Configure failed. It is called both
// before and after the commit, so Revert has to restore the earlier data in either case. With
// empty lists it does nothing.
void GameInitializer::EndFailedPass() {
  for (IConfigurable* config : _begun) config->Revert();
  _begun.clear();
  _configs.clear();
}

// The flag turns true on success alone; the other ways out leave it false and set an error that
// names the cause.
void GameInitializer::ConfigureWorldMap(std::string_view json, bool& loaded) {
  auto* worldMap = _mainContainer->TryResolve<IWorldMapConfigure>();
  if (worldMap == nullptr) {
    _error = "Type IWorldMapConfig not found";
    return;
  }
  try {
    if (!worldMap->ConfigureFromSettings(json)) {
      _error = "Null world settings json";
      return;
    }
    loaded = true;
  } catch (const std::exception& failure) {
    _error = "Failed to configure world map with error: " + std::string(failure.what());
  }
}

// Unless an update is forced, a finished pass is not repeated, and the cleared error then reads as
// success. The finished mark is dropped before any work, so a pass that fails midway is run again
// on the next call.
generic::Steps GameInitializer::Configure(bool wait, bool alwaysUpdate, bool skipWaitInsideTblConfigure) {
  _error.reset();
  if (!alwaysUpdate && _configured) co_return;
  _configured = false;
  // A retry starts clean: nothing of an abandoned pass is resolved or configured twice.
  EndFailedPass();
  if (_mainContainer == nullptr) {
    _error = "Main Controller is null";
    co_return;
  }
  auto* source = _mainContainer->TryResolve<ICommonTblConfig>();
  if (source == nullptr) {
    _error = "Clicker Config not found";
    co_return;
  }

  // A failed step does not stop the loop, so when several fail the error tells of the last one.
  for (const ConfigureStep& step : ConfigureOrder()) {
    co_yield ConfigureStepRoutine(&step, skipWaitInsideTblConfigure, TablesOf(step, *source));
    if (wait && step.frameAfter) co_yield generic::NextFrame();
  }
  if (_error) {
    EndFailedPass();
    co_return;
  }

  // Every object's new data goes into force together, before the world map and the links read it.
  for (IConfigurable* config : _configs) config->Commit();
  bool loaded = false;
  const bool read = source->GetJsonConfig(WorldMapSettings, [&](std::string_view json) {
    ConfigureWorldMap(json, loaded);
    return loaded;
  });
  if (!read || _error) {
    // The general message is used just when the world map step left no more exact one.
    if (!_error) _error = "Error loading world settings json";
    EndFailedPass();
    co_return;
  }
  if (wait) co_yield generic::NextFrame();

  // Runs after every commit because links read other objects' data, which must already be the new
  // data.
  for (IConfigurable* config : _configs) {
    try {
      config->ResolveCrossDependencies();
    } catch (const std::exception& failure) {
      _error =
          "Failed to resolve cross dependencies for " + ShortName(*config) + " with error: " + failure.what();
      EndFailedPass();
      co_return;
    }
  }
  // The begun list holds each object once. Clearing it afterwards keeps the next pass, which
  // starts by reverting leftovers, from undoing this one.
  for (IConfigurable* config : _begun) config->Settle();
  _begun.clear();
  _configs.clear();
  _configured = true;
}

}  // namespace orvik::config
