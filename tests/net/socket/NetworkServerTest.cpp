/*
 * Runs the server and client singletons against each other over loopback, and in one test a raw
 * socket against the server. The fixture's listeners append what they hear to atServer and
 * atClient; a test acts, waits with waitUntil for a count or condition, then compares the entries.
 * These vectors have no lock, so the listeners have to run on the thread that runs the test body.
 * The last test builds server objects of its own beside the fixture's.
 */
#include <sys/socket.h>

#include <algorithm>

#include "net/socket/ControlCommands.h"
#include "net/socket/NetworkClient.h"
#include "net/socket/NetworkMsg.h"
#include "net/socket/NetworkServer.h"
#include "tests/net/socket/Loopback.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FrameServer.h"

namespace zavolo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// What a listener was handed: a state with its peer, or a frame's ids, payload and peer.
struct Heard {
    int state = 0;
    int peer = -1;
    int flag = 0;
    std::uint16_t mainId = 0;
    std::uint16_t subId = 0;
    std::string payload;
};

Heard heardOf(MsgBase* msg) {
    Heard heard{.peer = msg->getSocket(), .flag = msg->getFlag()};
    if (msg->getType() == MsgBase::kStateMsg) {
        heard.state = static_cast<NetworkStateMsg*>(msg)->getState();
    } else {
        const auto* data = static_cast<NetworkMsg*>(msg);
        heard.mainId = data->getMainId();
        heard.subId = data->getSubId();
        // The explicit length keeps a payload with zero bytes in it whole, and the copy lets the
        // entry outlast the message.
        heard.payload.assign(reinterpret_cast<const char*>(data->getBuffer()), data->getLen());
    }
    return heard;
}

class LocalServer : public EngineTest {
protected:
    LocalServer() {
        EXPECT_TRUE(server().startServer(
            0,
            [this](MsgBase* msg) {
                EXPECT_EQ(msg->getFlag(), -1);
                atServer.push_back(heardOf(msg));
            },
            "127.0.0.1"));
        // Connects are only counted, so atClient.size() is a plain count of data frames. atServer
        // mixes peer states with frames, and tests must count both.
        client().setMessageListener([this](MsgBase* msg) {
            if (msg->getType() == MsgBase::kDataMsg)
                atClient.push_back(heardOf(msg));
            else if (static_cast<NetworkStateMsg*>(msg)->getState() == NET_STATE_CONNECTED)
                ++clientConnects;
        });
    }

    ~LocalServer() override {
        for (int slot = 0; slot < NetworkClient::kSlots; ++slot)
            client().stopConnect(slot);
        client().setMessageListener(nullptr);
        restartEngine();
        // Threads first, then sockets: a thread still winding down may hold a socket open.
        EXPECT_TRUE(
            waitUntil([] { return SocketServer::runningThreads() == 0 && SocketClient::runningThreads() == 0; }));
        EXPECT_TRUE(waitUntil([&] { return openSockets() == m_sockets; }));
    }

    static NetworkServer& server() { return *NetworkServer::getInstance(); }
    static NetworkClient& client() { return *NetworkClient::getInstance(); }

    // Connects a client slot and answers the peer's descriptor as the server knows it.
    int connect(int slot) {
        // Both counts are taken before the attempt, so a second call is not satisfied by the first
        // connection. back() is this slot's peer only while connections are made one at a time.
        const std::size_t before = connects().size();
        const int clientBefore = clientConnects;
        EXPECT_TRUE(client().startConnect(slot, "127.0.0.1", server().getPort()));
        // Both ends know of the connection.
        EXPECT_TRUE(waitUntil([&] { return connects().size() > before && clientConnects > clientBefore; }));
        return connects().back();
    }

    // Frames of one slot in order of arrival, as text: ids 200 and 5 with payload "to one" become
    // "200/5 to one".
    std::vector<std::string> atSlot(int flag) const {
        std::vector<std::string> frames;
        for (const Heard& heard : atClient) {
            if (heard.flag == flag)
                frames.push_back(std::to_string(heard.mainId) + "/" + std::to_string(heard.subId) + " " +
                                 heard.payload);
        }
        return frames;
    }

    std::vector<int> connects() const { return peersIn(NET_STATE_PEER_CONNECTED); }
    std::vector<int> leaves() const { return peersIn(NET_STATE_PEER_DISCONNECTED); }
    std::vector<int> peersIn(int state) const {
        std::vector<int> peers;
        for (const Heard& heard : atServer) {
            if (heard.state == state)
                peers.push_back(heard.peer);
        }
        return peers;
    }

    std::vector<Heard> atServer;
    std::vector<Heard> atClient;
    int clientConnects = 0;

private:
    // Initialised before the constructor body runs, so the sockets that startServer opens are not
    // part of the count.
    int m_sockets = openSockets();
};

