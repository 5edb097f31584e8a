#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/PelkorError.h"
#include "app/menu/MenuConfiguration.h"
#include "app/menu/MenuHelper.h"
#include "app/news/NewsPopupSetup.h"
#include "app/online/GamesManager.h"
#include "app/popups/GenericPopup.h"
#include "app/reading/SimpleRulebook.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "rules/Enums.h"

class MainScreen;

// The single controller of the menu scene: builds pages from the menu configuration, navigates between
// them, owns the popup slot and runs the menu's start sequence.
class MenuLogic : public platform::Component {
public:
    using Action = std::function<void()>;

    static constexpr const char* kGenericPopup = "Popups/GenericPopup";
    static constexpr const char* kNewsPopup = "Popups/GenericPopup_News";  // the remote notice
    static constexpr const char* kNewsItemPopup = "Popups/NewsPopup";

    // --- fields ---
    bool isSteam = true;  // the landscape layout is in use; the start sequence sets it
    bool initDone = false;
    platform::Ref<platform::GameObject> menuCamera;
    std::shared_ptr<const MenuConfiguration> menuConfig;
    platform::Ref<MenuHelper> menuHelper;
    MenuHelper::Registry menuElementDict;
    std::string lastPageIdentifier = "MainScreen";
    PlatformInclusions currentPlatform = PlatformInclusions::NotSetted;
    ZEV::Rules::Expansion currentMenuExpansion = ZEV::Rules::Expansion::None;
    platform::Event<> MenuExpansionUpdated;
    static inline std::shared_ptr<IGamesManager> staticManager;
    std::shared_ptr<IGamesManager> manager;
    bool versionConfirmed = false;
    bool messageConfirmed = false;
    std::vector<std::string> activePages;

    template <class V>
    void VisitFields(V& v) {
        v("menuCamera", menuCamera);
        v("menuConfig", menuConfig);
        v("menuHelper", menuHelper);
    }

    static MenuLogic* Instance() { return instance_.Get(); }

    // --- navigation ---
    void GoTo(std::string destination);
    void GoBack();
    const std::string& LastPageIdentifier() const { return lastPageIdentifier; }
    void GoToHttp(const std::string& destination);
    void GoToAchievements();
    void StartTutorial();
    void Quit();

    // --- theme ---
    ZEV::Rules::Expansion CurrentMenuExpansion() const { return currentMenuExpansion; }
    void CurrentMenuExpansion(ZEV::Rules::Expansion value);
    static std::string LastChosenMenuExpansion();
    static void LastChosenMenuExpansion(const std::string& value);
    static bool IsLandscape();

    // --- popups ---
    // The popup the menu treats as open: the top of the popup stack.
    platform::GameObject* currentPopupInstance();
    // popupTemplate is a loaded template whose root carries a GenericPopup.
    platform::GameObject* OpenPopup(const platform::GameObject* popupTemplate, const PopupSetup& setup,
                                    Action confirmEvent, Action cancelEvent, bool velinaEqualsCancel = true,
                                    bool hideConfirm = false, bool alreadyLocalized = false);
    void ClosePopup();
    int openPopupCount();

    // A popup component of type T from its template, under the default canvas; made the current popup when
    // asked. None (and nothing placed) when the template's root lacks a T.
    template <class T>
    T* OpenTypedPopup(const platform::GameObject& popupTemplate, bool makeCurrent) {
        platform::GameObject* popup = PlacePopup(popupTemplate);
        if (!popup) return nullptr;
        T* component = popup->GetComponent<T>();
        if (!component) {
            RefusePopup(popup, "has no component of the asked type");
            return nullptr;
        }
        if (makeCurrent) PushPopup(popup, false);
        return component;
    }

    // The online results popup from its template ("Popups/Proto/AcknowledgeResultPopup"), made the current
    // popup with its loading cover shown. Its controller lives above the menu, whose layer installs the
    // opener; the result is that controller, none when the popup could not open or nothing is installed.
    using ResultsPopupOpener =
        std::function<platform::Component*(MenuLogic& menu, const platform::GameObject& popupTemplate)>;
    static void SetAcknowledgeResultsOpener(ResultsPopupOpener opener) { resultsOpener_ = std::move(opener); }
    platform::Component* OpenAcknowledgeResultsPopup(const platform::GameObject& popupTemplate);

    // The rulebook from its template, over the menu but not as the current popup.
    SimpleRulebook* OpenRulebook(const platform::GameObject& rulebookTemplate) {
        return OpenTypedPopup<SimpleRulebook>(rulebookTemplate, false);
    }

    // A news item in the news popup (popupTemplate: "Popups/NewsPopup"), made the current popup. With a
    // picture address the picture is downloaded first and the popup opens once it is in; a failed download
    // shows nothing. shown then tells whether the popup opened: at once without a picture, else when the
    // download ends.
    void OpenNewsPopup(const platform::GameObject* popupTemplate, const NewsPopupSetup& setup,
                       Action confirmEvent, Action cancelEvent, bool velinaEqualsCancel, bool hideConfirm,
                       bool alreadyLocalized, std::function<void(bool shown)> shown = {});

    // Standard popups, on "Popups/GenericPopup". Asked for while a popup is open they stack over it, but
    // only one standard popup shows at a time: a second one is dropped and logged.
    void OpenNetworkingErrorPopup(PelkorError error);  // closes, then back to a fresh menu
    void OpenNetworkingErrorPopup(PelkorError error, Action customCallback);
    void OpenNetworkingStringPopup(const std::string& error);
    void OpenInfoStringPopup(const std::string& info);

    // --- page construction ---
    void InstantiatePage(const std::string& destination);
    platform::GameObject* Element(std::string_view key) const;
    MainScreen* MainPage() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct PopupEntry {
        platform::Ref<platform::GameObject> popup;
        bool standard = false;
    };

    platform::Routine StartSequence();
    platform::Routine HideLogoPatchLater(platform::Ref<platform::GameObject> patch);
    void ApplyFrameAndResolution();
    void SetBackAction(const MenuConfiguration::StringCallback& callback);
    void OpenQuitConfirmation();
    void WireButton(platform::GameObject& button, const MenuConfiguration::ButtonConfiguration& config);
    void PerformDirect(CallbackType type, const std::string& parameter);
    void PerformAnswer(CallbackType type, const std::string& parameter);
    void OpenRemoteNews();
    void OpenOldVersionNotice();
    bool OpenStandardPopup(const PopupSetup& setup, Action answer);

    struct NewsRequest {
        const platform::GameObject* popupTemplate = nullptr;
        NewsPopupSetup setup;
        Action confirmEvent, cancelEvent;
        bool velinaEqualsCancel = true, hideConfirm = false, alreadyLocalized = false;
        std::function<void(bool)> shown;
    };
    platform::Routine FetchNewsPicture(NewsRequest request);
    // Places and initialises the news popup; false (and nothing placed) when it cannot be.
    bool ShowNewsPopup(const NewsRequest& request, const std::string& sprite, int width, int height);

    platform::GameObject* PlacePopup(const platform::GameObject& popupTemplate);
    void PushPopup(platform::GameObject* popup, bool standard);
    void RefusePopup(platform::GameObject* popup, const std::string& why);
    void PrunePopups();
    bool registered(std::string_view key) const { return Element(key) != nullptr; }

    std::vector<PopupEntry> popups_;
    static inline platform::Ref<MenuLogic> instance_;
    static inline ResultsPopupOpener resultsOpener_;
};
