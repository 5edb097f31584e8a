/*
 * Turns the command line into settings through one table of options, which both the parser and the
 * usage text walk. An entry reaches its setting inside whatever ServerOptions it is handed: read
 * checks the text and writes it there, show turns the setting back into text. ParseServerOptions
 * starts from a default-built ServerOptions, lets entries overwrite it in argument order, and
 * checks the rules that span several options only after the last argument. ServerUsage runs the
 * same entries over an untouched ServerOptions, so the defaults it prints are those the parser
 * starts from.
 */
#include "apps/server/ServerOptions.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <limits>

namespace apps::server {
namespace {

// Takes the whole text as a number or refuses it, and writes out only on success, so a refused
// value leaves the setting as it was. With a range of 0 to 65535, "8080" gives 8080, while "80a",
// " 80", "+80" and "70000" are all refused.
template <typename T>
bool ParseNumber(const std::string& text, T min, T max, T& out) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so "80a" parses as 80 with end
    // short of the text's end. A number too large for T arrives as an error in ec, not as a
    // wrapped value.
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
    out = value;
    return true;
}

// One row of the table. Both functions take the ServerOptions as an argument instead of binding
// one, which lets a single static table serve the parser's options and the usage text's defaults.
struct Option {
    const char* name;
    const char* value;  // what the value is, for the usage text
    const char* help;
    // Reads the value; false when it is out of range.
    std::function<bool(ServerOptions&, const std::string&)> read;
    // The default, as text; empty for options without one.
    std::function<std::string(ServerOptions&)> show;
};

// A numeric setting; `field` reaches it inside the options.
template <typename T, typename Get>
Option Number(const char* name, const char* value, const char* help, T min, T max, Get field) {
    // The lambdas copy the bounds and field, because they live on in the table after this call
    // returns. field has to return a reference, since read writes through it. Where a call does
    // not name T, it is deduced from min and max, which must then have the same type.
    return Option{
        name, value, help,
        [=](ServerOptions& o, const std::string& text) { return ParseNumber<T>(text, min, max, field(o)); },
        [=](ServerOptions& o) { return std::to_string(field(o)); }};
}

// Seconds on the command line, milliseconds in the settings.
template <typename T, typename Get>
Option Seconds(const char* name, const char* help, T min, T max, Get field) {
    return Option{name, "SECONDS", help,
                  [=](ServerOptions& o, const std::string& text) {
                      // The range is checked in seconds, before the multiplication, so the bounds
                      // also keep the product inside T: the 120 allowed for --head-timeout becomes
                      // 120000. A separate variable keeps the setting from holding plain seconds
                      // at any point.
                      T seconds{};
                      if (!ParseNumber<T>(text, min, max, seconds)) return false;
                      field(o) = seconds * 1000;
                      return true;
                  },
                  [=](ServerOptions& o) { return std::to_string(field(o) / 1000); }};
}

// A text setting has no check of its own; ParseServerOptions refuses an empty value before it
// calls read. With showDefault false, show gives an empty string and the usage text prints no
// default for the option.
Option Text(const char* name, const char* value, const char* help,
            std::function<std::string&(ServerOptions&)> field, bool showDefault = true) {
    return Option{name, value, help,
                  [=](ServerOptions& o, const std::string& text) {
                      field(o) = text;
                      return true;
                  },
                  [=](ServerOptions& o) { return showDefault ? field(o) : std::string(); }};
}

constexpr std::int64_t kMiB = 1024 * 1024;
constexpr const char* kPublishNews = "--publish-news";

const std::vector<Option>& Options() {
    using S = std::size_t;
    using I64 = std::int64_t;
    // Built on the first call and kept until the program ends, so pointers to its entries stay
    // valid. The order here is the order of the usage text. Number<S> and Number<I64> name their
    // type because the bounds are often plain int literals, or a mix of types, from which the
    // field's type could not be deduced.
    static const std::vector<Option> options = {
        Text(
            "--db", "FILE", "the SQLite database (created 0600 if missing); required",
            [](ServerOptions& o) -> std::string& { return o.databasePath; }, false),
        Text("--host", "ADDRESS", "address to listen on",
             [](ServerOptions& o) -> std::string& { return o.http.host; }),
        Number("--port", "PORT", "port to listen on, 0 for any free one", 0, 65535,
               [](ServerOptions& o) -> int& { return o.http.port; }),
        Text(
            "--cert", "PEM", "TLS certificate chain (with --key: TLS only)",
            [](ServerOptions& o) -> std::string& { return o.http.certFile; }, false),
        Text(
            "--key", "PEM", "TLS private key",
            [](ServerOptions& o) -> std::string& { return o.http.keyFile; }, false),
        Number<S>("--threads", "N", "requests served at once", 2, 1024,
                  [](ServerOptions& o) -> S& { return o.http.threads; }),
        Number<S>("--max-body", "BYTES", "largest request body", 1024, 64 * kMiB,
                  [](ServerOptions& o) -> S& { return o.http.maxBodyBytes; }),
        Seconds<int>("--head-timeout", "time a request head may take to arrive", 1, 120,
                     [](ServerOptions& o) -> int& { return o.http.headTimeoutMillis; }),
        Number<S>("--max-head-bytes", "BYTES", "largest request head", 1024, kMiB,
                  [](ServerOptions& o) -> S& { return o.http.maxHeadBytes; }),
        Number<S>("--max-header-lines", "N", "most header lines in a request", 8, 10000,
                  [](ServerOptions& o) -> S& { return o.http.maxHeaderLines; }),
        Number<S>("--max-connections-per-address", "N", "open connections of one client address", 1, 1000000,
                  [](ServerOptions& o) -> S& { return o.http.maxConnectionsPerAddress; }),
        Number<S>("--max-workers-per-address", "N",
                  "requests of one client address served at once (0: half of --threads)", 0, 1024,
                  [](ServerOptions& o) -> S& { return o.http.maxWorkersPerAddress; }),
        Number("--keep-alive", "SECONDS", "how long an idle connection is kept for its next request", 1, 600,
               [](ServerOptions& o) -> int& { return o.http.keepAliveSeconds; }),
        Number("--password-iterations", "N", "PBKDF2 rounds of new password hashes", 1000, 10000000,
               [](ServerOptions& o) -> int& { return o.service.passwordIterations; }),
        Number("--busy-timeout", "MILLISECONDS", "wait for the database's write lock before answering busy",
               100, 600000, [](ServerOptions& o) -> int& { return o.service.busyTimeoutMillis; }),
        Option{"--sync", "full|normal",
               "full: every acknowledged write survives power loss; normal: only a crash of the server",
               [](ServerOptions& o, const std::string& text) {
                   // Only these two exact words pass; "Full" is refused, and the setting is not
                   // touched.
                   if (text != "full" && text != "normal") return false;
                   o.service.syncEveryCommit = text == "full";
                   return true;
               },
               [](ServerOptions& o) { return std::string(o.service.syncEveryCommit ? "full" : "normal"); }},
        Number("--max-sessions", "N", "live sessions of one account; a login beyond ends the oldest", 1, 1000,
               [](ServerOptions& o) -> int& { return o.service.maxSessionsPerAccount; }),
        Number("--login-failures", "N", "failed logins of one account within 15 minutes that lock it out", 1,
               1000000, [](ServerOptions& o) -> int& { return o.service.failedLoginsPerAccount.maxEvents; }),
        Number("--login-failures-per-address", "N",
               "failed logins from one client address within 15 minutes that lock it out", 1, 1000000,
               [](ServerOptions& o) -> int& { return o.service.failedLoginsPerAddress.maxEvents; }),
        Option{"--login-lockout", "SECONDS", "how long a lock-out after failed logins lasts",
               [](ServerOptions& o, const std::string& text) {
                   // One option sets the lock-out of both limits, per account and per address, so
                   // it cannot use Seconds, which reaches a single field. The upper bound of 86400
                   // seconds is one day, stored as 86400000 milliseconds.
                   I64 seconds = 0;
                   if (!ParseNumber<I64>(text, 1, 86400, seconds)) return false;
                   o.service.failedLoginsPerAccount.lockMillis = seconds * 1000;
                   o.service.failedLoginsPerAddress.lockMillis = seconds * 1000;
                   return true;
               },
               [](ServerOptions& o) {
                   // After a read both limits hold the same time. Over the defaults, the figure
                   // shown is the account limit's.
                   return std::to_string(o.service.failedLoginsPerAccount.lockMillis / 1000);
               }},
        Number("--recovery-mails", "N", "recovery mails for one account in an hour", 1, 1000000,
               [](ServerOptions& o) -> int& { return o.service.recoveryMailsPerAccount.maxEvents; }),
        Number("--recovery-mails-per-address", "N", "recovery requests from one client address in an hour", 1,
               1000000, [](ServerOptions& o) -> int& { return o.service.recoveryMailsPerAddress.maxEvents; }),
        Number<I64>("--max-account-bytes", "BYTES",
                    "data one account may store, the groups it created included", 64 * 1024,
                    std::numeric_limits<I64>::max() / 2,
                    [](ServerOptions& o) -> I64& { return o.service.maxAccountBytes; }),
        Number<I64>("--max-group-bytes", "BYTES", "data one shared group may store", 64 * 1024,
                    std::numeric_limits<I64>::max() / 2,
                    [](ServerOptions& o) -> I64& { return o.service.maxGroupBytes; }),
        Number("--max-invitations-received", "N", "game invitations waiting for one player", 1, 100000,
               [](ServerOptions& o) -> int& { return o.service.maxInvitationsReceived; }),
        Number("--max-invitations-sent", "N", "waiting game invitations one player has sent", 1, 100000,
               [](ServerOptions& o) -> int& { return o.service.maxInvitationsSent; }),
        Number("--events-per-second", "N",
               "requests of the older event protocol one player may make in a second", 1, 100000,
               [](ServerOptions& o) -> int& { return o.service.eventsPerPlayer.maxEvents; }),
        Number("--max-lobbies", "N", "open lobbies one player may own", 1, 100000,
               [](ServerOptions& o) -> int& { return o.service.maxLobbiesPerPlayer; }),
        Number<S>("--report-max-file-bytes", "BYTES", "largest bug-report file (no more than --max-body)",
                  1024, 64 * kMiB, [](ServerOptions& o) -> S& { return o.reports.maxFileBytes; }),
        Number<S>("--report-files-per-address", "N",
                  "bug-report files one client address may upload per window", 0, 1000000,
                  [](ServerOptions& o) -> S& { return o.reports.maxFilesPerAddress; }),
        Number<S>("--report-bytes-per-address", "BYTES",
                  "bug-report bytes one client address may upload per window", 0, S{1} << 40,
                  [](ServerOptions& o) -> S& { return o.reports.maxBytesPerAddress; }),
        Number<I64>("--report-window-seconds", "SECONDS", "the window of those two limits", 1, 7 * 24 * 3600,
                    [](ServerOptions& o) -> I64& { return o.reports.windowSeconds; }),
        Number<I64>("--time-offset", "SECONDS", "for tests only: moves the service's clock by this much",
                    -10LL * 366 * 24 * 3600, 10LL * 366 * 24 * 3600,
                    [](ServerOptions& o) -> I64& { return o.timeOffsetSeconds; }),
    };
    return options;
}

}  // namespace

