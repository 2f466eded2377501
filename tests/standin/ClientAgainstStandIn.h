#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/web/WebApiSign.h"
#include "tests/standin/StandInProcess.h"
#include "tests/support/EngineTest.h"

namespace zavolo {

// The client's own protocol layer and web helper against the stand-in program, over real sockets: the settings point
// the web services at it, and the network notifications are kept in the order they came.
class ClientAgainstStandIn : public EngineTest {
protected:
    static constexpr const char* kAdaPhone = "008613800000001";

    explicit ClientAgainstStandIn(std::vector<std::string> arguments);
    ~ClientAgainstStandIn() override;

    // The reply body of a signed GET to the account service, or nothing when the transfer failed.
    std::optional<std::string> webGet(const std::string& path, const WebApiSign::Form& form);
    // Signs in on the web as the sign-in screen does; the member id, or the error code.
    int webSignIn(const std::string& phone, const std::string& password);
    bool posted(std::string_view name, std::optional<int> value = std::nullopt) const;
    void connect();
    // Signs in on the web and then on the game server.
    void signIn(const std::string& phone = kAdaPhone);

    StandInProcess standIn;
    Owner listener;
    std::vector<std::pair<std::string, std::optional<int>>> posts;
};

}  // namespace zavolo
