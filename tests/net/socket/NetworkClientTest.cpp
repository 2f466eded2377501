#include <chrono>
#include <thread>
#include <vector>

#include "net/socket/ControlCommands.h"
#include "net/socket/Frame.h"
#include "net/socket/NetworkClient.h"
#include "net/socket/NetworkMsg.h"
#include "tests/net/socket/Loopback.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FrameServer.h"
#include "tests/support/WebServer.h"

namespace zavolo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// What the listener was given, and in which frame.
struct Delivered {
    // states() and data() tell the two kinds apart by this zero alone, so a state whose value is 0
    // would be taken for data.
    int state = 0;  // 0 for received data
    std::uint16_t mainId = 0;
    std::uint16_t subId = 0;
    Bytes payload;
    int frame = 0;
};

// A whole mapped frame of 8 bytes, with main id 0, sub id 1 and no payload, the same as the
// heartbeat example of the frame test.
const Bytes kHeartbeat = {0x01, 0xFF, 0x08, 0x00, 0x69, 0x69, 0x1B, 0x69};
// 101/1 with the payload "abc", worked out by hand from the mapping tables.
const Bytes kAbc = {0x01, 0x74, 0x0B, 0x00, 0x21, 0x69, 0x1B, 0x69, 0xC9, 0xCC, 0x99};

Bytes joined(std::initializer_list<ByteView> parts) {
    Bytes bytes;
    for (const ByteView part : parts)
        append(bytes, part);
    return bytes;
}

class NetworkClientTest : public EngineTest {
protected:
    NetworkClientTest() { listen(); }

    // The connection is stopped first, then the listener is cleared, since it captures this
    // fixture. The wait makes sure that no client thread runs on into the next test and that the
    // socket count is back where it began.
    ~NetworkClientTest() override {
        network().stopConnect(0);
        network().setMessageListener(nullptr);
        EXPECT_TRUE(waitUntil([&] { return SocketClient::runningThreads() == 0 && openSockets() == m_sockets; }))
            << "threads " << SocketClient::runningThreads() << ", sockets " << openSockets() << " of " << m_sockets;
    }

    // Looks the instance up on each call, so that a test which restarts the engine keeps no
    // reference from before.
    static NetworkClient& network() { return *NetworkClient::getInstance(); }

    void listen() {
        network().setMessageListener([this](MsgBase* msg) { onMsg(msg); });
    }

    void onMsg(MsgBase* msg) {
        // The tests connect slot 0 only, so any other flag would mean a message filed under the
        // wrong slot.
        EXPECT_EQ(msg->getFlag(), 0);
        Delivered delivered{.frame = m_frame};
        if (msg->getType() == MsgBase::kStateMsg) {
            delivered.state = static_cast<NetworkStateMsg*>(msg)->getState();
        } else {
            // ASSERT returns from the function, so a message of an unexpected type never reaches
            // the cast below.
            ASSERT_EQ(msg->getType(), MsgBase::kDataMsg);
            const auto* data = static_cast<NetworkMsg*>(msg);
            delivered.mainId = data->getMainId();
            delivered.subId = data->getSubId();
            const ByteView payload = data->payload();
            delivered.payload.assign(payload.begin(), payload.end());
            // Reads the byte just past the payload, which the length does not count.
            EXPECT_EQ(data->getBuffer()[data->getLen()], 0) << "the payload is followed by a zero byte";
        }
        m_delivered.push_back(std::move(delivered));
    }

    void beforeFrame(float /*elapsed*/) override { ++m_frame; }

    // `from` is an index into `m_delivered`, data included, and not into the filtered list.
    std::vector<int> states(std::size_t from = 0) const {
        std::vector<int> states;
        for (std::size_t i = from; i < m_delivered.size(); ++i) {
            if (m_delivered[i].state)
                states.push_back(m_delivered[i].state);
        }
        return states;
    }

    // Counts from the start of the test, so a test that connects more than once has to compare
    // with an earlier count.
    int count(NET_STATE_TYPE state) const { return static_cast<int>(std::ranges::count(states(), state)); }

    std::vector<Delivered> data() const {
        std::vector<Delivered> data;
        std::ranges::copy_if(m_delivered, std::back_inserter(data), [](const Delivered& item) { return !item.state; });
        return data;
    }

