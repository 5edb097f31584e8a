/*
 * Serves the service's operations over HTTP by joining a connection server, which decides when a
 * worker takes up a connection, to a library router that sees one request at a time through a
 * stream adapter. A worker finishes the handshake and scans the head; only a complete head within
 * the limits reaches the router, where the hooks, the routes and the error handler shape the
 * answer. Thread-local values carry the start time and the close decision between hooks and
 * serving code, so a request must stay on one thread. The constructor has to store the settings
 * before anything else is built from them.
 */
#include "server/http/HttpFrontEnd.h"

#include "server/JsonText.h"
#include "server/http/ConnectionServer.h"
#include "server/http/RequestHead.h"
#include "server/http/TlsContext.h"
#include "server/http/WireFormat.h"

#include <httplib.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <stdexcept>

namespace server::http {
namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

// When the current request started on this worker; set before routing, read by the logger.
thread_local Clock::time_point tRequestStart{};
// Set by the logger when the answer just written closes the connection.
thread_local bool tAnswerCloses = false;

// The library parses and routes one request at a time from our connection; it never owns a socket.
class Router final : public httplib::Server {
public:
    // The library declares process_request protected, so deriving from its server is what makes it
    // callable here.
    bool ServeOne(httplib::Stream& stream, bool closeAfter, bool& clientCloses) {
        return process_request(stream, closeAfter, clientCloses, nullptr);
    }
};

// A connection as the library reads and writes it: the head already received comes first.
class ConnectionStream final : public httplib::Stream {
public:
    // Holds the connection by reference, so it must outlive the stream; ServeRequest makes a new
    // stream for each request.
    ConnectionStream(Connection& connection, const FrontEndSettings& settings)
        : connection_(connection),
          readTimeout_(std::chrono::seconds(settings.readTimeoutSeconds)),
          writeTimeout_(std::chrono::seconds(settings.writeTimeoutSeconds)) {}

    bool is_readable() const override { return connection_.HasPending(); }
    bool is_writable() const override { return true; }
    // The deadline starts afresh at each call, so the timeout bounds one read and not the whole
    // body.
    ssize_t read(char* out, size_t size) override {
        return connection_.Read(out, size, SteadyClock::now() + readTimeout_);
    }
    // All or nothing: the library sees either the full size or -1, never a partial count that it
    // would have to continue from.
    ssize_t write(const char* bytes, size_t size) override {
        return connection_.Write({bytes, size}, SteadyClock::now() + writeTimeout_)
                   ? static_cast<ssize_t>(size)
                   : -1;
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = connection_.address();
        port = connection_.port();
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        // Goes in as the size of the buffer and comes back as the size of the actual address,
        // which getnameinfo needs below.
        socklen_t length = sizeof address;
        ip.clear();
        port = 0;
        if (::getsockname(connection_.fd(), reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
        char text[64] = {};
        // NI_NUMERICHOST formats the address without a name lookup, so no request waits on DNS; on
        // failure the text stays empty.
        if (::getnameinfo(reinterpret_cast<sockaddr*>(&address), length, text, sizeof text, nullptr, 0,
                          NI_NUMERICHOST) == 0)
            ip = text;
    }
    socket_t socket() const override { return connection_.fd(); }

private:
    Connection& connection_;
    std::chrono::seconds readTimeout_;
    std::chrono::seconds writeTimeout_;
};

// Paths come from the network: no control characters or unbounded length reach a log line.
std::string LoggablePath(const std::string& path) {
    std::string out;
    // The range leaves out the space as well, because spaces separate the fields of a log line: "a
    // b" becomes "a?b". Bytes of 0x80 and up fail the test whether char is signed or not. A path
    // of 100 characters is logged as its first 96 and three dots.
    for (char c : path.substr(0, 96)) out += (c >= 0x21 && c <= 0x7e) ? c : '?';
    if (path.size() > 96) out += "...";
    return out;
}

void SendEnvelope(httplib::Response& res, int status, const ErrorInfo& error) {
    res.status = status;
    if (error.retryAfterSeconds > 0) res.set_header("Retry-After", std::to_string(error.retryAfterSeconds));
    res.set_content(EnvelopeJson(error).dump(), kJsonType);
}

// Picks the code for answers that carry only a status, as the library's own failures do. Statuses
// not listed split at 500: 413 gives InvalidParams, 502 gives InternalError.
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

// The body limit appears only in the text for 413, so callers with another status may pass 0.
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

// Media types compare without regard to letter case.
bool IsJsonType(const std::string& contentType) {
    std::string_view type(contentType);
    // Parameters such as a charset after the semicolon don't count. Without a semicolon find
    // returns npos, and substr then keeps the whole text.
    type = type.substr(0, type.find(';'));
    while (!type.empty() && (type.back() == ' ' || type.back() == '\t')) type.remove_suffix(1);
    while (!type.empty() && (type.front() == ' ' || type.front() == '\t')) type.remove_prefix(1);
    std::string_view json(kJsonType);
    if (type.size() != json.size()) return false;
    // Only the header's side is lowered, so kJsonType itself must be written in lower case. The
    // cast matters because tolower is undefined for negative char values.
    for (std::size_t i = 0; i < type.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(type[i])) != json[i]) return false;
    return true;
}

}  // namespace

// Members are destroyed in reverse order, so the connection server goes before the router and the
// TLS context that it uses through its callback and a raw pointer. Keep it declared after both.
struct HttpFrontEnd::Impl {
    FrontEndSettings settings;
    CallHandler handler;
    std::unique_ptr<TlsContext> tls;
    Router router;
    std::unique_ptr<ConnectionServer> connections;
    std::mutex logMutex;

