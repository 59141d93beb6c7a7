// The consent SDK as the game sees it: the user's consent status for ads,
// its update with request parameters, and the consent form, loaded and shown
// only when the status requires it. Answers come on the frame thread. The
// host installs the SDK of the run; without one, a null SDK answers every
// request with an error and keeps the status unknown.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace cubefly {

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };
std::string_view ConsentStatusName(ConsentStatus status);

struct ConsentRequestParameters {
    // Tags the user as under the age of consent.
    bool tagForUnderAgeOfConsent = false;
};

struct FormError {
    int errorCode = 0;
    std::string message;

    const std::string& GetMessage() const { return message; }
};

class ConsentSdk {
public:
    // No error on success.
    using Completion = std::function<void(std::optional<FormError> error)>;

    virtual ~ConsentSdk() = default;

    // The status held now: the stored one of an earlier run until updated.
    virtual ConsentStatus GetConsentStatus() const = 0;
    // Asks whether consent is needed where the user is.
    virtual void Update(const ConsentRequestParameters& parameters, Completion completion) = 0;
    // Shows the form when the status is Required and answers once it has been
    // dismissed; answers at once when no form is required.
    virtual void LoadAndShowConsentFormIfRequired(Completion completion) = 0;
    // Forgets the stored status (a privacy option of the app).
    virtual void Reset() = 0;

    // Answers like a device without the SDK.
    static std::unique_ptr<ConsentSdk> MakeUnavailable();
};

}  // namespace cubefly
