/*
 * Runs web transfers one at a time on a worker thread and hands each answer back through the main
 * thread's queue. A request becomes a shared job: Send checks its address and queues it, the
 * worker performs it with curl, and Complete posts the result so that Deliver can run the
 * callback. Refused requests and ready answers skip the worker but take the same last steps. The
 * mutex guards the job list, while cancelling needs only the job's atomic flag.
 */
#include "platform/web/WebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/web/ImageSniff.h"

namespace platform {

namespace detail {

// Shared by the caller's handle, the worker and the posted answer, so it lives until the last of
// them lets go.
struct WebJob {
    enum class Kind { Get, Post };
    Kind kind = Kind::Get;
    std::string address;
    // Largest body accepted, in bytes.
    size_t cap = 0;
    bool mustBeImage = false;
    std::vector<FormField> fields;
    std::vector<FormFile> files;

    // Atomic because it may be set from one thread while the worker reads it during a transfer.
    std::atomic<bool> cancelled{false};
    WebCallback callback;  // main loop only
    bool done = false;     // main loop only
};

}  // namespace detail

using detail::WebJob;

const char* WebErrorName(WebError error) {
    switch (error) {
        case WebError::None:
            return "none";
        case WebError::InvalidRequest:
            return "invalid request";
        case WebError::Connection:
            return "connection error";
        case WebError::Http:
            return "HTTP error";
        case WebError::TooLarge:
            return "too large";
        case WebError::NotImage:
            return "not an image";
        case WebError::Cancelled:
            return "cancelled";
    }
    return "unknown";
}

bool IsWebAddress(std::string_view address) {
    constexpr size_t maxLength = 8192;
    if (address.size() > maxLength) return false;
    for (char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        // Refuses spaces and control characters; bytes from 0x80 up pass.
        if (byte <= 0x20 || byte == 0x7F) return false;
    }
    std::string scheme(address.substr(0, std::min<size_t>(address.size(), 8)));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    size_t hostStart = 0;
    if (scheme.starts_with("http://"))
        hostStart = 7;
    else if (scheme.starts_with("https://"))
        hostStart = 8;
    else
        return false;
    return address.size() > hostStart &&
           std::string_view("/?#").find(address[hostStart]) == std::string_view::npos;
}

// Only raises the flag. If the answer has not been delivered yet, the callback still comes, with
// the Cancelled error.
void WebRequest::Cancel() {
    if (job_) job_->cancelled = true;
}

// An empty handle is never done.
bool WebRequest::isDone() const {
    return job_ && job_->done;
}

namespace {

WebResponse Failure(WebError error, std::string text, long status = 0) {
    WebResponse response;
    response.error = error;
    response.status = status;
    response.errorText = std::move(text);
    return response;
}

void Deliver(const std::shared_ptr<WebJob>& job, WebResponse response) {
    if (job->done) return;
    // Set before the callback runs, so isDone is already true inside it.
    job->done = true;
    // Catches a cancel that came after the transfer ended but before delivery; the body is dropped
    // and the status kept.
    if (job->cancelled) response = Failure(WebError::Cancelled, "cancelled", response.status);
    // Moved out of the job, so what the callback holds is released after this call even if the
    // caller keeps the handle.
    auto callback = std::move(job->callback);
    if (callback) callback(response);
}

bool HasHeaderBreak(std::string_view text) {
    // The length is given because the set contains a zero byte, where a plain string literal would
    // end.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

struct Sink {
    std::string body;
    size_t cap = 0;
    bool tooLarge = false;
};

size_t WriteToSink(char* data, size_t size, size_t count, void* user) {
    auto& sink = *static_cast<Sink*>(user);
    const size_t bytes = size * count;
    // The body never grows past the cap, so the subtraction cannot wrap. With a cap of 10 and 8
    // bytes held, a chunk of 2 fits and a chunk of 3 is refused whole.
    if (bytes > sink.cap - sink.body.size()) {
        sink.tooLarge = true;
        return 0;  // aborts the transfer
    }
    sink.body.append(data, bytes);
    return bytes;
}

int CheckCancelled(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero result makes curl abort the transfer, so a cancel takes effect at the next
    // progress call.
    return static_cast<const WebJob*>(user)->cancelled ? 1 : 0;
}

// Fills the form; false when curl refused a part.
bool BuildForm(CURL* curl, curl_mime* mime, const WebJob& job) {
    for (const auto& field : job.fields) {
        curl_mimepart* part = curl_mime_addpart(mime);
        if (!part || curl_mime_name(part, field.name.c_str()) != CURLE_OK ||
            curl_mime_data(part, field.value.data(), field.value.size()) != CURLE_OK)
            return false;
    }
    for (const auto& file : job.files) {
        curl_mimepart* part = curl_mime_addpart(mime);
        if (!part || curl_mime_name(part, file.name.c_str()) != CURLE_OK ||
            curl_mime_data(part, file.bytes.data(), file.bytes.size()) != CURLE_OK ||
            curl_mime_filename(part, file.fileName.c_str()) != CURLE_OK)
            return false;
        if (!file.contentType.empty() && curl_mime_type(part, file.contentType.c_str()) != CURLE_OK)
            return false;
    }
    return curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime) == CURLE_OK;
}

// Runs on the worker thread.
WebResponse Perform(WebJob& job, const WebOptions& options) {
    // A job cancelled while it waited in the list never opens a connection.
    if (job.cancelled) return Failure(WebError::Cancelled, "cancelled");
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), curl_easy_cleanup);
    if (!handle) return Failure(WebError::Connection, "cannot start a transfer");
    CURL* curl = handle.get();

