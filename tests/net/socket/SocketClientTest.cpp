/*
 * Drives SocketClient against a scripted FrameServer and checks which states, frames and log lines
 * come out. The client's callbacks run on its own threads and append to one Journal under its
 * mutex, while the test thread polls copies of it through states() and frames(). Clients of a test
 * share that journal, so a test that connects in rounds calls forget() before each. At the end the
 * fixture detaches every client and waits until threads and sockets are back to where they began.
 * The last test needs no fixture and calls SocketBase::sendBuf on raw sockets.
 */
#include <memory>
#include <mutex>
#include <vector>

#include "net/socket/Frame.h"
#include "net/socket/SocketClient.h"
#include "tests/net/socket/Loopback.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FrameServer.h"
#include "tests/support/WebServer.h"

namespace zavolo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// What a client's callbacks heard, on its threads.
struct Journal {
    mutable std::mutex mutex;
    std::vector<int> states;
    std::vector<Bytes> frames;  // whole frames, unmapped
};

class SocketClientTest : public EngineTest {
protected:
    ~SocketClientTest() override {
        // Detaching comes before the references are dropped, since a client may still have a
        // thread running; the wait below then covers its end.
        for (const RefPtr<SocketClient>& client : m_clients)
            client->detach();
        m_clients.clear();
        EXPECT_TRUE(waitUntil([&] { return SocketClient::runningThreads() == 0 && openSockets() == m_sockets; }))
            << "threads " << SocketClient::runningThreads() << ", sockets " << openSockets() << " of " << m_sockets;
    }

    // The callbacks hold a share of the journal instead of the fixture's this, so a late call on a
    // client thread still has a journal to write to. The fixture keeps a reference in m_clients,
    // which is why a test may ignore the returned one and the client stays alive.
    RefPtr<SocketClient> makeClient(int port) {
        auto client = makeRef<SocketClient>(0);
        client->setClient(
            "127.0.0.1", static_cast<unsigned short>(port),
            [journal = m_journal](int flag, int state) {
                EXPECT_EQ(flag, 0);
                const std::lock_guard lock(journal->mutex);
                journal->states.push_back(state);
            },
            [journal = m_journal](int flag, const char* frame, int length) {
                EXPECT_EQ(flag, 0);
                const std::lock_guard lock(journal->mutex);
                journal->frames.emplace_back(frame, frame + length);
            });
        m_clients.push_back(client);
        return client;
    }

    // Connects a new client to the fixture's server and waits until the server has it as peer `peer`.
    RefPtr<SocketClient> connected(int& peer) {
        // The count before the attempt becomes the new peer's index, so only one client may
        // connect at a time. The journal must be empty on entry, as the states are compared with a
        // single kConnected. Both ends are awaited because a connect can succeed before the server
        // has accepted it.
        peer = server.peers();
        RefPtr<SocketClient> client = makeClient(server.port());
        EXPECT_TRUE(client->start());
        EXPECT_TRUE(waitUntil([&] { return !states().empty() && server.peers() == peer + 1; }));
        EXPECT_THAT(states(), ElementsAre(SocketClient::kConnected));
        return client;
    }

    std::vector<int> states() const {
        const std::lock_guard lock(m_journal->mutex);
        return m_journal->states;
    }

    std::vector<Bytes> frames() const {
        const std::lock_guard lock(m_journal->mutex);
        return m_journal->frames;
    }

    void forget() {
        const std::lock_guard lock(m_journal->mutex);
        m_journal->states.clear();
        m_journal->frames.clear();
        clearLog();
    }

    // Unmapping works in place, so it is done on a copy and the wire bytes stay usable for the
    // caller.
    static Bytes plainFrame(const Bytes& wire) {
        Bytes frame = wire;
        Common_unMappedBuffer(frame.data(), static_cast<int>(frame.size()));
        return frame;
    }

    FrameServer server;

private:
    std::shared_ptr<Journal> m_journal = std::make_shared<Journal>();
    std::vector<RefPtr<SocketClient>> m_clients;
    // Declared after server, so sockets opened by the server's constructor are in the count. The
    // destructor body compares while server is still alive; moved ahead of it, the two counts
    // would not match.
    int m_sockets = openSockets();
};

