/*
 * Sends calls as HTTP POST requests from one worker thread over one client connection. Send checks
 * and serialises on the caller's thread and queues a job; the worker posts it, and ReadAnswer
 * sorts the outcome into data, a service error or a transport failure. Each outcome, a refusal in
 * Send included, reaches the caller through the callback queue. The mutex guards the job deque and
 * the stopping flag. The endpoint is expected to come from ParseHttpEndpoint, which throws on
 * addresses it does not accept.
 */
#include "backend/api/HttpTransport.h"

#include "server/http/WireFormat.h"

#include <httplib.h>

#include <cctype>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace backend::api {
namespace {

using nlohmann::json;

// The body is already text here, so the worker shares no JSON value with the caller.
struct Job {
    std::string operation;
    std::string ticket;
    std::string body;
    CallCallback done;
};

CallResult TransportFailure(std::string message) {
    return CallResult{false, nullptr,
                      CallError{kTransportErrorCode, kTransportErrorName, std::move(message), 0}};
}

// The operation becomes part of the request path: only the names the service can know pass.
bool IsOperationName(const std::string& name) {
    // The cast matters: isalpha and isalnum are undefined for negative char values. A name such as
    // "a/b" fails the loop below, so it cannot change the path.
    if (name.empty() || name.size() > 64 || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// Printable ASCII without the space, which keeps out line breaks that would end the header early.
// Empty text passes, since a login is sent without a ticket.
bool IsHeaderSafe(const std::string& value) {
    for (char c : value)
        if (c < 0x21 || c > 0x7e) return false;
    return value.size() <= 256;
}

bool IsLoopback(const std::string& host) {
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

std::string Describe(httplib::Error error) {
    switch (error) {
        case httplib::Error::Connection:
            return "cannot connect";
        case httplib::Error::ConnectionTimeout:
            return "connecting timed out";
        case httplib::Error::Read:
            return "no answer (read failed or timed out)";
        case httplib::Error::Write:
            return "the request could not be sent";
        case httplib::Error::SSLConnection:
            return "the TLS handshake failed";
        case httplib::Error::SSLServerVerification:
            return "the server certificate is not trusted";
        case httplib::Error::Canceled:
            return "cancelled";
        default:
            return "failed (" + httplib::to_string(error) + ")";
    }
}

// A service error is known by an integer "code" in the body, whatever the status other than 200. A
// 404 with an HTML page has none and becomes the transport failure "answered HTTP 404".
CallResult ReadAnswer(const httplib::Result& answer, const std::string& where) {
    if (!answer) return TransportFailure("the server at " + where + ": " + Describe(answer.error()));
    // With false as the last argument, bad JSON gives a discarded value instead of an exception,
    // which would otherwise escape on the worker thread.
    json body = json::parse(answer->body, nullptr, false);
    if (answer->status == 200) {
        if (body.is_discarded())
            return TransportFailure("the server at " + where + " sent an unreadable answer");
        return CallResult{true, std::move(body), {}};
    }
    if (body.is_object() && body.contains("code") && body["code"].is_number_integer()) {
        CallError error;
        error.code = body["code"].get<int>();
        error.name = body.value("error", "");
        error.message = body.value("message", "");
        error.retryAfterSeconds = body.value("retryAfterSeconds", 0);
        return CallResult{false, nullptr, std::move(error)};
    }
    return TransportFailure("the server at " + where + " answered HTTP " + std::to_string(answer->status));
}

}  // namespace

HttpEndpoint ParseHttpEndpoint(const std::string& url) {
    HttpEndpoint endpoint;
    std::string rest;
    if (url.rfind("http://", 0) == 0) {
        rest = url.substr(7);
    } else if (url.rfind("https://", 0) == 0) {
        endpoint.tls = true;
        rest = url.substr(8);
    } else {
        throw std::invalid_argument("the backend address must start with http:// or https://");
    }
    // One closing slash is tolerated; a second one is caught by the next check.
    if (!rest.empty() && rest.back() == '/') rest.pop_back();
    if (rest.find_first_of("/@?#") != std::string::npos)
        throw std::invalid_argument("the backend address is a scheme, a host and a port, nothing else");
    std::string portText;
    if (auto colon = rest.rfind(':'); colon != std::string::npos) {
        portText = rest.substr(colon + 1);
        rest = rest.substr(0, colon);
    }
    if (rest.empty()) throw std::invalid_argument("the backend address has no host");
    endpoint.host = rest;
    endpoint.port = endpoint.tls ? 443 : 80;
    if (!portText.empty() || url.find(':', url.find("//") + 2) != std::string::npos) {
        int port = 0;
        // from_chars stops at the first character that is no digit, so end is compared too: "80x"
        // is refused.
        auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
        if (ec != std::errc() || end != portText.data() + portText.size() || port < 1 || port > 65535)
            throw std::invalid_argument("the backend port must be 1-65535");
        endpoint.port = port;
    }
    // Without TLS the ticket and the request body would cross the network in plain text.
    if (!endpoint.tls && !IsLoopback(endpoint.host))
        throw std::invalid_argument("plain http is only for this machine; use https:// for " + endpoint.host);
    return endpoint;
}

struct HttpTransport::Worker {
    HttpTransportSettings settings;
    CallbackQueue& queue;
    std::string where;
    std::unique_ptr<httplib::Client> client;

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool stopping = false;
    std::thread thread;

    Worker(HttpTransportSettings s, CallbackQueue& q) : settings(std::move(s)), queue(q) {
        // Refers to the member, as the parameter s has been moved from by now.
        const HttpEndpoint& e = settings.endpoint;
        where = e.host + ":" + std::to_string(e.port);
        std::string scheme = e.tls ? "https://" : "http://";
        client = std::make_unique<httplib::Client>(scheme + where);
        client->set_connection_timeout(std::chrono::milliseconds(settings.connectTimeoutMillis));
        client->set_read_timeout(std::chrono::milliseconds(settings.readTimeoutMillis));
        // Writing shares the read timeout; there is no setting of its own.
        client->set_write_timeout(std::chrono::milliseconds(settings.readTimeoutMillis));
        // Keeps the connection open between calls, so a new call need not repeat the connect and
        // TLS handshake.
        client->set_keep_alive(true);
        client->set_tcp_nodelay(true);
        if (e.tls) {
            client->enable_server_certificate_verification(true);
            // An empty caCertFile leaves the choice of root certificates to the library.
            if (!settings.caCertFile.empty()) client->set_ca_cert_path(settings.caCertFile.c_str());
        }
        // Last, because the loop uses client and where at once.
        thread = std::thread([this] { Loop(); });
    }

    ~Worker() {
        std::deque<Job> left;
        {
            std::lock_guard lock(mutex);
            // Set before the client is stopped, so the worker leaves the loop after its current
            // request instead of taking another job.
            stopping = true;
            left.swap(jobs);
        }
        wake.notify_one();
        // Breaks off a request in flight, so the join need not sit out the read timeout. The
        // worker still answers that call itself.
        client->stop();
        thread.join();
        for (Job& job : left) Answer(job, TransportFailure("the connection to " + where + " was closed"));
    }

    void Answer(Job& job, CallResult result) {
        // Posted rather than called, so callbacks run on the thread that drains the queue and not
        // on this one.
        queue.Post([done = std::move(job.done), result = std::move(result)] {
            if (done) done(result);
        });
    }

    void Loop() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return stopping || !jobs.empty(); });
                if (stopping) return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            httplib::Headers headers;
            // An empty ticket sends no header at all.
            if (!job.ticket.empty()) headers.emplace(server::http::kTicketHeader, job.ticket);
            std::string path = std::string(server::http::kApiPrefix) + job.operation;
            // Blocks for up to the timeouts without holding the lock, so Send stays quick
            // meanwhile.
            auto answer = client->Post(path.c_str(), headers, job.body, server::http::kJsonType);
            Answer(job, ReadAnswer(answer, where));
        }
    }
};

