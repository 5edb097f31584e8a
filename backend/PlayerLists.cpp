#include "backend/PlayerLists.h"

#include <deque>
#include <memory>

#include "backend/CallRunner.h"
#include "backend/StoreFailure.h"

namespace PlayerLists {

using nlohmann::json;

namespace {

struct Pending {
    std::vector<std::string> keys;
    Change change;
    std::function<void(const json&)> done;
};

struct Queue {
    std::deque<Pending> waiting;
    bool running = false;
};

Queue& Edits() {
    static Queue queue;
    return queue;
}

void RunNext();

void Finished() {
    Edits().running = false;
    RunNext();
}

void RunNext() {
    Queue& queue = Edits();
    if (queue.running || queue.waiting.empty()) return;
    queue.running = true;
    auto edit = std::make_shared<Pending>(std::move(queue.waiting.front()));
    queue.waiting.pop_front();
    json request = json::object();
    if (!edit->keys.empty()) request["Keys"] = edit->keys;
    CallRunner::Call(
        "GetUserData", request,
        [edit](const json& answer) {
            json data =
                answer.contains("Data") && answer["Data"].is_object() ? answer["Data"] : json::object();
            auto writes = edit->change ? edit->change(data) : std::map<std::string, std::string>{};
            if (writes.empty()) {
                if (edit->done) edit->done(data);
                Finished();
                return;
            }
            CallRunner::Call(
                "UpdateUserData", {{"Data", writes}, {"Permission", "Private"}},
                [edit, data](const json&) {
                    if (edit->done) edit->done(data);
                    Finished();
                },
                [](const CallFailure& failure) {
                    StoreFailure(failure);
                    Finished();
                });
        },
        [](const CallFailure& failure) {
            StoreFailure(failure);
            Finished();
        });
}

}  // namespace

std::optional<std::string> Value(const json& data, const std::string& key) {
    if (!data.is_object()) return std::nullopt;
    auto entry = data.find(key);
    if (entry == data.end()) return std::nullopt;
    const json* value = entry->is_object() && entry->contains("Value") ? &entry->at("Value") : &*entry;
    if (value->is_string()) return value->get<std::string>();
    return std::nullopt;
}

void Edit(std::vector<std::string> keys, Change change, std::function<void(const json& data)> done) {
    Edits().waiting.push_back(Pending{std::move(keys), std::move(change), std::move(done)});
    RunNext();
}

}  // namespace PlayerLists