TEST_F(SocketClientTest, APeerThatClosesAtAnyByteOfAFrameEndsTheConnectionWithoutAHalfFrame) {
    const Bytes wire = FrameServer::frameBytes(101, 1, bytesOfText("abc"));
    ASSERT_EQ(wire.size(), 11U);
    // The client reads 4 bytes as the head, then the rest as content. A cut at 2 stops the head at
    // 2 bytes; a cut at 6 leaves 6 - 4 = 2 bytes of content. At 11 the frame is whole, and it is
    // the next head that gets 0 bytes.
    const struct {
        std::size_t cut;
        const char* line;
    } cuts[] = {
        {0, "get head error, receivebuf = 0."},     {1, "get head error, receivebuf = 1."},
        {2, "get head error, receivebuf = 2."},     {3, "get head error, receivebuf = 3."},
        {4, "get content error, receivebuf = 0."},  {5, "get content error, receivebuf = 1."},
        {6, "get content error, receivebuf = 2."},  {7, "get content error, receivebuf = 3."},
        {8, "get content error, receivebuf = 4."},  {9, "get content error, receivebuf = 5."},
        {10, "get content error, receivebuf = 6."}, {11, "get head error, receivebuf = 0."},
    };
    for (const auto& [cut, line] : cuts) {
        SCOPED_TRACE(cut);
        forget();
        int peer = 0;
        RefPtr<SocketClient> client = connected(peer);
        server.sendRaw(peer, ByteView(wire).first(cut));
        server.closePeer(peer);

        ASSERT_TRUE(waitUntil([&] { return server.hasClosed(peer); }));
        // Read without another wait, so this rests on the client reporting kLost before it closes
        // its end. A peer's close gives no kFailed, even in mid-frame.
        EXPECT_THAT(states(), ElementsAre(SocketClient::kConnected, SocketClient::kLost));
        if (cut == wire.size())
            EXPECT_THAT(frames(), ElementsAre(plainFrame(wire)));
        else
            EXPECT_THAT(frames(), IsEmpty());
        EXPECT_TRUE(logged(std::string("[info] SocketClient::recvMessage ") + line));
        EXPECT_EQ(client->getState(), SocketClient::kStopped);
    }
}

// Nothing marks where a frame begins: what follows a length that no frame has would be read from the middle of
// something, or waited for without end.
TEST_F(SocketClientTest, AHeadWithALengthThatNoFrameHasEndsTheConnectionAsABadCheckByteDoes) {
    const Bytes wire = FrameServer::frameBytes(101, 1, bytesOfText("abc"));
    // The length is in bytes 2 and 3, low byte first: 0x20, 0x4E is 0x4E20 = 20000, and 0x01, 0x40
    // is 0x4001 = 16385. At the other end, 6 and 0 are shorter than the 8-byte head that a frame
    // must at least have.
    const struct {
        Bytes head;
        const char* line;
    } heads[] = {
        {{0x01, 0x00, 0x20, 0x4E}, "curLen = 20000 error."},
        {{0x01, 0x00, 0x01, 0x40}, "curLen = 16385 error."},
        {{0x01, 0x00, 0x06, 0x00}, "curLen = 6 error."},
        {{0x00, 0x00, 0x00, 0x00}, "curLen = 0 error."},
    };
    for (const auto& [head, line] : heads) {
        SCOPED_TRACE(line);
        forget();
        int peer = 0;
        RefPtr<SocketClient> client = connected(peer);
        Bytes stream = head;
        append(stream, wire);
        server.sendRaw(peer, stream);

        ASSERT_TRUE(waitUntil([&] { return server.hasClosed(peer); }));
        EXPECT_THAT(states(), ElementsAre(SocketClient::kConnected, SocketClient::kFailed, SocketClient::kLost));
        EXPECT_THAT(frames(), IsEmpty()) << "nothing after the bad head is read as a frame";
        EXPECT_TRUE(logged(std::string("[error] SocketClient::recvMessage ") + line));
        EXPECT_EQ(client->getState(), SocketClient::kStopped);
    }
}

