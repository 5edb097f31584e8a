/*
 * Declares the online page as one class whose lobby panel and account area work on the same set of
 * scene references. VisitFields hands those references to a visitor, while the services, the rows,
 * the poll handle and the flags arise at run time and stay out of it. Awake chooses the panel,
 * OnEnable and OnDisable start and stop the poll, and Start sets the avatar and asks for pending
 * friend requests. FetchGames leads to UpdateGameListGraphic, which refills gameobjectList, with
 * showingOpen deciding which list is filled in portrait.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/AsynchGameState.h"
#include "app/RememberedLogin.h"
#include "backend/GenericFriendsServices.h"
#include "backend/GenericLobbyLogic.h"
#include "backend/PelkorErrorOccurence.h"
#include "lobbies/OnlineLobbyAvatar.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

class CustomLoginPopup;
// Named here only as the target of a shared_ptr parameter, for which a declaration is enough; code
// that reads a game needs app/AsynchGame.h.
class AsynchGame;

// The older online lobby (menu page "Online"): the account area with its login, sign-up, guest, conversion
// and recovery panels, and the lobby panel, which lists the player's online games under four headers and
// the open games on a second tab, polling the backend every 5 seconds while a player is logged in.
class OnlineLobby : public OnlineLobbyRef {
public:
    static constexpr const char* kPage = "Online";
    static constexpr float kPollSeconds = 5;
    // OlderLobbyPlan::DetailsFor returns this path and the next one as its rowTemplate, so a moved
    // resource has to be changed there as well.
    static constexpr const char* kMyRowTemplate = "Slots/Final/OnlineGameSlot_My";
    static constexpr const char* kOpenRowTemplate = "Slots/Final/OnlineGameSlot_Open";

    // Every flow passes the one value; the page has no other login.
    enum class LoginMethod { Gamesparks = 0 };

    // --- the remembered login's cipher, the same on every carrier ---
    static std::vector<uint8_t> GetHashKey(std::string_view hashKey) {
        // Fills in the salt itself, so callers pass only the text from which the key is made.
        return RememberedLogin::GetHashKey(hashKey, RememberedLogin::Salt());
    }
    // Expects the bytes that GetHashKey returns, not the text they were made from; Decrypt needs
    // the same key to read the result.
    static std::string Encrypt(const std::vector<uint8_t>& key, std::string_view dataToEncrypt) {
        return RememberedLogin::Encrypt(key, dataToEncrypt);
    }
    // Throws RememberedLogin::CipherError when the text does not decipher.
    static std::string Decrypt(const std::vector<uint8_t>& key, std::string_view encryptedString) {
        return RememberedLogin::Decrypt(key, encryptedString);
    }

    // --- the lobby panel ---
    std::vector<platform::Ref<platform::GameObject>> gameobjectList;  // the rows
    // Shows the latest DebugText message. It may be missing, and then the message goes only to the
    // log.
    platform::Ref<platform::Text> statusText;
    std::unique_ptr<GenericLobbyLogic> lobbyLogic;  // from the first activation on
    // Its errors are handled unlike those of lobbyLogic in one case: a throttled friend fetch is
    // sent again after a wait if a friend list is open, while a throttled lobby fetch is left to
    // the next poll. Other errors of both open the networking error popup.
    std::unique_ptr<GenericFriendsServices> friendLogic;
    // The first lists the player's own games, the second the open ones. Either may be missing and
    // is then skipped when handlers are bound.
    platform::Ref<platform::Button> privateTab, openTab;
    // Follows the number of open games alone, so it can show while the private tab is selected.
    platform::Ref<platform::GameObject> openCounterParent;
    // GoLobby shows this and hides loginSignupParent in the same call, so the lobby and the
    // account area change places.
    platform::Ref<platform::GameObject> lobbyParent;
    platform::Ref<platform::Button> customGameButton, tutorialButton, leaderboardButton;
    platform::Ref<OnlineLobbyAvatar> avatars;  // the player's avatar widget, when the page has one
    // Each tab has two looks, and a switch in portrait turns on exactly one of each pair. In
    // landscape a switch leaves all four as they are.
    platform::Ref<platform::GameObject> privateTabSelected, privateTabNotSelected, openTabSelected,
        openTabNotSelected;
    // Gets the displayed name or, when that is empty, the name of the session; with neither, the
    // text is empty.
    platform::Ref<platform::Text> loggedName;
    // The sprite depends on the avatar index and on whether the player is a guest, so it has to be
    // set again when either changes.
    platform::Ref<platform::Image> loggedAvatar;
    // The two are switched on and off together, even in portrait, where only one of the lists is
    // in view.
    platform::Ref<platform::GameObject> lobbyLoading, openLobbyLoading;
    // An empty open list is reported by openNoGames in landscape and by openNoGamesPortrait in
    // portrait; privateNoGames serves both layouts.
    platform::Ref<platform::GameObject> privateNoGames, openNoGames, openNoGamesPortrait;
    // Section headers, children of privateContent in page order: to play, completed, received, waiting.
    platform::Ref<platform::GameObject> completedTransform, runningTransform, waitingTransform,
        receivedTransform;
    // Sibling indexes in here count headers and rows together, and ListRows relies on that to put
    // a row below its header.
    platform::Ref<platform::GameObject> privateContent;         // the private rows' list
    platform::Ref<platform::GameObject> openContent;            // the open rows' list
    // SwitchTabOrRefresh shows one and hides the other in portrait and touches neither in
    // landscape.
    platform::Ref<platform::GameObject> privateList, openList;  // the two lists' views

    // --- the account area ---
    platform::Ref<platform::GameObject> loginSignupParent, loginParent, convertParent, signupParent,
        passwordRecoveryParent;
    platform::Ref<platform::InputField> loginUsername, loginPassword;
    platform::Ref<platform::Text> loginErrorText;  // its parent is the error box, as for every error text
    platform::Ref<platform::Button> loginButton, loginAsGuest, guestConfirm;
    platform::Ref<platform::GameObject> guestPopup;
    platform::Ref<platform::Toggle> guestPrivacyToggle;
    platform::Ref<platform::Button> forgotPasswordButton, quitLoginButton, velinaLoginButton;
    platform::Ref<platform::GameObject> loadingLogin;
    platform::Ref<platform::Toggle> registrationMailingToggle;
    platform::Ref<platform::InputField> signupUsername, signupPassword, signupEmail;
    platform::Ref<platform::Text> signupErrorText;
    platform::Ref<platform::Button> signupButton, quitSignupButton, velinaSignupButton;
    platform::Ref<platform::Toggle> privacyToggle;
    platform::Ref<platform::GameObject> loadingSignup;
    platform::Ref<platform::InputField> convertUsername, convertPassword, convertEmail;
    platform::Ref<platform::Text> convertErrorText;
    platform::Ref<platform::Button> convertButton, convertQuitButton, convertVelinaButton;
    platform::Ref<platform::Toggle> convertPrivacyToggle;
    platform::Ref<platform::GameObject> convertLoading;
    platform::Ref<platform::Button> convertLogoutButton;
    platform::Ref<platform::Toggle> convertMailingToggle;
    platform::Ref<platform::GameObject> phase1Parent;
    platform::Ref<platform::InputField> recoveryPhase1Email;
    platform::Ref<platform::Text> recoveryPhase1ErrorText;
    platform::Ref<platform::Button> sendEmailButton, quitPhase1Button, velinaPhase1Button;
    platform::Ref<platform::GameObject> loadingPhase1;
    platform::Ref<platform::GameObject> phase2Parent;
    platform::Ref<platform::InputField> recoveryPhase2Token, recoveryPhase2Password;
    platform::Ref<platform::Text> recoveryPhase2ErrorText;
    platform::Ref<platform::Button> changePasswordButton, quitPhase2Button, velinaPhase2Button;
    platform::Ref<platform::GameObject> loadingPhase2;
    // False stands for the private tab. In landscape it does not limit what is listed, since
    // ListRows fills both lists there.
    bool showingOpen = false;
    platform::Ref<CustomLoginPopup> customLoginPopup;
    // The link texts and the triggers whose release opens their links.
    platform::Ref<platform::EventTrigger> trigger, triggerGuest, triggerConvert, triggerConvertMailing,
        triggerMailing;
    platform::Ref<platform::Text> termsAndConditionsText, termsAndConditionsTextGuest,
        termsAndConditionsTextConvert, mailingConvert, mailingSignup;
    platform::Coroutine FetchCo;                 // the running poll, or none
    platform::Ref<platform::Button> backButton;  // to the main screen

    // Passes each scene reference to the visitor under a key equal to the member's name. A
    // reference added to the class needs a line here too, or no visitor sees it; a renamed member
    // changes its key only if the string is changed with it. The visitor gets the members by name
    // as lvalues, so it can write them as well as read them.
    template <class V>
    void VisitFields(V& v) {
        v("statusText", statusText);
        v("privateTab", privateTab);
        v("openTab", openTab);
        v("openCounterParent", openCounterParent);
        v("lobbyParent", lobbyParent);
        v("customGameButton", customGameButton);
        v("tutorialButton", tutorialButton);
        v("leaderboardButton", leaderboardButton);
        v("avatars", avatars);
        v("privateTabSelected", privateTabSelected);
        v("privateTabNotSelected", privateTabNotSelected);
        v("openTabSelected", openTabSelected);
        v("openTabNotSelected", openTabNotSelected);
        v("loggedName", loggedName);
        v("loggedAvatar", loggedAvatar);
        v("lobbyLoading", lobbyLoading);
        v("openLobbyLoading", openLobbyLoading);
        v("privateNoGames", privateNoGames);
        v("openNoGames", openNoGames);
        v("openNoGamesPortrait", openNoGamesPortrait);
        v("completedTransform", completedTransform);
        v("runningTransform", runningTransform);
        v("waitingTransform", waitingTransform);
        v("receivedTransform", receivedTransform);
        v("privateContent", privateContent);
        v("openContent", openContent);
        v("privateList", privateList);
        v("openList", openList);
        v("loginSignupParent", loginSignupParent);
        v("loginParent", loginParent);
        v("convertParent", convertParent);
        v("signupParent", signupParent);
        v("passwordRecoveryParent", passwordRecoveryParent);
        v("loginUsername", loginUsername);
        v("loginPassword", loginPassword);
        v("loginErrorText", loginErrorText);
        v("loginButton", loginButton);
        v("loginAsGuest", loginAsGuest);
        v("guestConfirm", guestConfirm);
        v("guestPopup", guestPopup);
        v("guestPrivacyToggle", guestPrivacyToggle);
        v("forgotPasswordButton", forgotPasswordButton);
        v("quitLoginButton", quitLoginButton);
        v("velinaLoginButton", velinaLoginButton);
        v("loadingLogin", loadingLogin);
        v("registrationMailingToggle", registrationMailingToggle);
        v("signupUsername", signupUsername);
        v("signupPassword", signupPassword);
        v("signupEmail", signupEmail);
        v("signupErrorText", signupErrorText);
        v("signupButton", signupButton);
        v("quitSignupButton", quitSignupButton);
        v("velinaSignupButton", velinaSignupButton);
        v("privacyToggle", privacyToggle);
        v("loadingSignup", loadingSignup);
        v("convertUsername", convertUsername);
        v("convertPassword", convertPassword);
        v("convertEmail", convertEmail);
        v("convertErrorText", convertErrorText);
        v("convertButton", convertButton);
        v("convertQuitButton", convertQuitButton);
        v("convertVelinaButton", convertVelinaButton);
        v("convertPrivacyToggle", convertPrivacyToggle);
        v("convertLoading", convertLoading);
        v("convertLogoutButton", convertLogoutButton);
        v("convertMailingToggle", convertMailingToggle);
        v("phase1Parent", phase1Parent);
        v("recoveryPhase1Email", recoveryPhase1Email);
        v("recoveryPhase1ErrorText", recoveryPhase1ErrorText);
        v("sendEmailButton", sendEmailButton);
        v("quitPhase1Button", quitPhase1Button);
        v("velinaPhase1Button", velinaPhase1Button);
        v("loadingPhase1", loadingPhase1);
        v("phase2Parent", phase2Parent);
        v("recoveryPhase2Token", recoveryPhase2Token);
        v("recoveryPhase2Password", recoveryPhase2Password);
        v("recoveryPhase2ErrorText", recoveryPhase2ErrorText);
        v("changePasswordButton", changePasswordButton);
        v("quitPhase2Button", quitPhase2Button);
        v("velinaPhase2Button", velinaPhase2Button);
        v("loadingPhase2", loadingPhase2);
        v("customLoginPopup", customLoginPopup);
        v("trigger", trigger);
        v("triggerGuest", triggerGuest);
        v("triggerConvert", triggerConvert);
        v("triggerConvertMailing", triggerConvertMailing);
        v("triggerMailing", triggerMailing);
        v("termsAndConditionsText", termsAndConditionsText);
        v("termsAndConditionsTextGuest", termsAndConditionsTextGuest);
        v("termsAndConditionsTextConvert", termsAndConditionsTextConvert);
        v("mailingConvert", mailingConvert);
        v("mailingSignup", mailingSignup);
        v("backButton", backButton);
    }

    static OnlineLobby* Find();  // the open page, if any

    // --- the lobby panel (OnlineLobby.cpp) ---
    void SwitchTabOrRefresh(bool openGames);
    // The public way to DestroyRows; headers, notices and loading marks stay as they are.
    void ClearGraphic();
    void Refresh();
    // Takes its own share of the game and moves it into the popup, so the caller's pointer stays
    // valid.
    void OpenInvitationGame(std::shared_ptr<AsynchGame> game);
    // The first call with fresh settings also offers the tutorial, so it can end with a popup open
    // over the lobby.
    void GoLobby();
    void ChangeAvatar(int index);
    void StartGame();
    void DebugText(const std::string& text);
    // Start it with StartCoroutine and keep the handle in FetchCo, as Activate does; Deactivate
    // can stop only a poll that is held there.
    platform::Routine FetchGames();
    // Draws what lobbyLogic's lists hold at that moment and fetches nothing.
    platform::Routine UpdateGameListGraphic();

    // --- the account area (OnlineLobbyAccount.cpp) ---
    void Init();
    // With no player logged in, ShowLobbyOrLogin calls this first, then GoLogin, then Init.
    void GoSignupLogin();
    void GoLogin();
    void GoSignup();
    // Also what the avatar widget does for a guest.
    void GoConvert() override;
    void GoRecovery();
    void GoPhase1();
    void GoPhase2();
    void HandleAuthentication(PelkorResult errorOccurence, LoginMethod method, bool fromSignup,
                              bool fromConvert);
    void HandleRegistration(PelkorResult errorOccurence);
    void RecoverPasswordCallback();
    void ChangePasswordCallback();
    void Logout();
    void ConvertLogout();
    // This and the next four handlers share one signature, the one AddLink demands of the member
    // function it is given.
    void OpenTermsAndConditions(const platform::PointerEventData& data);
    void OpenTermsAndConditionsGuest(const platform::PointerEventData& data);
    void OpenTermsAndConditionsConvert(const platform::PointerEventData& data);
    void OpenMailingListConvert(const platform::PointerEventData& data);
    void OpenMailingListSignup(const platform::PointerEventData& data);
    void ManageSignupInteractability(bool value);
    void ManageGuestInteractability(bool value);
    void ManageConvertInteractability(bool value);
    void SetNameToCustomPopup(const std::string& defaultName);
    void OpenCustomLogicAccountPopup(std::function<void()> confirmCallback,
                                     std::function<void()> cancelCallback, const std::string& title,
                                     const std::string& description, const std::string& confirm,
                                     const std::string& cancel, const std::string& playerName);

protected:
    void Awake() override;
    // Activate asks for itself whether a player is logged in and does not rely on the panel that
    // Awake chose.
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void ShowLobbyOrLogin();
    void OfferTutorial();
    void OpenOldVersionPopup();
    void Activate();
    void Deactivate();
    // Handles lobbyLogic's RefreshAvailable event. Only RUNNING and WAITING bring an open details
    // popup up to date; the name of another state just goes to DebugText.
    void AvailableGames(AsynchGameState state);
    void DestroyRows();
    // Puts the page into its waiting look before an answer has come; UpdateGameListGraphic takes
    // the loading marks away again.
    void ShowRowsLoading();
    // Expects the old rows to be gone: it only appends to gameobjectList, so a call without
    // DestroyRows before it would show the games twice.
    void ListRows();
    void PlaceRows();

    void Login();
    void GuestLogin();
    void SignUp();
    void Convert();
    void SendConvert();
    void SendRegistration();
    void LockSignup(bool locked);
    void LockConvert(bool locked);
    void LockPhase1(bool locked);
    void LockPhase2(bool locked);
    void ShowError(platform::Text* label, PelkorError error);
    // Static because the box is reached through the label, whose parent it is, so no page state is
    // needed.
    static void SetErrorBox(platform::Text* label, bool shown);
    void Remember(const std::string& name, const std::string& password);
    void FillLoginFromRemembered();
    // Takes a plain int, so the compiler does not check that the value names one of
    // OlderLobbyPlan's panels.
    void ApplyPanels(int panel);
    // The flag comes in by reference, so the call can record in the page that this trigger already
    // has its handler. That matters because Init can run again on the same page.
    void AddLink(platform::EventTrigger* target, bool& added,
                 void (OnlineLobby::*handler)(const platform::PointerEventData&));
    void OpenLink(platform::Text* label, const platform::PointerEventData& data);
    void AfterMailingAnswer();

    // One flag stands beside each of the five link triggers. They start false with each new page
    // and are not passed to VisitFields.
    bool eClick_ = false, eClickGuest_ = false, eClickConvert_ = false, eClickConvertMailing_ = false,
         eClickMailing_ = false;
};