    void Log(const std::string& line) {
        if (!settings.log) return;
        // Workers log concurrently, and the lock gives the callback one line at a time. The mutex
        // is not recursive, so a callback must not come back into Log.
        std::lock_guard lock(logMutex);
        settings.log(line);
    }

    // Answers a request head that never reaches the router, and ends the connection.
    bool Refuse(Connection& connection, int status, const std::string& message) {
        // The write's result is not checked, since the connection ends either way. The error code
        // is the same for every refused head; the status and the message tell the cases apart.
        connection.Write(ClosingAnswer(status, MakeError(ErrorCode::InvalidParams, message)),
                         SteadyClock::now() + std::chrono::seconds(settings.writeTimeoutSeconds));
        connection.FinishAndDrain();
        Log("request head refused: " + std::to_string(status));
        return false;
    }

    // One request of a connection; true keeps the connection for the next one.
    bool ServeRequest(Connection& connection) {
        // The handshake and the head share one deadline, so time spent on the first is missing for
        // the second.
        if (!connection.Handshake(connection.headDeadline)) return false;
        const HeadLimits limits{settings.maxHeadBytes, settings.maxHeaderLines};
        for (;;) {
            // Scanning comes before reading because the buffer may already hold a whole head;
            // waiting for more bytes first could stall a request that is ready. Each new piece of
            // data leads to another scan of what is pending.
            HeadScan scan = ScanRequestHead(connection.Pending(), limits);
            if (scan.state == HeadState::Complete) break;
            if (scan.state == HeadState::TooLarge)
                return Refuse(connection, 431,
                              "the request head is larger than " + std::to_string(limits.maxBytes) +
                                  " bytes or " + std::to_string(limits.maxHeaderLines) + " header lines");
            if (scan.state == HeadState::Malformed) return Refuse(connection, 400, "malformed request");
            Connection::Result read = connection.Fill(connection.headDeadline);
            if (read == Connection::Result::Data) continue;
            // A connection that goes quiet between requests just ends; one stuck inside a head is told why.
            if (read == Connection::Result::TimedOut && !connection.Pending().empty())
                return Refuse(connection, 408, "the request head did not arrive in time");
            return false;
        }
        ConnectionStream stream(connection, settings);
        // The increment stands left of the || so that each request is counted, even while
        // stopping. With a maximum of 100, the 100th request makes the test true and its answer is
        // the last. The router is told beforehand so that the answer can announce the close.
        bool closeAfter =
            ++connection.requestsServed >= settings.keepAliveMaxRequests || connections->stopping();
        bool clientCloses = false;
        // Cleared because the worker may still hold the value from a request of another
        // connection; the logger sets it again while the router runs.
        tAnswerCloses = false;
        bool served = router.ServeOne(stream, closeAfter, clientCloses);
        // Any single reason ends the connection: a failed exchange, our own limit or stop, the
        // client's wish, or an answer that carried "Connection: close".
        return served && !closeAfter && !clientCloses && !tAnswerCloses;
    }

