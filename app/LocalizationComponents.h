#pragma once

// Makes "LocalizationManager", "LocalizedTextMesh", "LocalizedTextMeshUI", "LanguagePopup" and
// "RemoveSpecials" known to templates, with the bindable methods "LanguagePopup.ChangeLanguage",
// "RemoveSpecials.Remove" and "RemoveSpecials.Remove_TMP". Call at start-up; calling again does nothing.
void RegisterLocalizationComponents();
