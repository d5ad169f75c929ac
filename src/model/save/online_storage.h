#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "generic/collections/ordered_map.h"
#include "generic/json/json.h"
#include "model/save/data_snapshot.h"

namespace orvik::generic {
class Steps;
}

namespace orvik::model {

// Where snapshots are gathered for a save, or where a loaded save state is read from.
class IDataStorage {
 public:
  virtual ~IDataStorage() = default;
  virtual void AddData(std::shared_ptr<IDataSnapshot> snapshot) = 0;
  // Fills the snapshot from the loaded state under its save path; false, untouched, when there is none.
  virtual bool FillObjWithData(IDataSnapshot& snapshot) const = 0;
};

// A data storage that serializes to, and loads from, the server's save state.
class IOnlineStorage : public IDataStorage {
 public:
  // Null is the save state when nothing is pending and nothing was cached.
  using Result = std::function<void(const std::shared_ptr<const generic::Json>&)>;
  virtual void AddLoadedData(const generic::Json* data) = 0;
  virtual generic::Steps GetSerializedData(Result result, bool immediate) = 0;
};

// The storage of one save or one restore.
class OnlineStorage final : public IOnlineStorage {
 public:
  void AddLoadedData(const generic::Json* data) override;
  // One snapshot a step unless immediate, which finishes within the first step.
  generic::Steps GetSerializedData(Result result, bool immediate) override;
  void AddData(std::shared_ptr<IDataSnapshot> snapshot) override;
  bool FillObjWithData(IDataSnapshot& snapshot) const override;

  bool OnSerialization = false;

 private:
  generic::OrderedMap<std::string, std::shared_ptr<IDataSnapshot>> _saveData;
  std::shared_ptr<const generic::Json> _serializedData;
  generic::Json _loadedData = generic::Json::MakeObject();
};

}  // namespace orvik::model
