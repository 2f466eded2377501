#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/Zavolo.h"
#include "engine/scene/Scene.h"

namespace engine {
class TextField;
}  // namespace engine

namespace zavolo {

// The page over a club's detail screen on which an outsider writes the few words of a request to join and sends
// them. It is handed a 600-byte block that names the club (its id at 0, its name from 4) and keeps a copy of it, and
// a way to close, which its owner gives and which removes it. Once the network has taken the request a prompt says
// so, and a second later the way to close runs. It takes every touch that lands on it. GL thread only.
class ClubVerificationLayer : public Layer {
public:
    static constexpr std::size_t kBlockSize = 600;

    // Null when the layer cannot be set up; the block may be freed once this returns.
    static ClubVerificationLayer* create(const void* club, std::function<void()> back);

    bool initWithTarget(const void* club, std::function<void()> back);
    void onExit() override;

    int clubID() const;
    std::string clubName() const;

private:
    void onClickBack();
    void onClickSendVerification();
    void sendVerificationInfo();

    std::array<std::uint8_t, kBlockSize> m_club{};
    std::function<void()> m_back;
    TextField* m_verification = nullptr;
};

}  // namespace zavolo
