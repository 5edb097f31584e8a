/*
 * Takes bug report files as uploads and hands them back, along with a page showing a report's
 * fields, to callers on the server's own machine. Uploads are taken from other addresses too, with
 * the store deciding on size and quota, while both GET routes check the peer first. What came from
 * outside is treated as data on the way out: field values are escaped, and headers stop the
 * browser from guessing types or running content.
 */
#include "server/http/ReportRoutes.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace server::http {
namespace {

using nlohmann::json;

constexpr const char* kNoSniff = "nosniff";
// Blocks scripts, styles, images and other loaded content. Links still work, as default-src does
// not govern navigation.
constexpr const char* kNothingActive = "default-src 'none'";

void Answer(httplib::Response& res, int status, const std::string& message) {
    res.status = status;
    res.set_content(json{{"error", message}}.dump(), "application/json");
}

// Quotes are escaped as well because the result also goes into a double-quoted href. Working one
// character at a time keeps the inserted ampersands from being escaped again.
std::string HtmlEscape(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Only these two schemes become links, so a "javascript:" value stays plain text. The match is
// case-sensitive.
bool IsWebAddress(std::string_view text) {
    return text.starts_with("http://") || text.starts_with("https://");
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    // The size test must come first: with a shorter text the unsigned subtraction would wrap and
    // substr would throw.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

const char* ContentTypeOf(std::string_view name) {
    if (EndsWith(name, ".jpg") || EndsWith(name, ".jpeg")) return "image/jpeg";
    if (EndsWith(name, ".txt")) return "text/plain; charset=utf-8";
    // The report's log is a bare gzip stream whatever its name says.
    if (EndsWith(name, ".zip") || EndsWith(name, ".gz")) return "application/gzip";
    return "application/octet-stream";
}

// On false the 403 is already written, so the caller must return without touching the answer.
bool FromThisMachine(const httplib::Request& req, httplib::Response& res) {
    if (IsLoopbackPeer(req.remote_addr)) return true;
    Answer(res, 403, "reports are shown on the server's own machine only");
    return false;
}

void Upload(ReportStore& store, const httplib::Request& req, httplib::Response& res) {
    if (!req.is_multipart_form_data()) {
        Answer(res, 415, "the upload must be multipart/form-data");
        return;
    }
    // The count catches two parts that are both named "file", which has_file alone would accept.
    if (req.files.size() != 1 || !req.has_file("file")) {
        Answer(res, 400, "the upload must hold exactly one part, named \"file\"");
        return;
    }
    const httplib::MultipartFormData part = req.get_file_value("file");
    const ReportStore::Stored stored = store.Store(req.remote_addr, part.filename, part.content);
    // Each case returns and there is no default, so a new Refusal value needs its own case here to
    // get an answer.
    switch (stored.refusal) {
        case ReportStore::Refusal::None:
            res.status = 200;
            res.set_content(json{{"name", stored.name}}.dump(), "application/json");
            return;
        case ReportStore::Refusal::TooLarge:
            Answer(
                res, 413,
                "a report file may hold at most " + std::to_string(store.limits().maxFileBytes) + " bytes");
            return;
        case ReportStore::Refusal::OverQuota:
            res.set_header("Retry-After", std::to_string(stored.retryAfterSeconds));
            Answer(res, 429, "this address has uploaded as much as it may for now");
            return;
        case ReportStore::Refusal::WriteFailed:
            Answer(res, 500, "the file could not be stored");
            return;
    }
}

void File(const ReportStore& store, const httplib::Request& req, httplib::Response& res) {
    if (!FromThisMachine(req, res)) return;
    const std::string name = req.matches[1].str();
    auto content = store.Read(name);
    if (!content) {
        Answer(res, 404, "no such report file");
        return;
    }
    res.status = 200;
    res.set_header("X-Content-Type-Options", kNoSniff);
    res.set_header("Content-Security-Policy", kNothingActive);
    res.set_content(std::move(*content), ContentTypeOf(name));
}

void Form(const httplib::Request& req, httplib::Response& res) {
    if (!FromThisMachine(req, res)) return;
    std::array<std::string, kReportFormFields.size()> values;
    // A field missing from the query gives an empty string, and its row is shown empty.
    for (std::size_t i = 0; i < kReportFormFields.size(); ++i)
        values[i] = req.get_param_value(kReportFormFields[i].key);
    res.status = 200;
    res.set_header("X-Content-Type-Options", kNoSniff);
    res.set_header("Content-Security-Policy", kNothingActive);
    res.set_content(ReportFormPage(values), "text/html; charset=utf-8");
}

}  // namespace

bool IsLoopbackPeer(std::string_view address) {
    if (address.starts_with("::ffff:")) address.remove_prefix(7);
    return address == "::1" || address.starts_with("127.");
}

// Values are matched to fields by index. Labels and keys go in unescaped because they come from
// the table and not from the request.
std::string ReportFormPage(const std::array<std::string, kReportFormFields.size()>& values) {
    std::string page =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Bug report</title></head>\n"
        "<body><h1>Bug report</h1>\n<table>\n";
    for (std::size_t i = 0; i < kReportFormFields.size(); ++i) {
        const ReportFormField& field = kReportFormFields[i];
        const std::string shown = HtmlEscape(values[i]);
        page += "<tr><th>" + std::string(field.label) + "</th><td id=\"" + field.key + "\">";
        // The scheme is tested on the raw value, while the page receives only the escaped one.
        if (field.linksFile && IsWebAddress(values[i]))
            page += "<a href=\"" + shown + "\">" + shown + "</a>";
        else
            page += shown;
        page += "</td></tr>\n";
    }
    page += "</table></body></html>\n";
    return page;
}

// The upload and file handlers each copy the shared pointer, so the store lives as long as those
// routes do.
void InstallReportRoutes(httplib::Server& server, std::shared_ptr<ReportStore> store) {
    server.Post(std::string(kReportUploadPath),
                [store](const httplib::Request& req, httplib::Response& res) { Upload(*store, req, res); });
    // The pattern allows no slash and no leading dot, so a name is always a single path component
    // of 1 to 128 characters.
    server.Get(std::string(kReportFilesPath) + "([A-Za-z0-9][A-Za-z0-9._-]{0,127})",
               [store](const httplib::Request& req, httplib::Response& res) { File(*store, req, res); });
    server.Get(std::string(kReportFormPath),
               [](const httplib::Request& req, httplib::Response& res) { Form(req, res); });
}

}  // namespace server::http
