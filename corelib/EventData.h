#pragma once

#include <memory>

namespace StudioBrisvane::Nexo {

// Payload of the rules' cause and consequence records. Copying is protected so a record is
// only duplicated whole, through DeepCopy, never sliced.
class EventData {
public:
    virtual ~EventData() = default;

    virtual std::unique_ptr<EventData> DeepCopy() const = 0;

protected:
    EventData() = default;
    EventData(const EventData&) = default;
    EventData& operator=(const EventData&) = default;
};

}  // namespace StudioBrisvane::Nexo
