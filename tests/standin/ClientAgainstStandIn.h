#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/web/WebApiSign.h"
#include "tests/standin/StandInProcess.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ProbeAnswer.h"

namespace zavolo {

// Points the client's web services at a stand-in's `webBase`, with the stand-in's signing salt.
void pointWebServicesAt(const std::string& webBase);
// Points the whole client at a stand-in, as its files would before it starts: the web services at `webBase`, and
// its server file at the game server on `gamePort` of this machine.
void pointClientAt(Sandbox& client, std::uint16_t gamePort, const std::string& webBase);

// The client's own protocol layer and web helper against the stand-in program, over real sockets: the settings point
// the web services at it, and the network notifications are kept in the order they came. On a failure the
// stand-in's output is printed.
class ClientAgainstStandIn : public EngineTest {
protected:
    explicit ClientAgainstStandIn(std::vector<std::string> arguments);
    ~ClientAgainstStandIn() override;

    // Lets the stand-in answer the client's probe before the clock moves on.
    void beforeFrame(float elapsed) override;

    // Points the web services at the stand-in and keeps the notifications from now on, forgetting those kept; the
    // constructor does it, and a test does it again after it restarts the engine.
    void useStandIn();
    // The player closes the client and starts it again: the engine anew, pointed at the same stand-in.
    void restartClient();

    // The reply body of a signed GET to the account service, or nothing when the transfer failed.
    std::optional<std::string> webGet(const std::string& path, const WebApiSign::Form& form);
    // Signs in on the web as the sign-in screen does; the member id, or the error code.
    int webSignIn(const std::string& phone, const std::string& password);
    bool posted(std::string_view name, std::optional<int> value = std::nullopt) const;
    void connect();
    // Signs in on the web and then on the game server, as `member`.
    void signIn(const std::string& phone = kAdaPhone);

    StandInProcess standIn;
    Owner listener;
    std::vector<std::pair<std::string, std::optional<int>>> posts;
    // The member id of the last sign-in.
    int member = 0;
};

}  // namespace zavolo
