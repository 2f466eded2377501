#include "tests/standin/RawPeer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

#include "core/util/MD5.h"
#include "net/socket/Frame.h"
#include "protocol/wire/CommandIds.h"
#include "protocol/wire/HallCommands.h"
#include "protocol/wire/HallMessages.h"
#include "protocol/wire/TableCommands.h"
#include "tests/standin/StandInProcess.h"

namespace cmd = zavolo::cmd;

RawPeer::RawPeer(std::uint16_t port) : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{
        .sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    if (m_fd < 0 || ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot reach the stand-in's game server");
}

RawPeer::~RawPeer() {
    if (m_fd >= 0)
        ::close(m_fd);
}

void RawPeer::send(std::uint16_t mainId, std::uint16_t subId, engine::ByteView body) {
    std::vector<std::uint8_t> frame(zavolo::frame::kMinSize + body.size());
    const zavolo::WireU16 ids[2] = {mainId, subId};
    std::memcpy(frame.data() + zavolo::frame::kPrefixSize, ids, sizeof ids);
    if (!body.empty())
        std::memcpy(frame.data() + zavolo::frame::kMinSize, body.data(), body.size());
    zavolo::Common_MappedBuffer(frame.data(), static_cast<int>(frame.size()));
    sendRaw(frame);
}

void RawPeer::sendRaw(engine::ByteView bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t now = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (now <= 0)
            return;
        sent += static_cast<std::size_t>(now);
    }
}

std::optional<RawPeer::Frame> RawPeer::read(std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        if (m_pending.size() >= static_cast<std::size_t>(zavolo::frame::kPrefixSize)) {
            const auto length = static_cast<std::size_t>(zavolo::frame::lengthOf(m_pending.data()));
            if (length < static_cast<std::size_t>(zavolo::frame::kMinSize))
                throw std::runtime_error("the stand-in sent a frame shorter than its head");
            if (m_pending.size() >= length) {
                std::vector<std::uint8_t> bytes(m_pending.begin(), m_pending.begin() + static_cast<long>(length));
                m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<long>(length));
                if (!zavolo::Common_unMappedBuffer(bytes.data(), static_cast<int>(bytes.size())))
                    throw std::runtime_error("the stand-in sent a frame that fails its check");
                zavolo::FrameHead head;
                std::memcpy(&head, bytes.data(), sizeof head);
                return Frame{head.mainId, head.subId, {bytes.begin() + sizeof head, bytes.end()}};
            }
        }
        if (m_closed)
            return std::nullopt;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{.fd = m_fd, .events = POLLIN, .revents = 0};
        // What has come already is read even when the time is up, so that a short limit means "whatever is there".
        if (left.count() < 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            return std::nullopt;
        std::uint8_t buffer[4096];
        const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (got <= 0)
            m_closed = true;
        else
            m_pending.insert(m_pending.end(), buffer, buffer + got);
    }
}

std::optional<RawPeer::Frame> RawPeer::next(std::uint16_t mainId, std::uint16_t subId,
                                            std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (auto frame = read(deadline)) {
        if (frame->mainId == mainId && frame->subId == subId)
            return frame;
    }
    return std::nullopt;
}

std::optional<RawPeer::Frame> RawPeer::nextOf(const std::vector<std::pair<std::uint16_t, std::uint16_t>>& ids,
                                              std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (auto frame = read(deadline)) {
        for (const auto& [mainId, subId] : ids) {
            if (frame->mainId == mainId && frame->subId == subId)
                return frame;
        }
    }
    return std::nullopt;
}

bool RawPeer::closedByServer(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (read(deadline)) {
    }
    return m_closed;
}

std::vector<RawPeer::Frame> RawPeer::drain() {
    send(cmd::kMainLogin, cmd::login::kRedSign);
    std::vector<Frame> before;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (auto frame = read(deadline)) {
        if (frame->mainId == cmd::kMainLogin && frame->subId == cmd::login::kRedSignBack)
            return before;
        before.push_back(std::move(*frame));
    }
    throw std::runtime_error("the stand-in did not answer the round trip");
}

std::int32_t RawPeer::signIn(const StandInProcess& standIn, const std::string& phone) {
    const std::string query = "m=&password=zavolo&username=" + phone;
    httplib::Client web("127.0.0.1", standIn.webPort());
    const auto reply = web.Get(
        ("/api/member/login?" + query + "&hash=" + zavolo::MD5::MakeMD5(StandInProcess::kSalt + query)).c_str());
    const auto at = reply ? reply->body.find("\"member_id\":") : std::string::npos;
    if (at == std::string::npos)
        throw std::runtime_error("the web sign-in of " + phone + " failed");
    const std::int32_t id = std::stoi(reply->body.substr(at + 12));
    send(cmd::kMainLogin, cmd::login::kLogin, zavolo::wire::LoginReq{.memberID = id});
    const auto answer = next(cmd::kMainLogin, cmd::login::kLoginSuccess);
    const auto success = answer ? engine::readRecord<zavolo::wire::LoginSuccess>(answer->body) : std::nullopt;
    if (!success)
        throw std::runtime_error("the game server did not take " + phone);
    m_scoreAtSignIn = success->score.value();
    m_diamondAtSignIn = success->diamond.value();
    return id;
}

std::optional<zavolo::wire::TableRecord> RawPeer::makeTable(const std::string& name, int clubID,
                                                            const std::string& clubName) {
    send(cmd::kMainGameUser, cmd::game_user::kCreateTable,
         zavolo::wire::CreateTableReq{.createType = static_cast<std::uint16_t>(clubID == -1 ? 0 : 2),
                                      .gameFromID = clubID,
                                      .gameFromName = clubName,
                                      .gameType = 7,
                                      .gameName = name,
                                      .enterScore = 400,
                                      .gameTime = 60,
                                      .smallBlind = 10,
                                      .bigBlind = 20,
                                      .minEnterRate = 1,
                                      .maxEnterRate = 5});
    const auto created = next(cmd::kMainGameUser, cmd::game_user::kCreateTableSuccess);
    if (!created)
        return std::nullopt;
    return engine::readRecord<zavolo::wire::TableRecord>(created->body);
}