    // Connects slot 0 to `to` and answers the server's number for the new peer.
    int connect(FrameServer& to) {
        // Peers are numbered from 0 in the order of their arrival, so the count before the connect
        // is the number of the new one.
        const int peer = to.peers();
        // Without this earlier count, the "connected" of a previous connection would end the wait
        // below at once.
        const int connects = count(NET_STATE_CONNECTED);
        EXPECT_TRUE(network().startConnect(0, "127.0.0.1", static_cast<unsigned short>(to.port())));
        // Waits for both ends: the listener has been told and the server has accepted. EXPECT is
        // used because ASSERT cannot leave a function that returns a value.
        EXPECT_TRUE(waitUntil([&] { return count(NET_STATE_CONNECTED) > connects && to.peers() == peer + 1; }));
        return peer;
    }
    int connect() { return connect(server); }

    // Waits for other threads with no frame stepped, so that nothing is delivered meanwhile.
    static bool withoutAFrameUntil(const std::function<bool()>& condition) {
        // Gives up after 30 seconds and answers false, so that a condition that never comes true
        // fails the test instead of hanging it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::yield();
        }
        return true;
    }

    FrameServer server;
    std::vector<Delivered> m_delivered;
    int m_frame = 0;

private:
    // Declared after `server`, so whatever sockets the server opens when it is constructed are
    // part of this starting count.
    int m_sockets = openSockets();
};

TEST_F(NetworkClientTest, SendsAndReceivesTheBytesThatTheMappingGives) {
    const int peer = connect();
    ASSERT_TRUE(network().sendData(0, 101, 1, "abc", 3));
    // The client sends a heartbeat of its own on connecting, so 8 + 11 = 19 bytes are due, with
    // the heartbeat in front.
    ASSERT_TRUE(waitUntil([&] { return server.received(peer).size() == kHeartbeat.size() + kAbc.size(); }));
    EXPECT_EQ(server.received(peer), joined({kHeartbeat, kAbc}));
    EXPECT_TRUE(logged("[info] NetworkClient::sendData flag is 0, mainID is 101, subID is 1"));

    server.sendRaw(peer, kAbc);
    server.sendFrame(peer, 102, 7);
    ASSERT_TRUE(waitUntil([&] { return data().size() == 2; }));
    EXPECT_EQ(data()[0].mainId, 101);
    EXPECT_EQ(data()[0].subId, 1);
    EXPECT_EQ(textOf(data()[0].payload), "abc");
    EXPECT_EQ(data()[1].mainId, 102);
    EXPECT_EQ(data()[1].subId, 7);
    EXPECT_THAT(data()[1].payload, IsEmpty());
}

TEST_F(NetworkClientTest, AnswersEveryHeartbeatAtOnceAndKeepsTheConnectionsOwnFramesFromTheListener) {
    const int peer = connect();
    // The client's own first heartbeat has to be in before the count, so that the answers to the
    // next three make it 1 + 3 = 4.
    ASSERT_TRUE(waitUntil([&] { return server.count(peer, control::kMainId, control::kHeartbeat) == 1; }));
    const Bytes heartbeat = FrameServer::frameBytes(control::kMainId, control::kHeartbeat);
    server.sendRaw(peer, joined({heartbeat, heartbeat, heartbeat,
                                 FrameServer::frameBytes(control::kMainId, control::kCheckConnect),
                                 FrameServer::frameBytes(101, 5, bytesOfText("hi"))}));

    ASSERT_TRUE(waitUntil(
        [&] { return server.count(peer, control::kMainId, control::kHeartbeat) == 4 && data().size() == 1; }));
    EXPECT_THAT(states(), ElementsAre(NET_STATE_CONNECTED));
    EXPECT_EQ(data()[0].subId, 5);
    EXPECT_TRUE(logged("[info] NetworkClient::socketMsg get client check connect."));
    // Four heartbeats and nothing else: the check-connect frame gets no answer.
    EXPECT_EQ(server.frames(peer).size(), 4U);
}

