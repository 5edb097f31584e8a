#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class WebError {
    None,
    InvalidRequest,  // not an http/https address, or a form part with a line break in its header
    Connection,      // no answer: refused, timed out, name not found, TLS failure
    Http,            // the server answered with a status of 400 or more
    TooLarge,        // the answer passed the size cap
    NotImage,        // the answer is neither PNG nor JPEG
    Cancelled,
};

const char* WebErrorName(WebError error);

struct WebResponse {
    WebError error = WebError::None;
    long status = 0;  // HTTP status when the server answered
    std::string body;
    std::string contentType;
    std::string errorText;   // for the log; empty on success
    bool fromCache = false;  // answered from the on-disk picture cache, no download made

    bool ok() const { return error == WebError::None; }
};

using WebCallback = std::function<void(const WebResponse&)>;

struct FormField {
    std::string name;
    std::string value;
};

struct FormFile {
    std::string name;  // the form part's name, e.g. "file"
    std::string fileName;
    std::string contentType;
    std::string bytes;
};

struct WebOptions {
    size_t maxImageBytes = 8 * 1024 * 1024;
    size_t maxResponseBytes = 1024 * 1024;  // answers to anything but an image
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{60'000};
};

// Only http and https, no spaces or control characters, a host after the scheme.
bool IsWebAddress(std::string_view address);

namespace detail {
struct WebJob;
}

// A request in flight. Copies share it; dropping every copy does not cancel it.
class WebRequest {
public:
    WebRequest() = default;

    // The callback then gets WebError::Cancelled (on the main loop, as always), whatever the transfer did.
    void Cancel();
    bool isDone() const;  // the callback has run
    explicit operator bool() const { return job_ != nullptr; }

private:
    friend class WebClient;
    explicit WebRequest(std::shared_ptr<detail::WebJob> job) : job_(std::move(job)) {}
    std::shared_ptr<detail::WebJob> job_;
};

}  // namespace platform