// Stops at the first mistake and describes it in error, which stays untouched on success. A
// repeated option is read again and the last one wins: "--port 1 --port 2" ends with port 2.
std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& args, std::string& error) {
    ServerOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Handled outside the table because it takes two arguments. It has no "=" form:
        // "--publish-news=x" does not match here, finds no table entry below and is reported as
        // unknown.
        if (args[i] == kPublishNews) {
            // Both i + 1 and i + 2 must be valid indexes. With the option at index 0, three
            // arguments pass (2 < 3) and two fail. The body may be an empty string; the title may
            // not.
            if (i + 2 >= args.size()) {
                error = std::string(kPublishNews) + " needs a title and a body";
                return std::nullopt;
            }
            if (args[i + 1].empty()) {
                error = std::string(kPublishNews) + " needs a title that is not empty";
                return std::nullopt;
            }
            options.publishNews = {args[i + 1], args[i + 2]};
            // Skips the title and the body, and the loop's own step passes the option. Both are
            // therefore plain text even when they begin with dashes.
            i += 2;
            continue;
        }
        std::string name = args[i];
        std::string value;
        bool hasValue = false;
        // Splits at the first "=", so "--db=a=b" gives the name "--db" and the value "a=b".
        if (auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasValue = true;
        } else if (i + 1 < args.size()) {
            // The next argument is the value whatever it looks like, which is what lets
            // "--time-offset -60" take a negative number.
            value = args[i + 1];
            hasValue = true;
            ++i;
        }
        const Option* option = nullptr;
        for (const Option& o : Options())
            if (name == o.name) option = &o;
        // Tested before the missing value, so an unknown name at the end of the line is reported
        // as unknown, not as lacking a value.
        if (!option) {
            error = "unknown option " + name;
            return std::nullopt;
        }
        if (!hasValue) {
            error = name + " needs a value";
            return std::nullopt;
        }
        // The empty test comes first because the read of a text option accepts anything; it
        // refuses "--db=" as well as an empty argument after "--db".
        if (value.empty() || !option->read(options, value)) {
            error = "bad value for " + name;
            return std::nullopt;
        }
    }
    // From here on the rules need the final values, as options may come in any order.
    if (options.databasePath.empty()) {
        error = "--db is required";
        return std::nullopt;
    }
    // Untouched defaults count too: lowering --max-body alone below the report limit in force is
    // refused.
    if (options.reports.maxFileBytes > options.http.maxBodyBytes) {
        error = "--report-max-file-bytes must not pass --max-body";
        return std::nullopt;
    }
    // True when exactly one of the two is empty; both given or both left out passes.
    if (options.http.certFile.empty() != options.http.keyFile.empty()) {
        error = "--cert and --key go together";
        return std::nullopt;
    }
    return options;
}

std::string ServerUsage() {
    ServerOptions defaults;
    std::string text =
        "usage: junction-server --db FILE [option VALUE]...\n"
        "       junction-server --db FILE --publish-news TITLE BODY\n"
        "         publishes one title news item and exits\n";
    for (const Option& o : Options()) {
        std::string left = std::string("  ") + o.name + " " + o.value;
        // Pads the left column to 40 characters so the help texts line up: "  --port PORT" has 13
        // and gets 27 spaces. The size test matters because resize would cut a longer text short.
        if (left.size() < 40) left.resize(40, ' ');
        text += left + " " + o.help;
        std::string shown = o.show(defaults);
        // An empty text means there is no default to show, and the brackets are left out.
        if (!shown.empty()) text += " [" + shown + "]";
        text += "\n";
    }
    return text;
}

bool IsLoopbackHost(const std::string& host) {
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

}  // namespace apps::server