TEST_F(NetworkClientTest, DeliversEverythingThatCameBeforeAFrameWithinItInArrivalOrder) {
    const int peer = connect();
    // The "connected" state is in the list already, so later positions are counted from here.
    const std::size_t before = m_delivered.size();
    server.sendRaw(peer, joined({FrameServer::frameBytes(101, 1), FrameServer::frameBytes(101, 2)}));
    server.closePeer(peer);
    // The client closes its end after it has queued the loss.
    ASSERT_TRUE(withoutAFrameUntil([&] { return server.hasClosed(peer); }));
    // Both frames and the loss are queued by now, yet nothing may reach the listener outside a
    // frame.
    ASSERT_EQ(m_delivered.size(), before);

    // One frame has to deliver all three, data before the loss.
    step();
    ASSERT_EQ(m_delivered.size(), before + 3);
    EXPECT_EQ(m_delivered[before].subId, 1);
    EXPECT_EQ(m_delivered[before + 1].subId, 2);
    EXPECT_EQ(m_delivered[before + 2].state, NET_STATE_DISCONNECTED);
    for (std::size_t i = before; i < before + 3; ++i)
        EXPECT_EQ(m_delivered[i].frame, m_frame);
}

TEST_F(NetworkClientTest, PutsTogetherAFrameThatComesInPieces) {
    const int peer = connect();
    ASSERT_TRUE(waitUntil([&] { return server.count(peer, control::kMainId, control::kHeartbeat) == 1; }));
    const Bytes frame = FrameServer::frameBytes(101, 8, bytesOfText("in pieces"));
    const ByteView pieces = frame;
    // The answer to the heartbeat shows that the client has read up to the piece behind it.
    server.sendRaw(peer, joined({kHeartbeat, pieces.first(3)}));
    ASSERT_TRUE(waitUntil([&] { return server.count(peer, control::kMainId, control::kHeartbeat) == 2; }));
    server.sendRaw(peer, pieces.subspan(3, 6));
    server.sendRaw(peer, pieces.subspan(9));

    ASSERT_TRUE(waitUntil([&] { return data().size() == 1; }));
    EXPECT_EQ(textOf(data()[0].payload), "in pieces");
    EXPECT_THAT(states(), ElementsAre(NET_STATE_CONNECTED));
}

TEST_F(NetworkClientTest, AFrameThatFailsItsCheckDropsTheConnectionWhichThenComesBack) {
    const int peer = connect();
    Bytes altered = FrameServer::frameBytes(101, 2, bytesOfText("xyz"));
    // Byte 9 is the second of the payload, as the payload starts at offset 8. The length stays
    // right, so only the check can find the change.
    altered[9] ^= 0x40;
    server.sendRaw(peer, altered);

    ASSERT_TRUE(waitUntil([&] { return count(NET_STATE_DISCONNECTED) == 1; }));
    // A broken frame is reported as a failed connect first and as a disconnect after it.
    EXPECT_THAT(states(), ElementsAre(NET_STATE_CONNECTED, NET_STATE_CONNECT_FAILED, NET_STATE_DISCONNECTED));
    EXPECT_THAT(data(), IsEmpty());

    step();
    // `peer + 2` stands for the old connection and the one that replaced it.
    ASSERT_TRUE(waitUntil([&] { return count(NET_STATE_RECONNECT_SUCCESS) == 1 && server.peers() == peer + 2; }));
    EXPECT_THAT(states(3), ElementsAre(NET_STATE_AUTO_RECONNECT, NET_STATE_CONNECTED, NET_STATE_RECONNECT_SUCCESS));
}

TEST_F(NetworkClientTest, RetriesALostConnectionInTheNextFrameThenEveryFiveSeconds) {
    const int peer = connect();
    // Listening ends before the peer is closed, or the first retry could get through.
    server.stopListening();
    server.closePeer(peer);
    ASSERT_TRUE(waitUntil([&] { return count(NET_STATE_DISCONNECTED) == 1; }));
    // The state tells that an attempt has begun and the thread count that it is over. Both are
    // needed before the clock is moved on.
    const auto attemptsEnded = [&](int attempts) {
        return count(NET_STATE_AUTO_RECONNECT) == attempts && SocketClient::runningThreads() == 0;
    };

    step();
    ASSERT_TRUE(waitUntil([&] { return attemptsEnded(1); }));
    // 4.9 seconds fall short of the next attempt; with 0.2 more the total is 5.1 and it is due.
    advance(4.9F);
    EXPECT_EQ(count(NET_STATE_AUTO_RECONNECT), 1);
    advance(0.2F);
    ASSERT_TRUE(waitUntil([&] { return attemptsEnded(2); }));
    // A retry that fails adds only its "auto reconnect", with no "connect failed" after it.
    EXPECT_THAT(states(), ElementsAre(NET_STATE_CONNECTED, NET_STATE_DISCONNECTED, NET_STATE_AUTO_RECONNECT,
                                      NET_STATE_AUTO_RECONNECT));

    server.resumeListening();
    advance(5.0F);
    ASSERT_TRUE(waitUntil([&] { return count(NET_STATE_RECONNECT_SUCCESS) == 1; }));
    EXPECT_THAT(states(4), ElementsAre(NET_STATE_AUTO_RECONNECT, NET_STATE_CONNECTED, NET_STATE_RECONNECT_SUCCESS));
    EXPECT_TRUE(waitUntil([&] {
        // The new connection opens with a heartbeat of its own, just as the first one did.
        return server.peers() == peer + 2 && server.count(peer + 1, control::kMainId, control::kHeartbeat) == 1;
    }));
}

