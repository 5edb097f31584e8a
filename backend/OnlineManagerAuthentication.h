#pragma once

#include <string>

#include "app/JsonRecord.h"
#include "backend/OnlineManager.h"
#include "backend/PelkorErrorOccurence.h"
#include "platform/Routine.h"

// The account operations of the live backend. Every answer comes on the main loop, never inside the call.
class OnlineManager::Authentication {
public:
    // E-mail login (`username` is the address) with the chain that prepares the session: display-name repair,
    // the player-data read (and first write), the avatar read. Only a refusal of the credentials empties the
    // remembered login and answers LOGIN_MISSING_FIELD_PASSWORD; a dead connection or service answers
    // TIMEOUT, a busy one GS_THROTTLE (TOO_MANY_TRIES after the back-off ran four times).
    static void Login(const std::string& username, const std::string& psw, PelkorCallback callback);

    // Sign-up; does not log in. Returns the input error (also given to the callback), or none once the
    // request is sent: then the callback gets none, TAKEN, EMAIL_TAKEN or GENERIC.
    static PelkorResult RegisterPlayer(const std::string& username, const std::string& psw,
                                       const std::string& email, PelkorCallback callback);

    // Sends the account-recovery mail and shows the outcome in the standard popup; the callback comes once,
    // always without an error.
    static void RecoverPassword(const std::string& email, PelkorCallback callback);

    // Deletes the own account through the server function "DeleteMasterAccount". Success empties the
    // remembered login and drops the session; a failure keeps both and answers GENERIC.
    static PelkorResult DeleteAccount(PelkorCallback callback);

    // Forgets the backend credentials, run by the caller on one of its components. Keeps the live session
    // and the remembered login, which the profile screen clears itself.
    static platform::Routine Logout(PelkorCallback callback);

    // --- the older event backend (events/OnlineManagerLegacyAuthentication.cpp) ---
    // Makes the guest of the legacy session a named account. Returns the input error (also given to the
    // callback), or none once the request is sent.
    static PelkorResult ConvertFromGuest(const std::string& username, const std::string& displayName,
                                         const std::string& password, const std::string& email,
                                         PelkorCallback callback);
    // Sets a new password with the token of a recovery mail.
    static void ResetPassword(const std::string& token, const std::string& newPassword,
                              PelkorCallback callback);
    static void ChangeDetails(const std::string& username, const std::string& displayName,
                              PelkorCallback callback);
    // The platform and social connects; the service refuses both (NOT_CONFIGURED).
    static void LoginWithSteam(const std::string& sessionTicket, PelkorCallback callback);
    static void Login(const std::string& accessToken, PelkorCallback callback);

    template <class T>
    static std::string SerializeToJson(const T& value) {
        return JsonRecord::Write(value);
    }

    // The first failed input check of sign-up: the name (3 to 15 characters), the password (6 or more),
    // the e-mail address.
    static std::optional<PelkorError> SignUpInputError(const std::string& username, const std::string& psw,
                                                       const std::string& email);

    // Well formed: a name, one "@", a dotted domain, no spaces.
    static bool IsMailAddress(const std::string& email);
};
