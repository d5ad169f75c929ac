/*
 * Gathers snapshots by save path and turns them into one cached JSON object, or fills snapshots
 * from a loaded state. The loaded state and the gathered snapshots are separate, so
 * FillObjWithData does not see what AddData stored.
 */
#include "model/save/online_storage.h"

#include <utility>
#include <vector>

#include "generic/routines/instructions.h"
#include "generic/routines/steps.h"

namespace orvik::model {

using generic::Json;

void OnlineStorage::AddLoadedData(const Json* data) {
  _loadedData = Json::MakeObject();
  if (data != nullptr && data->IsObject()) _loadedData = *data;
}

void OnlineStorage::AddData(std::shared_ptr<IDataSnapshot> snapshot) {
  if (!snapshot) return;
  // The path is taken before the pointer is moved from, and the cached result is dropped because
  // it lacks this snapshot.
  std::string path = snapshot->SavePath();
  _saveData.Set(std::move(path), std::move(snapshot));
  _serializedData.reset();
}

bool OnlineStorage::FillObjWithData(IDataSnapshot& snapshot) const {
  const Json* value = _loadedData.Find(snapshot.SavePath());
  if (value == nullptr || !value->IsObject()) return false;
  snapshot.FillFromDict(*value);
  return true;
}

generic::Steps OnlineStorage::GetSerializedData(Result result, bool immediate) {
  if (_serializedData) {
    result(_serializedData);
    co_return;
  }
  if (_saveData.empty()) {
    result(nullptr);
    co_return;
  }
  // A stepped run waits for its turn; an immediate one neither waits nor touches the flag.
  if (!immediate) {
    while (OnSerialization) co_yield generic::NextFrame();
    OnSerialization = true;
  }
  // Working from a copied list keeps the loop's iterators valid if AddData runs between steps.
  std::vector<std::pair<std::string, std::shared_ptr<IDataSnapshot>>> pending;
  for (auto& [path, snapshot] : _saveData) pending.emplace_back(path, snapshot);
  _saveData.Clear();
  auto output = std::make_shared<Json>(Json::MakeObject());
  for (auto& [path, snapshot] : pending) {
    output->Set(path, snapshot->ToDict());
    if (!immediate) co_yield generic::NextFrame();
  }
  _serializedData = output;
  result(_serializedData);
  if (!immediate) OnSerialization = false;
}

}  // namespace orvik::model
