#pragma once

#include <cstdint>

#include "generic/enums/enums.h"

namespace orvik::app {

// Names every start-up and account-link step; the key of a command's task table.
ORVIK_ENUM(TaskType, std::int16_t, Unknown = 0, ClearAutoupdate = 1, RefreshXelAccount = 2, XelAuth = 3,
           SmallLocalization = 11, SpriteManager = 12, PlayerPrefs = 13, SwitchOrientation = 21,
           ForceOrientation = 22, VisualCppTask = 30, Bootstrap = 31, ShowLoader = 41, LinkAccount = 61,
           StartSession = 62, LoadResources = 63, InitPurchases = 64, InitIosNotifications = 65,
           LoadSounds = 66, InitConfigs = 67, IosATTTask = 68, InitAndroidNotifications = 69, LoadScenes = 81,
           WaitConfigsUpdate = 111, GooglePlayGames = 400, Steam = 401, Facebook = 402, WebPlatform = 403,
           GameRoom = 404, DetectTutorial = 501, ShowTutorial = 502, HideTutorial = 503,
           WaitTutorialFinished = 504, StopTutorial = 510, StartContext = 10000, InitControllers = 10001,
           ProcessSave = 10002, UserProfile = 20001, LinkHint = 25001, LinkToken = 30001, LinkWeb = 30002,
           LinkFacebook = 30003, LinkHuawei = 30004, LinkApple = 30005, LinkGameCenter = 30006,
           LinkPlayGames = 30007, LinkOauth = 30008, LinkDevice = 30021, LinkForce = 30030,
           SelectAccount = 31001, CheckSession = 31002)

}  // namespace orvik::app
