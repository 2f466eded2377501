/*
 * Checks how the hall's message controller turns network messages into notifications, first by
 * handing it messages directly and then over a loopback socket. The fixture records five kinds of
 * notification in one list, which the tests read or clear. Direct tests can look at the list as
 * soon as onMsg returns. Socket tests have to poll with waitUntil, because the connection and its
 * frames progress separately from the test body. Both of those stop the client and wait for the
 * server to see the close before the server object goes away.
 */
#include <algorithm>
#include <optional>

#include "core/Notifications.h"
#include "engine/io/Settings.h"
#include "hall/data/UserData.h"
#include "net/socket/NetworkMsg.h"
#include "net/socket/NetworkStateMsg.h"
#include "protocol/hall/MainMessageController.h"
#include "protocol/hall/SendHallMsg.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FrameServer.h"

namespace zavolo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class MessageRouting : public EngineTest {
protected:
    MessageRouting() {
        for (const std::string_view name :
             {notification::kNetworkSuccess, notification::kNetworkError, notification::kAutoReconnect,
              notification::kReconnectSuccess, notification::kSystemMessageTip}) {
            // The name is captured by value because the loop variable is gone when a post arrives.
            // A payload without a number is stored as an empty optional, so a test can tell "no
            // value" from a value such as 0.
            listener.observe(name, [this, name](const Payload& payload) {
                posts.push_back({std::string(name), payload.integer()});
            });
        }
    }

    // The router gets a raw pointer; the local reference keeps the message alive until onMsg
    // returns.
    void deliverState(int flag, NET_STATE_TYPE state) {
        const auto message = makeRef<NetworkStateMsg>(flag, state);
        router->onMsg(message.get());
    }

    // A system tip of slot `flag`, which the hall answers with a post.
    void deliverTip(int flag) {
        const auto message = makeRef<NetworkMsg>(flag);
        message->setMainId(206);
        message->setSubId(1);
        // Without a string literal there is no closing zero, so sizeof gives exactly the 4 bytes
        // written here.
        const unsigned char tip[] = {1, 0, 'o', 'k'};
        message->setBuffer(tip, sizeof tip);
        router->onMsg(message.get());
    }

    MainMessageController* router = MainMessageController::getInstance();
    Owner listener;
    std::vector<std::pair<std::string, std::optional<int>>> posts;
};

TEST_F(MessageRouting, ConnectionStatesBecomeNotifications) {
    // The disconnected row appears twice on purpose of the check: a repeated state has to post
    // again, with the same value 4, and not be swallowed as a duplicate. A null logLine means the
    // row makes no claim about the log.
    const struct {
        NET_STATE_TYPE state;
        const char* posted;
        std::optional<int> value;
        const char* logLine;
    } cases[] = {
        {NET_STATE_CONNECTED, "NETWORKESUCCESS", 3, "========= state: connected. ========="},
        {NET_STATE_CONNECT_FAILED, "NETWORKERROR", 3, "========= state: connect failed. ========="},
        {NET_STATE_DISCONNECTED, "NETWORKERROR", 4, "========= state: disconnect. ========="},
        {NET_STATE_DISCONNECTED, "NETWORKERROR", 4, "========= state: disconnect. ========="},
        {NET_STATE_AUTO_RECONNECT, "AUTORECONNECT", std::nullopt, nullptr},
        {NET_STATE_RECONNECT_SUCCESS, "RECONNECTSUCCESS", std::nullopt, nullptr},
    };
    for (const auto& each : cases) {
        // ElementsAre wants exactly one post, so leftovers from the previous row would fail this
        // one.
        posts.clear();
        clearLog();
        deliverState(0, each.state);
        EXPECT_THAT(posts, ElementsAre(std::pair(std::string(each.posted), each.value))) << each.posted;
        if (each.logLine)
            EXPECT_TRUE(logged(each.logLine)) << each.posted;
    }

    posts.clear();
    deliverState(0, NET_STATE_CLOSED);
    deliverState(0, NET_STATE_PEER_CONNECTED);
    EXPECT_THAT(posts, IsEmpty());
    EXPECT_TRUE(logged("========= state: close connect. ========="));
}

TEST_F(MessageRouting, OnlyTheHallConnectionsFramesReachTheHall) {
    // Both deliveries share one list, so the last check also fails if the frame of slot 1 produced
    // a post after all.
    deliverTip(1);
    EXPECT_THAT(posts, IsEmpty());
    deliverTip(0);
    EXPECT_THAT(posts, ElementsAre(std::pair(std::string("System_MessageTip"), std::nullopt)));
}

TEST_F(MessageRouting, TheHallConnectsSendsAndHearsThroughTheNetworkClient) {
    FrameServer server;
    ASSERT_TRUE(SendHallMsg::connectServer("127.0.0.1", server.port()));
    // The client hears that it is connected once the handshake is done, which can be before the server's thread
    // has accepted the connection.
    ASSERT_TRUE(waitUntil([&] { return !posts.empty() && server.peers() == 1; }));
    EXPECT_THAT(posts, ElementsAre(std::pair(std::string("NETWORKESUCCESS"), 3)));

    // The ID is set before the request because the request carries it: 77 is 4D 00 00 00, low byte
    // first, as the payload check below expects.
    UserData::getInstance()->setUserID(77);
    ASSERT_TRUE(SendHallMsg::sendFriendListReq());
    ASSERT_TRUE(waitUntil([&] { return server.count(0, 102, 6) == 1; }));
    EXPECT_EQ(server.frames(0).back().payload, Bytes({77, 0, 0, 0}));

    const unsigned char tip[] = {2, 0, 'h', 'i'};
    server.sendFrame(0, 206, 1, ByteView(tip, sizeof tip));
    // The list already holds the connection post, so the tip is the second entry.
    ASSERT_TRUE(waitUntil([&] { return posts.size() == 2; }));
    EXPECT_EQ(posts[1].first, "System_MessageTip");

    SendHallMsg::stopServer();
    ASSERT_TRUE(waitUntil([&] { return server.hasClosed(0); }));
}

TEST_F(MessageRouting, TheDevelopmentServerIsOnTheGameServersHostUnlessASettingNamesAnother) {
    FrameServer development;
    // The file supplies the host and port 1, while the setting supplies the FrameServer's port. A
    // peer on that server therefore shows that the setting's port was used instead of the file's.
    // Both are in place before start().
    overlay("configs/Zavolo.xml", "<root><ip>127.0.0.1</ip><port>1</port></root>");
    settings().setInteger("dev-server-port", development.port());
    ASSERT_TRUE(router->start());
    ASSERT_TRUE(waitUntil([&] {
        // Counting one particular post, instead of matching the whole list, leaves room for other
        // notifications during start().
        return development.peers() == 1 &&
               std::ranges::count(posts, std::pair(std::string("NETWORKESUCCESS"), std::optional(3))) == 1;
    }));
    router->stop();
    ASSERT_TRUE(waitUntil([&] { return development.hasClosed(0); }));
}

}  // namespace
}  // namespace zavolo