    Sink sink;
    sink.cap = job.cap;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, job.address.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed inside curl, where IsWebAddress does not see the new address, so the
    // schemes are limited here as well.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for its timeouts, which do not mix with threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
    // Stops early when the server announces a size above the cap; WriteToSink covers answers whose
    // size is not known beforehand.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.cap));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteToSink);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // curl calls the progress function only when this is 0, so cancelling a running transfer
    // depends on it.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckCancelled);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &job);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Junction");

    // Must stay alive until the transfer is over. Declared after the handle, it is freed before
    // it.
    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> mime(nullptr, curl_mime_free);
    if (job.kind == WebJob::Kind::Post) {
        mime.reset(curl_mime_init(curl));
        if (!mime || !BuildForm(curl, mime.get(), job))
            return Failure(WebError::InvalidRequest, "the form could not be built");
    }

    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // The text belongs to the curl handle, so it is copied into the response before the handle is
    // cleaned up.
    const char* contentType = nullptr;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &contentType);

    // Tested first, because an aborted transfer would otherwise be reported as a connection error.
    if (job.cancelled || result == CURLE_ABORTED_BY_CALLBACK)
        return Failure(WebError::Cancelled, "cancelled");
    // A big error page is still an HTTP error: the status says more than its size.
    if (status >= 400) {
        WebResponse response = Failure(WebError::Http, "HTTP " + std::to_string(status), status);
        // Kept so the caller can read the server's explanation; it may be cut short at the cap.
        response.body = std::move(sink.body);
        if (contentType) response.contentType = contentType;
        return response;
    }
    // The flag is needed beside curl's own code: a refused chunk comes back as a write error,
    // which the next test would call a connection error.
    if (result == CURLE_FILESIZE_EXCEEDED || sink.tooLarge)
        return Failure(WebError::TooLarge, "the answer is larger than " + std::to_string(job.cap) + " bytes",
                       status);
    // curl may leave the buffer empty, and then the general text for the code is used.
    if (result != CURLE_OK)
        return Failure(WebError::Connection, *errorBuffer ? errorBuffer : curl_easy_strerror(result), status);
    if (job.mustBeImage && SniffImageKind(sink.body) == ImageKind::Unknown)
        return Failure(WebError::NotImage, "the answer is not a PNG or JPEG picture", status);

    WebResponse response;
    response.status = status;
    response.body = std::move(sink.body);
    if (contentType) response.contentType = contentType;
    return response;
}

}  // namespace

// The mutex guards jobs, current and stopping, which both threads touch.
struct WebClient::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<WebJob>> jobs;
    std::shared_ptr<WebJob> current;
    bool stopping = false;
    std::thread thread;
};

