#pragma once

#include <string>

/// The application's fixed strings: storage tags and the default version text.
class Const {
public:
    static inline const std::string DefaultAppVersion = "0.1.0";
    static inline const std::string GameDataTag = "GameData";
    static inline const std::string VibrationTag = "Vibration";
    static inline const std::string LanguageDataTypeTag = "LanguageDataType";
    static inline const std::string LocalNotificationTag = "LocalNotification";
};
