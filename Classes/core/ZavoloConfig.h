#pragma once

#include <string>

#include "core/Singleton.h"

namespace zavolo {

// What the sign-in needs before it can start: the default game server of the packaged "configs/Zavolo.xml", the
// values of the web configuration (kept in memory for the run), and the saved login account. The account's id,
// dialling code and phone number are kept in "Zavolo.xml" in the writable folder; its password only in the user's
// keyring, never in a file. GL thread only.
class ZavoloConfig : public Singleton<ZavoloConfig> {
public:
    struct LoginAccount {
        int id = 0;
        int telcode = 0;   // The dialling code without "+".
        std::string name;  // The phone number without the dialling code.
        std::string password;
    };

    struct LoginServer {
        std::string ip;
        int port = 0;
    };

    // Runs init().
    ZavoloConfig();

    // Reads the default server and the saved account.
    void init();

    // Fresh reads of the packaged file.
    LoginServer getDefaultConfigServer() const;
    LoginAccount getDefaultConfigAccount() const;

    LoginServer getDefaultLoginServer() const { return m_defaultServer; }
    LoginAccount getLoginAccount() const { return m_account; }
    // Keeps `account` as the saved one, for this run and the next.
    void saveLoginAccount(const LoginAccount& account);

    std::string getServerIP() const { return m_serverIP; }
    void setServerIP(std::string ip) { m_serverIP = std::move(ip); }
    int getPort() const { return m_port; }
    void setPort(int port) { m_port = port; }
    std::string getVersion() const { return m_version; }
    void setVersion(std::string version) { m_version = std::move(version); }
    bool getIsForceFlag() const { return m_isForceFlag; }
    void setIsForceFlag(bool force) { m_isForceFlag = force; }
    std::string getUpdateUrl() const { return m_updateUrl; }
    void setUpdateUrl(std::string url) { m_updateUrl = std::move(url); }

    // The account as a JSON object of "id", "name" and "password"; the dialling code is not part of it.
    static std::string getLoginAccountString(const LoginAccount& account);
    static LoginAccount getLoginAccountByString(const std::string& text);

    // The store's file in the writable folder, and the keyring entry of the password.
    static std::string storePath();
    static constexpr const char* kPasswordKey = "password";

private:
    LoginAccount m_account;
    LoginServer m_defaultServer;
    std::string m_serverIP;
    int m_port = 0;
    std::string m_version;
    bool m_isForceFlag = false;
    std::string m_updateUrl;
};

}  // namespace zavolo