HttpTransport::HttpTransport(HttpTransportSettings settings, CallbackQueue& queue)
    : worker_(std::make_unique<Worker>(std::move(settings), queue)) {}

HttpTransport::~HttpTransport() = default;

// Invalid UTF-8 in the request is replaced during serialisation instead of throwing. The two
// refusals come before that and touch no job queue.
void HttpTransport::Send(const std::string& operation, const std::string& sessionTicket,
                         const nlohmann::json& request, CallCallback done) {
    if (!IsOperationName(operation)) {
        // Only the callback is needed for the answer, so ticket and body stay empty.
        Job refused{operation, "", "", std::move(done)};
        worker_->Answer(
            refused, CallResult{false, nullptr, CallError{1092, "UnknownOperation", "no such operation", 0}});
        return;
    }
    if (!IsHeaderSafe(sessionTicket)) {
        Job refused{operation, "", "", std::move(done)};
        worker_->Answer(refused, TransportFailure("the session ticket cannot be sent"));
        return;
    }
    // Serialised on the caller's thread, so the request is the one the caller saw at this moment.
    Job job{operation, sessionTicket, request.dump(-1, ' ', false, json::error_handler_t::replace),
            std::move(done)};
    {
        std::lock_guard lock(worker_->mutex);
        // Tested under the same lock as the push, so no job can enter the deque after the
        // destructor has emptied it and be left unanswered.
        if (!worker_->stopping) {
            worker_->jobs.push_back(std::move(job));
            worker_->wake.notify_one();
            return;
        }
    }
    worker_->Answer(job, TransportFailure("the connection to " + worker_->where + " was closed"));
}

}  // namespace backend::api
