#pragma once

#include <cstdint>

#include "model/session/session_enums.h"

namespace orvik::model {

// The player's gameplay settings that travel with the save.
class IGameSettings {
 public:
  virtual ~IGameSettings() = default;

  virtual void Reset() = 0;
  virtual bool AutoAdvanceIsOn() const = 0;
  virtual void SetAutoAdvanceIsOn(bool value) = 0;
  virtual bool SoundsIsOn() const = 0;
  virtual void SetSoundsIsOn(bool value) = 0;
  virtual bool NumbersFormatIsScientific() const = 0;
  virtual void SetNumbersFormatIsScientific(bool value) = 0;
  virtual ChatType PreferedChatType() const = 0;
  virtual void SetPreferedChatType(ChatType value) = 0;
  // A hero upgrade step's value; readers treat one that is not a step as a single level.
  virtual std::int32_t MultButtonState() const = 0;
  virtual void SetMultButtonState(std::int32_t value) = 0;
  virtual bool BossSiegeAutorestoreIsOn() const = 0;
  virtual void SetBossSiegeAutorestoreIsOn(bool value) = 0;
  // A ritual always restarts with auto-advance on.
  virtual void OnDarkRitual() = 0;
};

// The plain holder of the settings; its accessors neither clamp nor announce.
class GameSettings final : public IGameSettings {
 public:
  void Reset() override { *this = GameSettings(); }
  bool AutoAdvanceIsOn() const override { return _autoAdvanceIsOn; }
  void SetAutoAdvanceIsOn(bool value) override { _autoAdvanceIsOn = value; }
  bool SoundsIsOn() const override { return _soundsIsOn; }
  void SetSoundsIsOn(bool value) override { _soundsIsOn = value; }
  bool NumbersFormatIsScientific() const override { return _numbersFormatIsScientific; }
  void SetNumbersFormatIsScientific(bool value) override { _numbersFormatIsScientific = value; }
  ChatType PreferedChatType() const override { return _preferedChatType; }
  void SetPreferedChatType(ChatType value) override { _preferedChatType = value; }
  std::int32_t MultButtonState() const override { return _multButtonState; }
  void SetMultButtonState(std::int32_t value) override { _multButtonState = value; }
  bool BossSiegeAutorestoreIsOn() const override { return _bossSiegeAutorestoreIsOn; }
  void SetBossSiegeAutorestoreIsOn(bool value) override { _bossSiegeAutorestoreIsOn = value; }
  void OnDarkRitual() override { _autoAdvanceIsOn = true; }

 private:
  bool _autoAdvanceIsOn = true;
  bool _soundsIsOn = true;
  bool _numbersFormatIsScientific = false;
  ChatType _preferedChatType = ChatType::Local;
  std::int32_t _multButtonState = 1;
  bool _bossSiegeAutorestoreIsOn = false;
};

}  // namespace orvik::model
