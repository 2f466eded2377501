#pragma once

namespace zavolo {

// A handler of received game-server messages. Messages pass from one controller to the next through it: the hall
// handler, the game message controller, the current table-game controller. GL thread only, during the network
// client's delivery of a frame.
//
// `data` is the payload: `len` bytes (possibly 0) followed by one zero byte, valid until the end of the frame; an
// implementer copies what it keeps. The result tells whether the message was handled; a forwarding implementer
// passes on the result of the one it forwards to.
class IMessageController {
public:
    virtual bool handleMessage(int mainCmdId, int subCmdId, void* data, unsigned short len) = 0;

protected:
    // Nothing is destroyed through this interface.
    ~IMessageController() = default;
};

}  // namespace zavolo