    // Checks the media type, then the JSON, and only then calls the handler, so a malformed call
    // never reaches the service. Each failure writes its own envelope and returns.
    void HandleCall(const httplib::Request& req, httplib::Response& res) {
        if (!IsJsonType(req.get_header_value("Content-Type"))) {
            SendEnvelope(res, 415, MakeError(ErrorCode::InvalidParams, MessageForStatus(415, 0)));
            return;
        }
        // An empty body counts as an empty object, so an operation can be called without
        // parameters. Valid JSON of another kind, such as [1, 2], is refused below just like text
        // that does not parse.
        json body = req.body.empty() ? json::object() : ParseJsonText(req.body, settings.maxBodyBytes);
        if (body.is_discarded() || !body.is_object()) {
            SendEnvelope(
                res, 400,
                MakeError(ErrorCode::InvalidParams, "the request body must be a JSON object nested at most " +
                                                        std::to_string(kMaxJsonDepth) + " deep"));
            return;
        }
        // The operation name is the route's captured group. The temporary strings live only until
        // this call returns, so the handler must not keep the views it is given.
        CallAnswer answer =
            handler(req.matches[1].str(), req.get_header_value(kTicketHeader), body, req.remote_addr);
        if (!answer.ok) {
            SendEnvelope(res, HttpStatusFor(answer.error.code), answer.error);
            return;
        }
        res.status = 200;
        // By default dump throws on invalid UTF-8; replacing the bad bytes keeps one of them from
        // turning a completed call into a 500. The -1 asks for compact output without line breaks.
        res.set_content(answer.data.dump(-1, ' ', false, json::error_handler_t::replace), kJsonType);
    }

    // Runs once, after the settings are stored. The hooks capture this, so the Impl must stay at
    // its address.
    void Install() {
        httplib::Server& s = router;
        // Bounds the body as it is read, which also covers one sent without a declared length; the
        // check below sees only the header.
        s.set_payload_max_length(settings.maxBodyBytes);
        // Only for the Keep-Alive header of the answers; the connection server keeps the time itself.
        s.set_keep_alive_timeout(settings.keepAliveSeconds);
        s.set_keep_alive_max_count(settings.keepAliveMaxRequests);
        s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
            tRequestStart = Clock::now();
            // The library would read (and drop) a declared oversized body up to the read timeout first.
            std::size_t declared = 0;
            const std::string length = req.get_header_value("Content-Length");
            auto [end, ec] = std::from_chars(length.data(), length.data() + length.size(), declared);
            // A number too big for size_t is certainly over the limit, though declared then stays
            // 0. With a limit of 2097152, a length of 2097152 passes and 2097153 is refused. A
            // missing or malformed length is not judged here and goes on to the library.
            bool tooLarge = ec == std::errc::result_out_of_range ||
                            (ec == std::errc() && end == length.data() + length.size() &&
                             declared > settings.maxBodyBytes);
            if (!tooLarge) return httplib::Server::HandlerResponse::Unhandled;
            // The body is left unread, and on a kept connection its bytes would be taken for the
            // next request. The logger sees this header and makes ServeRequest end the connection.
            res.set_header("Connection", "close");
            SendEnvelope(res, 413,
                         MakeError(ErrorCode::InvalidParams, MessageForStatus(413, settings.maxBodyBytes)));
            return httplib::Server::HandlerResponse::Handled;
        });

