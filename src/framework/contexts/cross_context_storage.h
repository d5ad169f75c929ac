#pragma once

#include <any>
#include <map>
#include <string>
#include <string_view>

#include "framework/core/logger.h"

namespace orvik::framework {

// A keyed store through which one context leaves values for another; each value is handed over once.
class ICrossContextStorage {
 public:
  virtual ~ICrossContextStorage() = default;

  // Takes the value out of the store: T's default when the key is absent (logged as an error), and
  // std::bad_any_cast, leaving the value stored, when it is not a T.
  template <class T>
  T Fetch(std::string_view key) {
    std::any* stored = Find(key);
    if (!stored) {
      Logger::LogError("CrossContextStorage doesn't have the key '" + std::string(key) + "'");
      return T{};
    }
    T value = std::any_cast<T>(std::move(*stored));
    Erase(key);
    return value;
  }
  template <class T>
  void Store(std::string_view key, T value) {
    Put(key, std::any(std::move(value)));
  }
  virtual bool HasValue(std::string_view key) const = 0;

 protected:
  virtual std::any* Find(std::string_view key) = 0;
  virtual void Erase(std::string_view key) = 0;
  virtual void Put(std::string_view key, std::any value) = 0;
};

class CrossContextStorage final : public ICrossContextStorage {
 public:
  bool HasValue(std::string_view key) const override { return _storage.find(key) != _storage.end(); }

 protected:
  std::any* Find(std::string_view key) override {
    const auto found = _storage.find(key);
    return found == _storage.end() ? nullptr : &found->second;
  }
  void Erase(std::string_view key) override {
    if (const auto found = _storage.find(key); found != _storage.end()) _storage.erase(found);
  }
  void Put(std::string_view key, std::any value) override {
    _storage.insert_or_assign(std::string(key), std::move(value));
  }

 private:
  std::map<std::string, std::any, std::less<>> _storage;
};

}  // namespace orvik::framework