TEST_F(SocketClientTest, AFrameAlteredInTransitIsNotDeliveredAndEndsTheConnection) {
    int peer = 0;
    connected(peer);
    // A frame that says it is not mapped is delivered as it stands, whatever its check byte.
    const Bytes unmapped = {0x00, 0x5A, 0x0B, 0x00, 0x65, 0x00, 0x01, 0x00, 'a', 'b', 'c'};
    Bytes altered = FrameServer::frameBytes(101, 2, bytesOfText("xyz"));
    // Index 9 is the second payload byte, after 8 bytes of head. The length stays valid, so only
    // the check made while unmapping can notice the change. The intact frame appended next must
    // not arrive either.
    altered[9] ^= 0x01;
    Bytes stream = unmapped;
    append(stream, altered);
    append(stream, FrameServer::frameBytes(101, 3));
    server.sendRaw(peer, stream);

    ASSERT_TRUE(waitUntil([&] { return server.hasClosed(peer); }));
    EXPECT_THAT(frames(), ElementsAre(unmapped));
    EXPECT_THAT(states(), ElementsAre(SocketClient::kConnected, SocketClient::kFailed, SocketClient::kLost));
    EXPECT_TRUE(logged("[error] SocketClient::recvMessage unMappedBuffer error."));
}

TEST_F(SocketClientTest, TheLargestFramePassesBothWaysAndALargerOneIsRefused) {
    int peer = 0;
    RefPtr<SocketClient> client = connected(peer);
    Bytes payload(frame::kMaxPayload);
    // The multiplier is odd, so the pattern takes all 256 byte values before it repeats (i = 36
    // gives 252, i = 37 gives 259 - 256 = 3), and a shifted or lost piece shows in the comparison.
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<std::uint8_t>(i * 7);

    std::vector<char> outgoing(frame::kMaxSize + 1);
    const FrameHead head{.mainId = 9, .subId = 4};
    std::memcpy(outgoing.data(), &head, sizeof head);
    std::memcpy(outgoing.data() + sizeof head, payload.data(), payload.size());
    // The refused send comes first on purpose: the next one uses the same connection, and the
    // server must end up with exactly one frame.
    EXPECT_FALSE(client->sendMessage(outgoing.data(), frame::kMaxSize + 1));
    EXPECT_TRUE(logged("[error] SocketClient::sendMessage send error!"));
    ASSERT_TRUE(client->sendMessage(outgoing.data(), frame::kMaxSize));
    ASSERT_TRUE(waitUntil([&] { return server.frames(peer).size() == 1; }));
    const FrameServer::Frame received = server.frames(peer)[0];
    EXPECT_TRUE(received.intact);
    EXPECT_EQ(received.mainId, 9);
    EXPECT_EQ(received.payload, payload);

    const Bytes wire = FrameServer::frameBytes(9, 5, payload);
    server.sendRaw(peer, wire);
    ASSERT_TRUE(waitUntil([&] { return !frames().empty(); }));
    EXPECT_THAT(frames(), ElementsAre(plainFrame(wire)));
}

TEST_F(SocketClientTest, StopWakesABlockedReaderWhichReportsClosedOnce) {
    int peer = 0;
    RefPtr<SocketClient> client = connected(peer);
    client->stop();

    // With no client thread left, no further report can follow, so the exact list below also rules
    // out a second kClosed.
    ASSERT_TRUE(waitUntil([&] { return server.hasClosed(peer) && SocketClient::runningThreads() == 0; }));
    EXPECT_THAT(states(), ElementsAre(SocketClient::kConnected, SocketClient::kClosed));
    char frame[8] = {};
    EXPECT_FALSE(client->sendMessage(frame, sizeof frame));
    EXPECT_TRUE(logged("[error] SocketClient::sendMessage Socket is not run."));
}

