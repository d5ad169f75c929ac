#include "framework/commands/command_binder.h"

#include "generic/debug/errors.h"

namespace orvik::framework {

void CommandSet::Add(const Entry& entry) {
  for (const auto& slot : _slots) {
    if (slot && slot->command == entry.command) return;
  }
  if (!_free.empty()) {
    _slots[_free.back()] = entry;
    _free.pop_back();
  } else {
    _slots.emplace_back(entry);
  }
  ++_count;
  ++_version;
}

void CommandSet::Remove(TypeId command) {
  for (std::size_t i = 0; i < _slots.size(); ++i) {
    if (_slots[i] && _slots[i]->command == command) {
      _slots[i].reset();
      ++_version;
      if (--_count == 0) {
        _slots.clear();
        _free.clear();
      } else {
        _free.push_back(i);
      }
      return;
    }
  }
}

void CommandSet::RunAll(IFactoryContainer& container, const void* payloads) const {
  const std::uint64_t version = _version;
  const auto check = [&] {
    if (_version != version) {
      throw generic::InvalidOperationError("Collection was modified; enumeration operation may not execute.");
    }
  };
  for (std::size_t i = 0; i < _slots.size(); ++i) {
    check();
    if (!_slots[i]) continue;
    const Entry entry = *_slots[i];
    entry.run(container, payloads);
  }
  check();
}

CommandBinder::EventBindings* CommandBinder::Bindings(const EventType& type, bool create) {
  if (type.index >= _events.size()) {
    if (!create) return nullptr;
    _events.resize(type.index + 1);
  }
  auto& slot = _events[type.index];
  if (!slot && create) slot = std::make_unique<EventBindings>();
  return slot.get();
}

CommandSet* CommandBinder::Plain(const EventType& type, bool create) {
  EventBindings* bindings = Bindings(type, create);
  return bindings ? &bindings->plain : nullptr;
}

CommandSet* CommandBinder::ById(const EventType& type, const detail::IdView& id, MakeStoredId make,
                                bool create) {
  EventBindings* bindings = Bindings(type, create);
  if (!bindings) return nullptr;
  if (auto found = bindings->byId.find(id); found != bindings->byId.end()) return &found->second;
  if (!create) return nullptr;
  return &bindings->byId.emplace(make(id), CommandSet()).first->second;
}

void CommandBinder::RunBindings(const EventType& type, std::optional<detail::IdView> id,
                                const void* payloads) {
  EventBindings* bindings = Bindings(type, false);
  if (!bindings) return;
  if (!bindings->plain.Empty() || !bindings->byId.empty()) {
    if (!_container) throw generic::InvalidOperationError("commands are run only by an injected notifier");
  }
  // Each key is looked up when the walk reaches it, so a binding made by a plain command is seen.
  if (!bindings->plain.Empty()) bindings->plain.RunAll(*_container, payloads);
  if (id && !bindings->byId.empty()) {
    if (auto found = bindings->byId.find(*id); found != bindings->byId.end()) {
      found->second.RunAll(*_container, payloads);
    }
  }
}

}  // namespace orvik::framework