TEST_F(NetworkClientTest, StoppingEndsTheRetries) {
    const int peer = connect();
    server.stopListening();
    server.closePeer(peer);
    ASSERT_TRUE(waitUntil([&] { return count(NET_STATE_DISCONNECTED) == 1; }));
    step();
    ASSERT_TRUE(waitUntil([&] { return count(NET_STATE_AUTO_RECONNECT) == 1; }));

    network().stopConnect(0);
    // Long enough for several of the five-second retries, had they gone on.
    advance(20);
    EXPECT_EQ(count(NET_STATE_AUTO_RECONNECT), 1);
    // The stop may or may not report a close here, but never more than one.
    EXPECT_LE(count(NET_STATE_CLOSED), 1);
    server.resumeListening();
}

TEST_F(NetworkClientTest, AFailedFirstConnectIsNotRetried) {
    const int port = closedPort();
    ASSERT_TRUE(network().startConnect(0, "127.0.0.1", static_cast<unsigned short>(port)));
    ASSERT_TRUE(waitUntil([&] { return !states().empty() && SocketClient::runningThreads() == 0; }));
    // A retry every five seconds would have come six times in this span.
    advance(30);
    EXPECT_THAT(states(), ElementsAre(NET_STATE_CONNECT_FAILED));
    EXPECT_FALSE(logged("autoReconnect"));

    // The slot is free again after the failure, with no stopConnect() in between.
    connect();
    EXPECT_THAT(states(), ElementsAre(NET_STATE_CONNECT_FAILED, NET_STATE_CONNECTED));
}

TEST_F(NetworkClientTest, SigningOutDuringAReconnectKeepsTheConnectionClosedAndSigningInAgainWorks) {
    FrameServer waiting({.backlog = 0});
    const int peer = connect(waiting);
    // The order matters: accepting stops first, so that the filler stays in the backlog, and the
    // filler is in place before the loss, so that the retry finds the backlog full and hangs.
    waiting.stopAccepting();
    std::optional<BacklogFiller> filler(waiting.port());
    waiting.closePeer(peer);
    ASSERT_TRUE(waitUntil([&] { return count(NET_STATE_DISCONNECTED) == 1; }));
    // The attempt cannot connect while the filler holds the backlog.
    step();
    ASSERT_TRUE(waitUntil([&] { return count(NET_STATE_AUTO_RECONNECT) == 1; }));
    // What is delivered from here on belongs to the time after the stop.
    const std::size_t signedOut = m_delivered.size();
    network().stopConnect(0);

    waiting.startAccepting();
    // The first connection is peer 0, the filler peer 1 and the late reconnect peer 2. The last
    // gets through to the server, but the client has to close it again by itself.
    ASSERT_TRUE(
        waitUntil([&] { return waiting.peers() == 3 && waiting.hasClosed(2) && SocketClient::runningThreads() == 0; }));
    EXPECT_TRUE(logged("connect success after a stop, closed again."));
    advance(20);
    // Each() also passes for an empty list, so together with the limit below this allows either
    // nothing or a single close.
    EXPECT_THAT(states(signedOut), testing::Each(NET_STATE_CLOSED));
    EXPECT_LE(states(signedOut).size(), 1U);

    filler.reset();
    connect(waiting);
    EXPECT_THAT(states(signedOut), testing::Contains(NET_STATE_CONNECTED));
}

