#include "server/http/HttpFrontEnd.h"

#include "server/http/WireFormat.h"

#include <httplib.h>
#include <sys/socket.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <stdexcept>

namespace server::http {
namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

constexpr std::size_t kMaxNesting = 64;
// The library's compiled-in backlog is 5, which drops connection bursts into SYN retries.
constexpr int kListenBacklog = 512;

// When the current request started on this worker; set before routing, read by the logger.
thread_local Clock::time_point tRequestStart{};

// Runs the library's worker pool and counts the connections its workers are holding.
class CountingQueue final : public httplib::TaskQueue {
public:
    CountingQueue(std::size_t threads, std::atomic<std::size_t>& open) : pool_(threads), open_(open) {}
    void enqueue(std::function<void()> fn) override {
        pool_.enqueue([this, fn = std::move(fn)] {
            ++open_;
            struct Done {
                std::atomic<std::size_t>& open;
                ~Done() { --open; }
            } done{open_};
            fn();
        });
    }
    void shutdown() override { pool_.shutdown(); }

private:
    httplib::ThreadPool pool_;
    std::atomic<std::size_t>& open_;
};

// Paths come from the network: no control characters or unbounded length reach a log line.
std::string LoggablePath(const std::string& path) {
    std::string out;
    for (char c : path.substr(0, 96)) out += (c >= 0x21 && c <= 0x7e) ? c : '?';
    if (path.size() > 96) out += "...";
    return out;
}

void SendEnvelope(httplib::Response& res, int status, const ErrorInfo& error) {
    res.status = status;
    if (error.retryAfterSeconds > 0) res.set_header("Retry-After", std::to_string(error.retryAfterSeconds));
    res.set_content(EnvelopeJson(error).dump(), kJsonType);
}

ErrorCode CodeForStatus(int status) {
    switch (status) {
        case 404:
            return ErrorCode::UnknownOperation;
        case 503:
            return ErrorCode::ServiceBusy;
        default:
            return status >= 500 ? ErrorCode::InternalError : ErrorCode::InvalidParams;
    }
}

std::string MessageForStatus(int status, std::size_t maxBody) {
    switch (status) {
        case 404:
            return "no such operation";
        case 405:
            return "operations are called with POST";
        case 413:
            return "the request body is larger than " + std::to_string(maxBody) + " bytes";
        case 414:
            return "the request path is too long";
        case 415:
            return "the request body must be application/json";
        default:
            return status >= 500 ? "internal error" : "malformed request";
    }
}

bool IsJsonType(const std::string& contentType) {
    std::string_view type(contentType);
    type = type.substr(0, type.find(';'));
    while (!type.empty() && type.back() == ' ') type.remove_suffix(1);
    return type == kJsonType;
}

}  // namespace

struct HttpFrontEnd::Impl {
    FrontEndSettings settings;
    CallHandler handler;
    std::unique_ptr<httplib::Server> server;
    std::atomic<std::size_t> open{0};
    int listenSocket = -1;
    std::mutex logMutex;

    std::mutex runMutex;
    bool stopRequested = false;
    bool serving = false;
    std::atomic<bool> serveDone{false};

    void Log(const std::string& line) {
        if (!settings.log) return;
        std::lock_guard lock(logMutex);
        settings.log(line);
    }

    std::size_t KeepAliveLimit() const {
        std::size_t reserve = std::max<std::size_t>(1, settings.threads / 4);
        return settings.threads > reserve ? settings.threads - reserve : 0;
    }

    void HandleCall(const httplib::Request& req, httplib::Response& res) {
        if (open.load() > KeepAliveLimit()) res.set_header("Connection", "close");
        if (!IsJsonType(req.get_header_value("Content-Type"))) {
            SendEnvelope(res, 415, MakeError(ErrorCode::InvalidParams, MessageForStatus(415, 0)));
            return;
        }
        if (JsonNestingDepth(req.body) > kMaxNesting) {
            SendEnvelope(res, 400,
                         MakeError(ErrorCode::InvalidParams, "the request body is nested too deeply"));
            return;
        }
        json body = req.body.empty() ? json::object() : json::parse(req.body, nullptr, false);
        if (body.is_discarded() || !body.is_object()) {
            SendEnvelope(res, 400,
                         MakeError(ErrorCode::InvalidParams, "the request body must be a JSON object"));
            return;
        }
        CallAnswer answer = handler(req.matches[1].str(), req.get_header_value(kTicketHeader), body);
        if (!answer.ok) {
            SendEnvelope(res, HttpStatusFor(answer.error.code), answer.error);
            return;
        }
        res.status = 200;
        res.set_content(answer.data.dump(-1, ' ', false, json::error_handler_t::replace), kJsonType);
    }

