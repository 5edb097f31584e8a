#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace StudioBrisvane::Nexo {

// First-in first-out queue that hands its elements to the dequeue handlers one at a time, and
// only while clearance is given. Deliveries never nest: an element enqueued from inside a
// handler is delivered by the running loop after that handler returns.
//
// A handler that throws: its element is already out of the queue and is not delivered again
// (the handlers after the thrower do not see it either); the exception reaches the caller of
// EnqueueElement or GiveClearance, and the queue stays usable: the elements still waiting are
// delivered by the next EnqueueElement or GiveClearance.
template <typename T>
class ElementQueue {
public:
    using Handler = std::function<void(const T&)>;
    using HandlerId = uint64_t;  // 0 is never a registered handler

    ElementQueue() = default;
    ElementQueue(Handler dequeuingFunc, bool giveClearance) : clearance_(giveClearance) {
        AddDequeueHandler(std::move(dequeuingFunc));
    }
    virtual ~ElementQueue() = default;

    // Handlers usually capture the queue's owner; a copy would deliver into the wrong object.
    ElementQueue(const ElementQueue&) = delete;
    ElementQueue& operator=(const ElementQueue&) = delete;

    virtual void EnqueueElement(T element) {
        queue_.push_back(std::move(element));
        TryDequeue();
    }

    virtual void GiveClearance() {
        clearance_ = true;
        TryDequeue();
    }

    // A delivery under way finishes its current element, then the loop stops.
    virtual void RevokeClearance() { clearance_ = false; }

    // Front element without any handler and regardless of clearance; an empty T when none waits.
    T Next() {
        if (queue_.empty()) return T{};
        T element = std::move(queue_.front());
        queue_.pop_front();
        return element;
    }

    T Peek() const { return queue_.empty() ? T{} : queue_.front(); }
    bool HasNext() const { return !queue_.empty(); }
    void Clear() { queue_.clear(); }
    int32_t QueueSize() const { return static_cast<int32_t>(queue_.size()); }

    // Handlers run in the order they were added. An empty function is ignored and gets id 0.
    HandlerId AddDequeueHandler(Handler handler) {
        if (!handler) return 0;
        auto next = handlers_ ? std::make_shared<HandlerList>(*handlers_) : std::make_shared<HandlerList>();
        next->push_back({++lastHandlerId_, std::move(handler)});
        handlers_ = std::move(next);
        return lastHandlerId_;
    }

    bool RemoveDequeueHandler(HandlerId id) {
        if (!handlers_) return false;
        auto next = std::make_shared<HandlerList>(*handlers_);
        std::erase_if(*next, [id](const Entry& entry) { return entry.id == id; });
        if (next->size() == handlers_->size()) return false;
        handlers_ = std::move(next);
        return true;
    }

private:
    struct Entry {
        HandlerId id;
        Handler call;
    };
    using HandlerList = std::vector<Entry>;

    bool HasHandlers() const { return handlers_ && !handlers_->empty(); }

    void TryDequeue() {
        if (dequeuing_ || !HasHandlers()) return;
        dequeuing_ = true;
        struct Guard {
            bool& flag;
            ~Guard() { flag = false; }
        } guard{dequeuing_};
        while (!queue_.empty() && clearance_ && HasHandlers()) {
            // The list is immutable once published: a handler that adds or removes handlers
            // changes who gets the next element, not who gets this one.
            std::shared_ptr<const HandlerList> handlers = handlers_;
            T element = std::move(queue_.front());
            queue_.pop_front();
            for (const Entry& entry : *handlers) entry.call(element);
        }
    }

    std::deque<T> queue_;
    bool dequeuing_ = false;
    std::shared_ptr<const HandlerList> handlers_;
    HandlerId lastHandlerId_ = 0;
    bool clearance_ = false;
};

}  // namespace StudioBrisvane::Nexo