        // One letter and up to 63 letters or digits, so 1 to 64 characters. Other names match no
        // route and end as 404 in the error handler.
        const std::string route = std::string(kApiPrefix) + "([A-Za-z][A-Za-z0-9]{0,63})";
        s.Post(route, [this](const httplib::Request& req, httplib::Response& res) { HandleCall(req, res); });
        s.Get(route, [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Allow", "POST");
            SendEnvelope(res, 405, MakeError(ErrorCode::InvalidParams, MessageForStatus(405, 0)));
        });
        // The library tries routes in the order they were added, so an operation route wins over
        // an extra one that matches the same path.
        if (settings.extraRoutes) settings.extraRoutes(s);

        s.set_error_handler(
            httplib::Server::HandlerWithResponse([this](const httplib::Request&, httplib::Response& res) {
                // The library calls this for every status from 400 up, including those our
                // handlers set. A body means the answer is already written, and replacing it would
                // lose its specific message.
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
            tAnswerCloses = res.get_header_value("Connection") == "close";
            std::string duration = "-";
            // A request the library rejects before the pre-routing hook has no start time and is
            // logged with "-".
            if (tRequestStart != Clock::time_point{}) {
                auto micros =
                    std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - tRequestStart);
                char text[32];
                // Microseconds are divided by 1000 to keep a decimal: 1234 becomes "1.2ms".
                std::snprintf(text, sizeof text, "%.1fms", static_cast<double>(micros.count()) / 1000.0);
                duration = text;
                // Without this reset, a later request that fails before routing would be logged
                // with this one's start time.
                tRequestStart = {};
            }
            // The method is client input too, so it gets the same filter as the path.
            Log(LoggablePath(req.method) + " " + LoggablePath(req.path) + " " + std::to_string(res.status) +
                " " + duration);
        });
    }
};

HttpFrontEnd::HttpFrontEnd(FrontEndSettings settings, CallHandler handler) : impl_(std::make_unique<Impl>()) {
    impl_->settings = std::move(settings);
    impl_->handler = std::move(handler);
    // The parameters have been moved from, so everything below must read the stored copy.
    const auto& s = impl_->settings;
    // True when just one of the two is given; with neither, the server speaks plain HTTP.
    if (s.certFile.empty() != s.keyFile.empty())
        throw std::runtime_error("TLS needs both a certificate and a key");
    if (!s.certFile.empty()) impl_->tls = std::make_unique<TlsContext>(s.certFile, s.keyFile);
    std::size_t threads = std::max<std::size_t>(s.threads, 1);
    ConnectionLimits limits;
    limits.workers = threads;
    limits.maxConnectionsPerAddress = s.maxConnectionsPerAddress;
    // 0 stands for half the workers, but at least one: 64 threads give 32, and a single thread
    // gives 1 instead of 0, which would let no request start.
    limits.maxWorkersPerAddress =
        s.maxWorkersPerAddress > 0 ? s.maxWorkersPerAddress : std::max<std::size_t>(threads / 2, 1);
    limits.headTimeout = std::chrono::milliseconds(s.headTimeoutMillis);
    limits.keepAlive = std::chrono::seconds(s.keepAliveSeconds);
    // The callbacks hold a plain pointer because the Impl owns the connection server that stores
    // them.
    Impl* impl = impl_.get();
    impl_->connections = std::make_unique<ConnectionServer>(
        limits, impl_->tls ? impl_->tls->get() : nullptr,
        [impl](Connection& connection) { return impl->ServeRequest(connection); },
        [impl] {
            impl->Log("connection refused: its address holds as many as it may");
            return ClosingAnswer(
                503, MakeError(ErrorCode::ServiceBusy, "too many connections from this address", 1));
        });
    // The workers start only in Serve(), so the routes are in place before the first request.
    impl_->Install();
}

// Also runs after an explicit Stop(), so the connection server has to accept a second call.
HttpFrontEnd::~HttpFrontEnd() {
    Stop();
}

int HttpFrontEnd::Bind() {
    return impl_->connections->Bind(impl_->settings.host, impl_->settings.port);
}

void HttpFrontEnd::Serve() {
    impl_->connections->Run();
}

void HttpFrontEnd::Stop() {
    impl_->connections->Stop();
}

std::size_t HttpFrontEnd::OpenConnections() const {
    return impl_->connections->OpenConnections();
}

}  // namespace server::http