    void Install() {
        httplib::Server& s = *server;
        s.new_task_queue = [this] {
            // The library takes ownership of the queue it is handed.
            return new CountingQueue(std::max<std::size_t>(settings.threads, 1), open);
        };
        s.set_payload_max_length(settings.maxBodyBytes);
        s.set_read_timeout(settings.readTimeoutSeconds, 0);
        s.set_write_timeout(settings.writeTimeoutSeconds, 0);
        s.set_keep_alive_timeout(settings.keepAliveSeconds);
        s.set_keep_alive_max_count(settings.keepAliveMaxRequests);
        s.set_tcp_nodelay(true);
        s.set_socket_options([this](socket_t sock) {
            httplib::default_socket_options(sock);
            listenSocket = sock;
        });
        s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
            tRequestStart = Clock::now();
            // The library would read (and drop) a declared oversized body up to the read timeout first.
            std::size_t declared = 0;
            const std::string length = req.get_header_value("Content-Length");
            auto [end, ec] = std::from_chars(length.data(), length.data() + length.size(), declared);
            bool tooLarge = ec == std::errc::result_out_of_range ||
                            (ec == std::errc() && end == length.data() + length.size() &&
                             declared > settings.maxBodyBytes);
            if (!tooLarge) return httplib::Server::HandlerResponse::Unhandled;
            res.set_header("Connection", "close");
            SendEnvelope(res, 413,
                         MakeError(ErrorCode::InvalidParams, MessageForStatus(413, settings.maxBodyBytes)));
            return httplib::Server::HandlerResponse::Handled;
        });

        const std::string route = std::string(kApiPrefix) + "([A-Za-z][A-Za-z0-9]{0,63})";
        s.Post(route, [this](const httplib::Request& req, httplib::Response& res) { HandleCall(req, res); });
        s.Get(route, [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Allow", "POST");
            SendEnvelope(res, 405, MakeError(ErrorCode::InvalidParams, MessageForStatus(405, 0)));
        });

        s.set_error_handler(
            httplib::Server::HandlerWithResponse([this](const httplib::Request&, httplib::Response& res) {
                if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
                SendEnvelope(res, res.status,
                             MakeError(CodeForStatus(res.status),
                                       MessageForStatus(res.status, settings.maxBodyBytes)));
                return httplib::Server::HandlerResponse::Handled;
            }));
        s.set_exception_handler(
            [this](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
                // The exception's text may quote the request, so only the path is kept.
                Log("request to " + LoggablePath(req.path) + " threw; answered 500");
                SendEnvelope(res, 500, MakeError(ErrorCode::InternalError, "internal error"));
            });
        s.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
            std::string duration = "-";
            if (tRequestStart != Clock::time_point{}) {
                auto micros =
                    std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - tRequestStart);
                char text[32];
                std::snprintf(text, sizeof text, "%.1fms", static_cast<double>(micros.count()) / 1000.0);
                duration = text;
                tRequestStart = {};
            }
            Log(LoggablePath(req.method) + " " + LoggablePath(req.path) + " " + std::to_string(res.status) +
                " " + duration);
        });
    }
};

HttpFrontEnd::HttpFrontEnd(FrontEndSettings settings, CallHandler handler) : impl_(std::make_unique<Impl>()) {
    impl_->settings = std::move(settings);
    impl_->handler = std::move(handler);
    const auto& s = impl_->settings;
    if (s.certFile.empty() != s.keyFile.empty())
        throw std::runtime_error("TLS needs both a certificate and a key");
    if (!s.certFile.empty()) {
        auto tls = std::make_unique<httplib::SSLServer>(s.certFile.c_str(), s.keyFile.c_str());
        if (!tls->is_valid()) throw std::runtime_error("the TLS certificate or key cannot be used");
        impl_->server = std::move(tls);
    } else {
        impl_->server = std::make_unique<httplib::Server>();
    }
    impl_->Install();
}

HttpFrontEnd::~HttpFrontEnd() {
    Stop();
}

int HttpFrontEnd::Bind() {
    auto& s = impl_->settings;
    int port = s.port;
    bool bound = port == 0 ? (port = impl_->server->bind_to_any_port(s.host)) > 0
                           : impl_->server->bind_to_port(s.host, port);
    if (!bound) throw std::runtime_error("cannot listen on " + s.host + ":" + std::to_string(s.port));
    if (impl_->listenSocket >= 0) ::listen(impl_->listenSocket, kListenBacklog);
    return port;
}

void HttpFrontEnd::Serve() {
    {
        std::lock_guard lock(impl_->runMutex);
        if (impl_->stopRequested) return;
        impl_->serving = true;
    }
    impl_->server->listen_after_bind();
    impl_->serveDone = true;
}

void HttpFrontEnd::Stop() {
    bool serving = false;
    {
        std::lock_guard lock(impl_->runMutex);
        impl_->stopRequested = true;
        serving = impl_->serving;
    }
    if (!serving) return;
    // Serve() may be between taking its turn and the library marking itself running.
    while (!impl_->server->is_running() && !impl_->serveDone)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    impl_->server->stop();
}

std::size_t HttpFrontEnd::KeepAliveLimit() const {
    return impl_->KeepAliveLimit();
}
std::size_t HttpFrontEnd::OpenConnections() const {
    return impl_->open.load();
}

}  // namespace server::http
