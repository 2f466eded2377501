#pragma once

#include "core/Singleton.h"

namespace zavolo {

class MsgBase;

// The network client's one listener: it turns the hall connection's state changes into notifications and hands every
// received frame of the hall connection (slot 0) to HallMessageController. Made on first use, when it installs
// itself as the listener; it keeps nothing between messages. GL thread only.
//
// Posts "NETWORKESUCCESS" (integer 3) once connected, "NETWORKERROR" (integer 3 when the connect failed, 4 when the
// connection was lost), "AUTORECONNECT" (nothing) at each reconnect attempt and "RECONNECTSUCCESS" (nothing) when
// one connected.
class MainMessageController : public Singleton<MainMessageController> {
public:
    MainMessageController();
    ~MainMessageController();

    bool startConnect(int flag, const char* host, unsigned short port);
    void stopConnect(int flag);
    void stop();
    // Connects the hall to the development server of the settings "dev-server-host" and "dev-server-port", by
    // default port 9000 on the host of the packaged game server of ZavoloConfig.
    bool start();

    void onMsg(MsgBase* msg);
    void onNetworkState(MsgBase* msg);
    bool onNetworkMsg(MsgBase* msg);
};

}  // namespace zavolo
