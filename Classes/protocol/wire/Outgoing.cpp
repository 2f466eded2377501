#include "protocol/wire/Outgoing.h"

#include "core/Zavolo.h"

namespace zavolo {
namespace {

OutgoingTap& tap() {
    static OutgoingTap s_tap;
    return s_tap;
}

}  // namespace

void setOutgoingTap(OutgoingTap outgoing) {
    tap() = std::move(outgoing);
}

bool sendToServer(int mainCmdId, int subCmdId, ByteView record) {
    if (tap())
        return tap()(mainCmdId, subCmdId, record);
    // The game-server connection is not part of this build yet, so nothing can go out.
    logError("sendToServer {}/{}: no connection to the game server.", mainCmdId, subCmdId);
    return false;
}

}  // namespace zavolo
