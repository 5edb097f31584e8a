#pragma once

#include "backend/api/Transport.h"

#include <string>
#include <utility>

namespace backend::api::testing {

// Lets clients keep one transport while the service behind it is closed and reopened.
class SwitchTransport final : public Transport {
public:
    void Send(const std::string& operation, const std::string& ticket, const nlohmann::json& request,
              CallCallback done) override {
        target->Send(operation, ticket, request, std::move(done));
    }
    Transport* target = nullptr;
};

}  // namespace backend::api::testing