WebClient::WebClient(MainThreadQueue& queue, WebOptions options)
    : queue_(queue),
      options_(options),
      alive_(std::make_shared<bool>(true)),
      worker_(std::make_unique<Worker>()) {
    // Not thread-safe in curl, so done once, here on the main thread, before any worker exists.
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    worker_->thread = std::thread([this, &worker = *worker_] {
        for (;;) {
            std::shared_ptr<WebJob> job;
            {
                std::unique_lock lock(worker.mutex);
                // The condition is tested under the lock, so a job added before the wait begins is
                // not missed and a stray wake-up goes back to sleep.
                worker.wake.wait(lock, [&] { return worker.stopping || !worker.jobs.empty(); });
                // Comes before taking a job, so jobs still waiting at shutdown are not started.
                if (worker.stopping) return;
                job = std::move(worker.jobs.front());
                worker.jobs.pop_front();
                // Lets the destructor find and cancel the transfer that is running.
                worker.current = job;
            }
            // Done without the lock, so Send and the destructor need not wait for a whole transfer
            // to get it.
            Complete(job, Perform(*job, options_));
            std::lock_guard lock(worker.mutex);
            worker.current.reset();
        }
    });
}

// Cancels everything first and joins last, so the wait ends once the running transfer notices its
// flag. The thread uses this object and must be finished before the members go. Callbacks of jobs
// still waiting are not run.
WebClient::~WebClient() {
    {
        std::lock_guard lock(worker_->mutex);
        worker_->stopping = true;
        for (auto& job : worker_->jobs) job->cancelled = true;
        if (worker_->current) worker_->current->cancelled = true;
    }
    worker_->wake.notify_all();
    worker_->thread.join();
}

void WebClient::Complete(const std::shared_ptr<WebJob>& job, WebResponse response) {
    // The posted call can outlive the client. It holds the job itself but only a weak link to
    // alive_, so after the client is gone it does nothing.
    queue_.Post([alive = std::weak_ptr<bool>(alive_), job, response = std::move(response)]() mutable {
        if (alive.expired()) return;
        Deliver(job, std::move(response));
    });
}

WebRequest WebClient::Send(std::shared_ptr<WebJob> job) {
    if (!IsWebAddress(job->address)) {
        // A bad address is answered through the queue too, so the caller gets its handle before
        // the callback can run.
        Complete(job, Failure(WebError::InvalidRequest, "only http and https addresses are fetched"));
        return WebRequest(std::move(job));
    }
    {
        std::lock_guard lock(worker_->mutex);
        worker_->jobs.push_back(job);
    }
    // Notified after the lock is released, so the woken worker can take it at once.
    worker_->wake.notify_one();
    return WebRequest(std::move(job));
}

WebRequest WebClient::GetImage(std::string_view address, WebCallback callback) {
    auto job = std::make_shared<WebJob>();
    job->address = address;
    job->cap = options_.maxImageBytes;
    // Makes Perform check the bytes received, whatever content type the server states.
    job->mustBeImage = true;
    job->callback = std::move(callback);
    return Send(std::move(job));
}

WebRequest WebClient::Get(std::string_view address, WebCallback callback) {
    auto job = std::make_shared<WebJob>();
    job->address = address;
    job->cap = options_.maxResponseBytes;
    job->callback = std::move(callback);
    return Send(std::move(job));
}

WebRequest WebClient::PostForm(std::string_view address, std::vector<FormField> fields,
                               std::vector<FormFile> files, WebCallback callback) {
    auto job = std::make_shared<WebJob>();
    job->kind = WebJob::Kind::Post;
    job->address = address;
    job->cap = options_.maxResponseBytes;
    job->callback = std::move(callback);

    // Names and types go into part headers; a line break there would forge headers or parts.
    bool valid = true;
    for (const auto& field : fields) valid = valid && !field.name.empty() && !HasHeaderBreak(field.name);
    for (const auto& file : files) {
        // The file name and type may be empty, and BuildForm sets no type then; the part name may
        // not.
        valid = valid && !file.name.empty() && !HasHeaderBreak(file.name) && !HasHeaderBreak(file.fileName) &&
                !HasHeaderBreak(file.contentType);
    }
    if (!valid) {
        Complete(job,
                 Failure(WebError::InvalidRequest, "a form name or type holds a line break or is empty"));
        return WebRequest(std::move(job));
    }
    // Filled in before Send, because the worker may start on the job as soon as it is in the list.
    job->fields = std::move(fields);
    job->files = std::move(files);
    return Send(std::move(job));
}

// Delivers a ready response as if it had been fetched. No address is checked and the worker is not
// involved, but isDone stays false until the queue runs the posted call.
WebRequest WebClient::Answer(WebResponse response, WebCallback callback) {
    auto job = std::make_shared<WebJob>();
    job->callback = std::move(callback);
    Complete(job, std::move(response));
    return WebRequest(std::move(job));
}

}  // namespace platform
