#pragma once

// Stored-settings keys read and written directly by start-up, localisation and the menu.
namespace StoredKeys {

inline constexpr const char* CheckRam = "CheckRam";      // int, 0; 1 once the memory check ran
inline constexpr const char* NewBackend = "NewBackend";  // text, "false"; "true" after the one-time wipe
inline constexpr const char* NewBackendDefault = "false";
inline constexpr const char* LastChosenLanguage = "LastChosenLanguage";  // text, a Language name
inline constexpr const char* LastChosenLanguageDefault = "English";
inline constexpr const char* LastChosenMenuExpansion = "LastChosenMenuExpansion";  // text, an Expansion name
inline constexpr const char* LastChosenMenuExpansionDefault = "None";
inline constexpr const char* LastRemote = "LastRemote";  // int, 0; index of the last remote notice shown
// text, ","; ids of the online games whose final board this device sent, newest first, each with ","
inline constexpr const char* Ended = "ended";
inline constexpr const char* EndedDefault = ",";
inline constexpr int CrossPromotionVersionDefault = -1;  // keyed by the row's title

}  // namespace StoredKeys
