#pragma once

#include "server/http/ReportStore.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace httplib {
class Server;
}

namespace server::http {

// The bug report's web side:
//  - POST /report/upload: multipart/form-data with exactly one part, "file"; answers {"name": stored name}.
//  - GET /report/files/NAME: a stored file; to this machine only.
//  - GET /report/form?...: the report's fields as one page, the files linked; to this machine only.
inline constexpr std::string_view kReportUploadPath = "/report/upload";
inline constexpr std::string_view kReportFilesPath = "/report/files/";
inline constexpr std::string_view kReportFormPath = "/report/form";

// The form's query keys in the order the page shows them; the game's report fills them.
struct ReportFormField {
    const char* key;
    const char* label;
    bool linksFile;
};
inline constexpr std::array<ReportFormField, 7> kReportFormFields{{
    {"description", "Description", false},
    {"user", "User", false},
    {"build", "Build", false},
    {"screenshot", "Screenshot", true},
    {"seed", "Seed", false},
    {"save", "Save text", true},
    {"log", "Log", true},
}};

void InstallReportRoutes(httplib::Server& server, std::shared_ptr<ReportStore> store);

// 127.0.0.0/8 and ::1, also written as IPv4 inside IPv6.
bool IsLoopbackPeer(std::string_view address);

// The page of GET /report/form for these values (by key; missing ones are empty), every value escaped.
std::string ReportFormPage(const std::array<std::string, kReportFormFields.size()>& values);

}  // namespace server::http
