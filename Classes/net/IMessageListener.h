#pragma once

namespace zavolo {

class MsgBase;

// Receives, on the GL thread, everything that the game-server connection brings, in the order in which it came. A
// message and its buffer stay valid until the end of the frame in which they were delivered.
class IMessageListener {
public:
    virtual void onMsg(MsgBase* msg) = 0;

protected:
    ~IMessageListener() = default;
};

}  // namespace zavolo
