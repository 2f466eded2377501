#include "protocol/wire/Outgoing.h"

#include "core/Zavolo.h"
#include "net/socket/NetworkClient.h"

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
    return NetworkClient::getInstance()->sendData(0, mainCmdId, subCmdId, record.data(),
                                                  static_cast<int>(record.size()));
}

}  // namespace zavolo
