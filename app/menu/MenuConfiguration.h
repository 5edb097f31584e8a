#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/menu/CallbackType.h"
#include "app/popups/PopupSetup.h"
#include "platform/Ref.h"

class MenuLogic;

// The menu's pages by identifier: the template of each layout, where it goes, which child hides while it
// lies under an overlay, its buttons and what the back key does on it. Loaded from
// "Menu/MenuConfiguration".
struct MenuConfiguration {
    static constexpr const char* kAssetType = "MenuConfiguration";
    static constexpr const char* kResource = "Menu/MenuConfiguration";
    static constexpr const char* kKeepTemplateText = "BLANK_EMPTY_VUOTA";

    struct StringCallback {
        CallbackType callbackType = CallbackType::None;
        std::string callbackParameter;  // page for Navigation, address for Http

        template <class V>
        void VisitFields(V& v) {
            v("callbackType", callbackType);
            v("callbackParameter", callbackParameter);
        }
    };

    struct PopupCallback {
        std::string callbackParameterAsString;  // the popup template
        PopupSetup setup;
        CallbackType confirmCallbackType = CallbackType::None;
        CallbackType cancelCallbackType = CallbackType::None;

        template <class V>
        void VisitFields(V& v) {
            v("callbackParameterAsString", callbackParameterAsString);
            v("setup", setup);
            v("confirmCallbackType", confirmCallbackType);
            v("cancelCallbackType", cancelCallbackType);
        }
    };

    struct ButtonConfiguration {
        bool isEnabled = true;
        PlatformInclusions platformIncluded = PlatformInclusions::All;
        std::string buttonPrefabAsString;
        std::string buttonLabel;  // a text key, or kKeepTemplateText
        std::string parentIdentifier;
        StringCallback navigationCallback;
        PopupCallback popupCallback;

        template <class V>
        void VisitFields(V& v) {
            v("isEnabled", isEnabled);
            v("platformIncluded", platformIncluded);
            v("buttonPrefabAsString", buttonPrefabAsString);
            v("buttonLabel", buttonLabel);
            v("parentIdentifier", parentIdentifier);
            v("navigationCallback", navigationCallback);
            v("popupCallback", popupCallback);
        }

        // The choices of a label: kKeepTemplateText, then every text key.
        static std::vector<std::string> LocalizeKey();
    };

    struct NavigationConfiguration {
        std::vector<ButtonConfiguration> buttonsConfig;  // display order; the position is the button index

        template <class V>
        void VisitFields(V& v) {
            v("buttonsConfig", buttonsConfig);
        }

        // A newly added button: disabled, on every platform, everything else empty.
        static ButtonConfiguration SetButtonDefault();
    };

    struct PageConfiguration {
        std::string defaultPrefabAsString;
        std::string landscapePrefabAsString;
        std::string parentIdentifier;
        std::string disabledChildWhileBackground;
        NavigationConfiguration navConf;
        StringCallback androidCancelCallback;

        template <class V>
        void VisitFields(V& v) {
            v("defaultPrefabAsString", defaultPrefabAsString);
            v("landscapePrefabAsString", landscapePrefabAsString);
            v("parentIdentifier", parentIdentifier);
            v("disabledChildWhileBackground", disabledChildWhileBackground);
            v("navConf", navConf);
            v("androidCancelCallback", androidCancelCallback);
        }
    };

    std::map<std::string, PageConfiguration> setup;
    mutable platform::Ref<MenuLogic> logic;  // the menu that uses the asset now

    template <class V>
    void VisitFields(V& v) {
        v("setup", setup);
    }

    const PageConfiguration* Find(const std::string& page) const {
        auto it = setup.find(page);
        return it == setup.end() ? nullptr : &it->second;
    }

    void Init(MenuLogic* menu) const;

    // Entry points for actions bound to the asset; each forwards to the menu that uses it.
    void NavigationWrapper(const std::string& destination) const;
    void HttpWrapper(const std::string& destination) const;
    void PopupWrapper(const std::string& popupPrefabPath, const PopupSetup& popupSetup,
                      std::function<void()> confirmEvent, std::function<void()> cancelEvent) const;
    void ClosePopupWrapper() const;
    void StartTutorialWrapper(int tutorial) const;
    void QuitWrapper(int temp) const;
    void AchievementWrapper(int temp) const;

    // Every parent and background-child identifier in use, sorted, once each.
    std::vector<std::string> GetPossibleKeys() const;
};
