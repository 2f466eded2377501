/*
 * Measures how fast a stream of small frames gets from a loopback server to the client's message
 * listener, and sets beside it a bare recv() loop reading the same bytes. Both benchmarks take
 * their data from one shared byte stream, which a second thread sends while the benchmark's own
 * thread receives. Each frame carries its sequence number, so the client run also fails when a
 * frame is lost, repeated or reordered. The bare loop checks only the byte total.
 */
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>
#include <vector>

#include "net/socket/Frame.h"
#include "net/socket/NetworkClient.h"
#include "net/socket/NetworkMsg.h"
#include "tests/support/FrameServer.h"
#include "tests/support/Sandbox.h"

namespace zavolo {
namespace {

constexpr int kFrames = 100'000;
constexpr int kFrameSize = 64;

// What the server sends: kFrames mapped frames of kFrameSize bytes, each payload beginning with its sequence number.
const Bytes& stream() {
    // Built on the first call and kept, so both benchmarks call stream() ahead of their timed
    // loops to keep this work out of the measurement.
    static const Bytes bytes = [] {
        Bytes bytes;
        bytes.reserve(static_cast<std::size_t>(kFrames) * kFrameSize);
        Bytes payload(kFrameSize - sizeof(FrameHead), 0x5A);
        for (std::uint32_t sequence = 0; sequence < kFrames; ++sequence) {
            std::memcpy(payload.data(), &sequence, sizeof sequence);
            append(bytes, FrameServer::frameBytes(200, 151, payload));
        }
        return bytes;
    }();
    return bytes;
}

// Counts the frames that arrive whole and in order.
class OrderedCount {
public:
    // A payload too short to hold a sequence number counts as broken, just like a wrong number or
    // length. State messages only ever switch `connected` on and never touch the count.
    void onMsg(MsgBase* msg) {
        if (msg->getType() == MsgBase::kStateMsg) {
            connected = connected || static_cast<NetworkStateMsg*>(msg)->getState() == NET_STATE_CONNECTED;
            return;
        }
        const auto* data = static_cast<NetworkMsg*>(msg);
        const auto sequence = readRecord<std::uint32_t>(data->payload());
        if (!sequence || *sequence != next || data->getLen() != kFrameSize - sizeof(FrameHead))
            broken = true;
        ++next;
    }

    bool connected = false;
    std::uint32_t next = 0;
    bool broken = false;
};

// From the server's first byte to the last frame handed to the listener on the GL thread.
void BM_FramesReachingTheListener(benchmark::State& state) {
    Sandbox sandbox;
    FrameServer server;
    OrderedCount listener;
    NetworkClient& network = *NetworkClient::getInstance();
    network.setMessageListener([&listener](MsgBase* msg) { listener.onMsg(msg); });
    network.startConnect(0, "127.0.0.1", static_cast<unsigned short>(server.port()));
    // The server must hold the connection too, because sendRaw(0, ...) addresses its first peer.
    if (!sandbox.waitUntil([&] { return listener.connected && server.peers() == 1; })) {
        state.SkipWithError("the client did not connect");
        return;
    }
    const Bytes& bytes = stream();
    for (auto _ : state) {
        // Every round sends the stream again from sequence 0, so the count goes back before the
        // sender starts.
        listener.next = 0;
        std::thread sender([&] { server.sendRaw(0, bytes); });
        const bool arrived = sandbox.waitUntil([&] { return listener.next >= kFrames || listener.broken; });
        // Joined before any exit from the loop, since destroying a joinable std::thread ends the
        // program.
        sender.join();
        if (!arrived || listener.broken || listener.next != kFrames) {
            state.SkipWithError("frames were lost or came out of order");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
    network.stopConnect(0);
    // The callback refers to the local `listener`, so it is removed before that object goes out of
    // scope.
    network.setMessageListener(nullptr);
    (void)sandbox.waitUntil([] { return SocketClient::runningThreads() == 0; });
}
// Real time is used because part of the work runs on other threads, which this thread's CPU time
// would miss.
BENCHMARK(BM_FramesReachingTheListener)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same bytes read by a bare loop of recv() into one buffer: what the socket alone allows.
void BM_BareRecvLoop(benchmark::State& state) {
    FrameServer server;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{.sin_family = AF_INET,
                        .sin_port = htons(static_cast<std::uint16_t>(server.port())),
                        .sin_addr = {htonl(INADDR_LOOPBACK)},
                        .sin_zero = {}};
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        state.SkipWithError("could not connect");
        ::close(fd);
        return;
    }
    // connect() can return before the server has accepted the connection, and sendRaw needs the
    // peer.
    while (server.peers() < 1)
        std::this_thread::yield();
    const Bytes& bytes = stream();
    std::vector<char> buffer(65536);
    for (auto _ : state) {
        // This thread does the reading, so a send from here could block once the socket buffers
        // were full.
        std::thread sender([&] { server.sendRaw(0, bytes); });
        std::size_t received = 0;
        while (received < bytes.size()) {
            const ssize_t count = ::recv(fd, buffer.data(), buffer.size(), 0);
            // Zero means the peer closed and a negative count an error; either leaves `received`
            // short, which is reported after the join.
            if (count <= 0)
                break;
            received += static_cast<std::size_t>(count);
        }
        sender.join();
        if (received != bytes.size()) {
            state.SkipWithError("the connection ended early");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
    ::close(fd);
}
BENCHMARK(BM_BareRecvLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zavolo
