#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/MainThreadQueue.h"
#include "platform/web/WebRequest.h"

namespace platform {

// HTTP on one worker thread, one request at a time in the order sent. Every callback runs on the main loop
// when the queue is drained, never inside the call that started it; once the client is gone its pending
// callbacks are dropped.
class WebClient {
public:
    explicit WebClient(MainThreadQueue& queue = MainThreadQueue::Main(), WebOptions options = {});
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;
    ~WebClient();  // cancels what is left and waits for the worker

    // A PNG or JPEG picture of at most maxImageBytes; the bytes decide the type, not the Content-Type.
    WebRequest GetImage(std::string_view address, WebCallback callback);
    // Any answer of at most maxResponseBytes.
    WebRequest Get(std::string_view address, WebCallback callback);
    // multipart/form-data: the fields, then the files.
    WebRequest PostForm(std::string_view address, std::vector<FormField> fields, std::vector<FormFile> files,
                        WebCallback callback);

    // Hands a ready answer to callback through the same queue, with the same cancel and lifetime rules.
    WebRequest Answer(WebResponse response, WebCallback callback);

    const WebOptions& options() const { return options_; }

private:
    struct Worker;

    WebRequest Send(std::shared_ptr<detail::WebJob> job);
    void Complete(const std::shared_ptr<detail::WebJob>& job, WebResponse response);

    MainThreadQueue& queue_;
    WebOptions options_;
    std::shared_ptr<bool> alive_;  // completions hold it weakly; checked on the main loop only
    std::unique_ptr<Worker> worker_;
};

}  // namespace platform