TEST_F(LocalServer, ExchangesFramesWithOurOwnClient) {
    const int hall = connect(0);
    const int other = connect(1);
    EXPECT_NE(hall, other);

    ASSERT_TRUE(client().sendData(0, 101, 1, "abc", 3));
    ASSERT_TRUE(client().sendData(1, 105, 1, "from the other", 14));
    ASSERT_TRUE(waitUntil([&] { return atServer.size() == 4; }));
    // The two connections are read apart, so either frame may come first.
    const auto from = [&](int peer) {
        // The first two entries are the connect reports, which both connect() calls waited for.
        // They hold the same peers, so a search from the start would find a report with ids 0
        // instead of the frame.
        const auto heard = std::find_if(atServer.begin() + 2, atServer.end(),
                                        [peer](const Heard& frame) { return frame.peer == peer; });
        return heard == atServer.end()
                   ? std::string("nothing")
                   : std::to_string(heard->mainId) + "/" + std::to_string(heard->subId) + " " + heard->payload;
    };
    EXPECT_EQ(from(hall), "101/1 abc");
    EXPECT_EQ(from(other), "105/1 from the other");

    // With a peer, the result is the number of bytes sent: 8 of head and 6 of payload make 14.
    // Without one, the frame goes to both connected peers.
    EXPECT_EQ(server().sendData(hall, 200, 5, "to one", 6), 14);
    EXPECT_TRUE(server().sendData(199, 81, "to all", 6));
    ASSERT_TRUE(waitUntil([&] { return atClient.size() == 3; }));
    // Each slot reads on its own thread, so only the order within a slot is fixed.
    EXPECT_THAT(atSlot(0), ElementsAre("200/5 to one", "199/81 to all"));
    EXPECT_THAT(atSlot(1), ElementsAre("199/81 to all"));
    EXPECT_EQ(server().sendData(12345, 1, 1, "nobody", 6), 0) << "no such peer, nothing sent";

    client().stopConnect(1);
    ASSERT_TRUE(waitUntil([&] { return !leaves().empty(); }));
    // waitUntil ends at the first report; a second one for the same peer could only show after
    // some more steps.
    step(5);
    EXPECT_THAT(leaves(), ElementsAre(other)) << "one report for the peer that left";
    EXPECT_TRUE(server().sendData(199, 82, "still", 5));
    // Three frames from before and one more: slot 1 is stopped and gets no copy.
    ASSERT_TRUE(waitUntil([&] { return atClient.size() == 4; }));
    EXPECT_THAT(atSlot(0), ElementsAre("200/5 to one", "199/81 to all", "199/82 still"));
}

TEST_F(LocalServer, HeartbeatsAreNeitherDeliveredNorAnsweredAndABadFrameDropsThePeer) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{.sin_family = AF_INET,
                        .sin_port = htons(server().getPort()),
                        .sin_addr = {htonl(INADDR_LOOPBACK)},
                        .sin_zero = {}};
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const Bytes heartbeat = FrameServer::frameBytes(control::kMainId, control::kHeartbeat);
    const Bytes data = FrameServer::frameBytes(101, 3, bytesOfText("after"));
    for (const Bytes& frame : {heartbeat, data})
        ASSERT_EQ(::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL), static_cast<ssize_t>(frame.size()));
    // The connect report and the data frame. TCP keeps the order, so once "after" is here the
    // heartbeat ahead of it has been read, and a delivered heartbeat would have been entry 1.
    ASSERT_TRUE(waitUntil([&] { return atServer.size() == 2; }));
    EXPECT_EQ(atServer[1].mainId, 101);
    EXPECT_EQ(atServer[1].payload, "after");
    char answer = 0;
    // With MSG_DONTWAIT, -1 means nothing to read; an answer would give 1 and a closed connection
    // 0.
    EXPECT_LT(::recv(fd, &answer, 1, MSG_DONTWAIT), 0) << "the heartbeat is not answered";

    // Bytes 2 and 3 hold the length, low byte first: 5, less than the 8 bytes of a head.
    const unsigned char tooShort[] = {0x01, 0x00, 0x05, 0x00};
    ASSERT_EQ(::send(fd, tooShort, sizeof tooShort, MSG_NOSIGNAL), 4);
    ASSERT_TRUE(waitUntil([&] { return leaves().size() == 1; }));
    EXPECT_EQ(::recv(fd, &answer, 1, 0), 0) << "the server closed its end";
    ::close(fd);
}

TEST_F(LocalServer, ATakenPortIsRefusedAndAStoppedServerStopsAccepting) {
    const unsigned short taken = server().getPort();
    const auto second = makeRef<SocketServer>();
    second->setListenAddress("127.0.0.1");
    second->setServer(taken, nullptr, nullptr, nullptr);
    EXPECT_FALSE(second->start());
    EXPECT_TRUE(logged("SocketServer::start bind error!"));
    clearLog();

    const auto stopped = makeRef<SocketServer>();
    stopped->setListenAddress("127.0.0.1");
    stopped->setServer(0, nullptr, nullptr, nullptr);
    ASSERT_TRUE(stopped->start());
    // The fixture's own server is in this count and keeps running, so the stop shows as one thread
    // fewer, not as zero.
    const int threads = SocketServer::runningThreads();
    stopped->stop();
    ASSERT_TRUE(waitUntil([&] { return SocketServer::runningThreads() == threads - 1; }));
    EXPECT_FALSE(logged("accept error!"));
}

}  // namespace
}  // namespace zavolo