// A sign-in stops the connection left before it and starts its own: what the old one said and no frame had yet
// delivered, its "connected" above all, must not pass for the new connection's.
TEST_F(NetworkClientTest, WhatAStoppedConnectionLeftUndeliveredIsNotToldAfterItsClose) {
    // The connect() helper is not used, since it steps frames and would deliver the very
    // "connected" that has to stay queued.
    ASSERT_TRUE(network().startConnect(0, "127.0.0.1", static_cast<unsigned short>(server.port())));
    const Bytes heartbeat = FrameServer::frameBytes(control::kMainId, control::kHeartbeat);
    ASSERT_TRUE(withoutAFrameUntil([&] { return server.peers() == 1; }));
    server.sendRaw(0, joined({FrameServer::frameBytes(101, 5, bytesOfText("hi")), heartbeat}));
    // The answer to the heartbeat shows that the frame before it is queued; no frame has delivered anything.
    ASSERT_TRUE(withoutAFrameUntil([&] { return server.count(0, control::kMainId, control::kHeartbeat) == 2; }));
    ASSERT_THAT(m_delivered, IsEmpty());

    network().stopConnect(0);
    ASSERT_TRUE(network().startConnect(0, "127.0.0.1", static_cast<unsigned short>(server.port())));
    ASSERT_TRUE(withoutAFrameUntil([&] { return server.peers() == 2; }));
    // The old connection was up as well, so a count of 2 would mean that its "connected" had
    // slipped through.
    ASSERT_TRUE(waitUntil([&] { return count(NET_STATE_CONNECTED) == 1; }));
    advance(1);
    EXPECT_THAT(data(), IsEmpty());
    EXPECT_THAT(states(),
                testing::AnyOf(ElementsAre(NET_STATE_CONNECTED), ElementsAre(NET_STATE_CLOSED, NET_STATE_CONNECTED)));
}

TEST_F(NetworkClientTest, ReplacingTheClientOrTheWholeNetworkWhileItsReaderIsBusyIsSafe) {
    // 100 times a heartbeat of 8 bytes and a data frame of 8 + 32 make 4800 bytes, and the
    // heartbeats also keep the client writing answers while it reads.
    Bytes burst;
    for (int i = 0; i < 100; ++i) {
        append(burst, kHeartbeat);
        append(burst, FrameServer::frameBytes(101, 9, Bytes(32, static_cast<std::uint8_t>(i))));
    }
    for (int round = 0; round < 10; ++round) {
        const int peer = connect();
        server.sendRaw(peer, burst);
        // Stops without waiting for any of the burst, so that the reader can be caught at any
        // point of its work.
        network().stopConnect(0);
    }
    const int peer = connect();
    server.sendRaw(peer, burst);
    restartEngine();
    clearLog();

    // The restart leaves a client that does not know this listener, so it has to be set again
    // before connecting.
    listen();
    const int last = connect();
    server.sendFrame(last, 101, 10);
    // The burst uses sub id 9, so a 10 can only come from the new connection.
    ASSERT_TRUE(waitUntil([&] { return !data().empty() && data().back().subId == 10; }));
}

TEST_F(NetworkClientTest, FramesSentFromManyThreadsAtOnceArriveWhole) {
    const int peer = connect();
    constexpr int kThreads = 8;
    constexpr int kFrames = 150;
    const auto payloadOf = [](int thread, int sequence) {
        // Between 2 and 6001 bytes, with room for the sequence number in the first two. Thread 1
        // with sequence 50 gives 2 + (997 + 6550) % 6000 = 1549. Size and content follow from
        // thread and sequence alone, so the receiving side can build the same payload again and
        // compare.
        Bytes payload(static_cast<std::size_t>(2 + (thread * 997 + sequence * 131) % 6000));
        payload[0] = static_cast<std::uint8_t>(sequence);
        payload[1] = static_cast<std::uint8_t>(sequence >> 8);
        for (std::size_t i = 2; i < payload.size(); ++i)
            payload[i] = static_cast<std::uint8_t>(thread * 31 + sequence + i);
        return payload;
    };
    std::atomic<int> sent = 0;
    std::vector<std::thread> senders;
    for (int thread = 0; thread < kThreads; ++thread) {
        // `thread` is captured by value because the loop goes on changing it. The rest is captured
        // by reference, which holds as the threads are joined before the test ends.
        senders.emplace_back([&, thread] {
            for (int sequence = 0; sequence < kFrames; ++sequence) {
                const Bytes payload = payloadOf(thread, sequence);
                // The thread number travels as the sub id, by which the receiving side sorts the
                // frames.
                if (network().sendData(0, 150, thread, payload.data(), static_cast<int>(payload.size())))
                    ++sent;
            }
        });
    }
    for (std::thread& sender : senders)
        sender.join();
    EXPECT_EQ(sent, kThreads * kFrames);

    // 8 * 150 = 1200 data frames and the heartbeat sent on connecting.
    ASSERT_TRUE(waitUntil([&] { return server.frames(peer).size() == 1 + kThreads * kFrames; }));
    std::vector<int> next(kThreads, 0);
    for (const FrameServer::Frame& frame : server.frames(peer)) {
        ASSERT_TRUE(frame.intact);
        if (frame.mainId == control::kMainId)
            continue;
        // Checked before the sub id is used as an index into `next`.
        ASSERT_LT(frame.subId, kThreads);
        // Frames of different threads may come in any mixture, but those of one thread keep the
        // order of their calls, so each must carry the next sequence number of its thread.
        ASSERT_EQ(frame.payload, payloadOf(frame.subId, next[frame.subId])) << "thread " << frame.subId;
        ++next[frame.subId];
    }
    EXPECT_THAT(next, testing::Each(kFrames));
}