TEST_F(SocketClientTest, OfTwoAttemptsThatBothConnectOnlyTheFirstReads) {
    // The second attempt must start before the first has connected, which takes far longer than a call; should a
    // slow machine let the first win the race, a fresh client tries again.
    RefPtr<SocketClient> client;
    for (int round = 0; round < 10 && !client; ++round) {
        forget();
        ASSERT_TRUE(waitUntil([&] { return SocketClient::runningThreads() == 0; }));
        client = makeClient(server.port());
        // A false from the second call means that the first attempt already won; that client is
        // let go and the next round starts afresh.
        if (!client->tryStart() || !client->tryStart()) {
            client->detach();
            client = nullptr;
        }
    }
    ASSERT_TRUE(client);
    ASSERT_TRUE(waitUntil([&] { return logged("connect success but now has a running socket."); }));
    // Only the last two peers belong to this round, as earlier rounds may have left others. The
    // inequality holds when exactly one of them is closed, and either may be the survivor, so the
    // reader is picked by asking which.
    ASSERT_TRUE(waitUntil([&] {
        const int peers = server.peers();
        return peers >= 2 && server.hasClosed(peers - 1) != server.hasClosed(peers - 2);
    }));
    EXPECT_THAT(states(), ElementsAre(SocketClient::kConnected));
    const int reader = server.hasClosed(server.peers() - 1) ? server.peers() - 2 : server.peers() - 1;
    server.sendFrame(reader, 5, 6);
    EXPECT_TRUE(waitUntil([&] { return frames().size() == 1; }));
    client->stop();
    EXPECT_TRUE(waitUntil([&] { return server.hasClosed(reader); }));
}

TEST_F(SocketClientTest, AnAttemptThatConnectsAfterTheOwnerLetGoClosesWithoutAWord) {
    FrameServer waiting({.backlog = 0, .accepting = false});
    // Takes up the queue of a server that is not accepting, so the client's connect stays pending
    // until startAccepting(). The filler has to exist before the client starts, or the connect
    // could finish before detach().
    const BacklogFiller filler(waiting.port());
    {
        RefPtr<SocketClient> client = makeClient(waiting.port());
        ASSERT_TRUE(client->start());
        client->detach();
        EXPECT_EQ(client->getFlag(), -1);
    }
    waiting.startAccepting();

    // The filler's connection is accepted first as peer 0, which makes the client peer 1.
    ASSERT_TRUE(waitUntil([&] { return waiting.peers() == 2 && waiting.hasClosed(1); }));
    EXPECT_TRUE(waitUntil([&] { return SocketClient::runningThreads() == 0; }));
    EXPECT_THAT(states(), IsEmpty());
    EXPECT_TRUE(logged("connect success after a stop, closed again."));
}

TEST_F(SocketClientTest, AFailedFirstConnectReportsFailedAndAFailedRetryNothing) {
    const int port = closedPort();
    RefPtr<SocketClient> client = makeClient(port);
    ASSERT_TRUE(client->start());
    ASSERT_TRUE(waitUntil([&] { return !states().empty() && SocketClient::runningThreads() == 0; }));
    EXPECT_THAT(states(), ElementsAre(SocketClient::kFailed));
    EXPECT_TRUE(logged("[error] SocketClient::connectSocketAdaptiveIPv6_ connect error, address(127.0.0.1) point(" +
                       std::to_string(port) + ")"));

    ASSERT_TRUE(client->tryStart());
    ASSERT_TRUE(waitUntil([&] { return SocketClient::runningThreads() == 0; }));
    // The journal is not cleared between the attempts, so a report from the retry would appear as
    // a second entry.
    EXPECT_THAT(states(), ElementsAre(SocketClient::kFailed));
}

TEST(SocketBase, ASendToAPeerThatHasGoneFailsWithoutASignal) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system choose; getsockname then writes the chosen port back into address for
    // the connect.
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    ::listen(listener, 1);
    const int client = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(::accept(listener, nullptr, nullptr));

    const std::vector<char> data(4096, 'x');
    int result = 0;
    // The first sends can succeed, because the kernel takes the data before the peer's reset comes
    // back. Repeating until -1 covers that delay, and the limit of 1000 keeps the loop finite. A
    // SIGPIPE on a later send would by default end the whole test process.
    for (int attempt = 0; attempt < 1000 && result != -1; ++attempt)
        result = SocketBase::sendBuf(client, data.data(), static_cast<int>(data.size()));
    EXPECT_EQ(result, -1);
    EXPECT_EQ(SocketBase::sendBuf(-1, data.data(), 1), -1);
    EXPECT_EQ(SocketBase::sendBuf(client, nullptr, 1), -1);
    ::close(client);
    ::close(listener);
}

}  // namespace
}  // namespace zavolo
