/*
 * Spins on the real clock, yielding to other threads, until the probe is answered, five seconds
 * pass, or no NetworkClient is found.
 */
#include "tests/support/ProbeAnswer.h"

#include <chrono>
#include <thread>

#include "engine/base/Services.h"
#include "net/socket/NetworkClient.h"

namespace zavolo {

void awaitTheProbesAnswer() {
    const NetworkClient* network = engine::Services::find<NetworkClient>();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (network && network->isAwaitingProbeAnswer() && std::chrono::steady_clock::now() < limit)
        std::this_thread::yield();
}

}  // namespace zavolo