TEST_F(NetworkClientTest, RefusesWhatItCannotSendAndASlotThatIsBusy) {
    // 2 and -1 lie outside the slots; connecting and sending answer false, and stopping such a
    // slot is simply let pass.
    EXPECT_FALSE(network().startConnect(2, "127.0.0.1", 1));
    EXPECT_FALSE(network().startConnect(-1, "127.0.0.1", 1));
    network().stopConnect(2);
    EXPECT_FALSE(network().sendData(2, 101, 1, nullptr, 0));
    EXPECT_FALSE(network().sendData(-1, 101, 1, nullptr, 0));
    // Slot 0 exists but has no connection yet, which is refused with a log line of its own.
    EXPECT_FALSE(network().sendData(0, 101, 1, nullptr, 0));
    EXPECT_TRUE(logged("[error]  NetworkClient::sendData is not connect . flag 0 Socket"));

    const int peer = connect();
    EXPECT_FALSE(network().startConnect(0, "127.0.0.1", static_cast<unsigned short>(server.port())));
    EXPECT_TRUE(logged("[error] NetworkClient::startConnect already connect or connecting Socket."));

    const Bytes largest(frame::kMaxPayload, 0xA5);
    // The buffer holds kMaxPayload bytes and no more, so the refusal has to come from the length,
    // before the payload is read.
    EXPECT_FALSE(network().sendData(0, 101, 2, largest.data(), frame::kMaxPayload + 1));
    EXPECT_TRUE(logged("[error]  NetworkClient::sendData send data error. flag 0 Socket, mainCmdId 101, subCmdId2"));
    EXPECT_TRUE(network().sendData(0, 101, 3, largest.data(), frame::kMaxPayload));
    // The heartbeat and the largest payload: the refused frame put nothing on the wire.
    ASSERT_TRUE(waitUntil([&] { return server.frames(peer).size() == 2; }));
    EXPECT_EQ(server.frames(peer)[1].payload, largest);
    // The refused second connect neither reached the server nor disturbed the connection in place,
    // as the states below show too.
    EXPECT_EQ(server.peers(), peer + 1);
    EXPECT_THAT(states(), ElementsAre(NET_STATE_CONNECTED));
}

TEST_F(NetworkClientTest, TheHallProbeDropsAConnectionThatDoesNotAnswer) {
    const int peer = connect();
    const auto probes = [&] { return server.count(peer, control::kMainId, control::kCheckConnect); };
    network().checkHallConnect(10.5F);
    ASSERT_TRUE(waitUntil([&] { return probes() == 1; }));
    server.sendFrame(peer, control::kMainId, control::kCheckConnect);
    // The answer to a probe is kept from the listener, so the log is the only sign that the client
    // has read it.
    ASSERT_TRUE(waitUntil([&] { return logged("get client check connect."); }));
    network().checkHallConnect(10.5F);
    // A second probe goes out because the first was answered.
    ASSERT_TRUE(waitUntil([&] { return probes() == 2; }));

    // The second probe is still unanswered, so this call drops the connection instead of sending a
    // third.
    network().checkHallConnect(10.5F);
    EXPECT_TRUE(logged("[error] NetworkClient::checkHallConnect check is disconnect."));
    // The loss is handled like any other, with the first retry in the next frame.
    step();
    EXPECT_TRUE(waitUntil([&] {
        return count(NET_STATE_RECONNECT_SUCCESS) == 1 && server.hasClosed(peer) && server.peers() == peer + 2;
    }));
}

}  // namespace
}  // namespace zavolo
