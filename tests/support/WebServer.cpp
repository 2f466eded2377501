#include "tests/support/WebServer.h"

#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zavolo {
namespace {

constexpr long kCertificateLifetime = 24L * 60 * 60;

std::unique_ptr<httplib::Server> makeSelfSignedServer() {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* certificate = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate), kCertificateLifetime);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(certificate, name);
    X509_sign(certificate, key, EVP_sha256());
    auto server = std::make_unique<httplib::SSLServer>(certificate, key);
    X509_free(certificate);
    EVP_PKEY_free(key);
    return server;
}

}  // namespace

WebServer::WebServer(const std::function<void(httplib::Server&)>& routes, Security security)
    : m_server(security == Security::SelfSigned ? makeSelfSignedServer() : std::make_unique<httplib::Server>()),
      m_secure(security == Security::SelfSigned) {
    m_server->set_keep_alive_max_count(1);
    routes(*m_server);
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        throw std::runtime_error("the test web server found no port");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // A stop() that comes before the server runs would be lost, and the server would then never end.
    while (!m_server->is_running())
        std::this_thread::yield();
}

WebServer::~WebServer() {
    m_server->stop();
    m_thread.join();
}

std::string WebServer::url(std::string_view pathAndQuery) const {
    return (m_secure ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(m_port) + std::string(pathAndQuery);
}

namespace {

// A port bound for the whole run and never listened on: a connection to it is refused at once, and no other test
// running beside this one can be given it. Made before any test starts, so that it counts among the descriptors a
// test finds open when it begins.
class RefusingPort {
public:
    RefusingPort() : m_socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t length = sizeof address;
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~RefusingPort() { ::close(m_socket); }

    int port() const { return m_port; }

private:
    int m_socket;
    int m_port = 0;
};

const RefusingPort refusingPort;

}  // namespace

int closedPort() {
    return refusingPort.port();
}

}  // namespace zavolo
