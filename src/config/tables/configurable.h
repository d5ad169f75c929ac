// A config object: it turns the tables of one feature into typed entries, and links itself to the
// other config objects once all are configured.
#pragma once

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "config/tables/config_table.h"
#include "generic/routines/steps.h"

namespace orvik::config {

// The tables handed to one config object, in its list's order.
using ConfigTables = std::vector<const ConfigTable*>;

// The first table of the kind, or of a kind that extends it, in the tables' order; null when none.
const ConfigTable* FindTable(const ConfigTables& tables, const TableDefinition& kind);
// That first table; throws std::runtime_error(missing) when there is none.
const ConfigTable& FirstTable(const ConfigTables& tables, const TableDefinition& kind,
                              const std::string& missing);
// How many of the tables are of the kind, or of a kind that extends it.
std::size_t CountTables(const ConfigTables& tables, const TableDefinition& kind);
// The only table of the kind: throws Error(none) when there is none and Error(many) when there are more.
template <class Error = std::runtime_error>
const ConfigTable& SingleTable(const ConfigTables& tables, const TableDefinition& kind,
                               const std::string& none, const std::string& many) {
  std::size_t count = CountTables(tables, kind);
  if (count == 0) throw Error(none);
  if (count > 1) throw Error(many);
  return *FindTable(tables, kind);
}
inline const ConfigTable& SingleTable(const ConfigTables& tables, const TableDefinition& kind,
                                      const std::string& message) {
  return SingleTable(tables, kind, message, message);
}

class IConfigurable {
 public:
  virtual ~IConfigurable() = default;

  // Reads the tables into entries. `wait` lets a long routine pause one frame between chunks of rows.
  // Tables are only read here; nothing of them may be kept.
  virtual generic::Steps Configure(bool wait, ConfigTables tables) = 0;
  // Links entries to those of other config objects; every object has been configured by now.
  virtual void ResolveCrossDependencies() = 0;

  // A configure pass builds every object's new data beside the data in force, so that one that fails
  // leaves the previous data in force. The pass calls these around its steps:
  // BeginPass before Configure; Commit once every object has configured, before the links are
  // resolved; Revert when anything failed, which restores what Commit replaced; Settle at the end of
  // a pass that succeeded, which lets the replaced data go.
  virtual void BeginPass() {}
  virtual void Commit() {}
  virtual void Revert() {}
  virtual void Settle() {}
};

class BaseConfigurable : public IConfigurable {
 public:
  void ResolveCrossDependencies() override {}

  // The first table of the kind, or of a kind that extends it, in the tables' order. Throws
  // std::runtime_error "[Config] orvik::config::XConfigTable was not found!" when there is none.
  const ConfigTable& GetTableOrThrowEx(const ConfigTables& tables, const TableDefinition& kind) const;
  template <class T>
  const T& GetTableOrThrowEx(const ConfigTables& tables, const TypedTableDefinition<T>& kind) const {
    return static_cast<const T&>(GetTableOrThrowEx(tables, static_cast<const TableDefinition&>(kind)));
  }

  // The config object's class name without namespaces, for messages.
  std::string ShortName() const;
};

// The data a config object builds, held apart for each pass: what readers see stays in force until
// the whole pass has succeeded. Data is a plain struct of the object's look-ups, default-constructed
// empty, so a pass that succeeds keeps nothing of the one before.
template <class Data>
class StagedData {
 public:
  StagedData() : _live(std::make_unique<Data>()) {}

  // What readers see.
  const Data& Live() const { return *_live; }
  // What the running pass fills; also what its links read and complete after Commit.
  Data& Building() {
    if (!_building) _building = std::make_unique<Data>();
    return *_building;
  }
  Data& LiveForResolve() { return *_live; }

  void Begin() { _building = std::make_unique<Data>(); }
  void Commit() {
    if (!_building) return;
    _previous = std::exchange(_live, std::move(_building));
  }
  void Revert() {
    _building.reset();
    if (_previous) _live = std::move(_previous);
  }
  void Settle() { _previous.reset(); }

 private:
  std::unique_ptr<Data> _live;
  std::unique_ptr<Data> _building;
  std::unique_ptr<Data> _previous;
};

// A config object whose data is one StagedData; it answers the pass's calls for it.
template <class Data>
class StagedConfigurable : public BaseConfigurable {
 public:
  void BeginPass() override { _data.Begin(); }
  void Commit() override { _data.Commit(); }
  void Revert() override { _data.Revert(); }
  void Settle() override { _data.Settle(); }

 protected:
  const Data& Live() const { return _data.Live(); }
  // Filled by Configure.
  Data& Building() { return _data.Building(); }
  // Completed by ResolveCrossDependencies, which runs after Commit.
  Data& Resolving() { return _data.LiveForResolve(); }

 private:
  StagedData<Data> _data;
};

}  // namespace orvik::config
