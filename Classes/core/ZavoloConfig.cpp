/*
 * Combines three sources for the sign-in: the packaged file for defaults, and the store in the
 * writable folder plus the keyring for the saved account. init() blanks the web configuration's
 * values and loads the rest; saveLoginAccount() writes store and keyring in the form that the next
 * init() reads back. The two JSON functions touch none of this state.
 */
#include "core/ZavoloConfig.h"

#include "core/TelephoneCode.h"
#include "core/util/Format.h"
#include "core/util/JsonHelper.h"
#include "core/util/Util.h"
#include "core/util/XmlAnalyser.h"
#include "engine/io/Credentials.h"
#include "engine/io/Files.h"

namespace zavolo {
namespace {

constexpr const char* kPackagedFile = "configs/Zavolo.xml";

// Entries of a key/value file, read as text or as a decimal number.
class Entries {
public:
    explicit Entries(XmlAnalyser::StringMap entries) : m_entries(std::move(entries)) {}

    bool has(const std::string& key) const { return m_entries.contains(key); }
    std::string text(const std::string& key) const { return has(key) ? m_entries.at(key) : ""; }
    int number(const std::string& key) const { return Util::leadingNumber(text(key)); }

private:
    XmlAnalyser::StringMap m_entries;
};

Entries packaged() {
    return Entries(makeRef<XmlAnalyser>(kPackagedFile)->getStringMapData());
}

}  // namespace

ZavoloConfig::ZavoloConfig() {
    init();
}

std::string ZavoloConfig::storePath() {
    return files().writablePath() + "Zavolo.xml";
}

void ZavoloConfig::init() {
    // Calling init() again drops the web configuration's values, so they have to be set after it,
    // not before.
    m_serverIP.clear();
    m_port = 0;
    m_version.clear();
    m_isForceFlag = false;
    m_updateUrl.clear();
    m_defaultServer = getDefaultConfigServer();

    const Entries stored(makeRef<XmlAnalyser>(storePath())->getStringMapData());
    // saveLoginAccount() writes "id" each time, so a store without it means that no account was
    // saved; the packaged one is used then and the keyring is not asked.
    if (!stored.has("id")) {
        m_account = getDefaultConfigAccount();
        return;
    }
    m_account = {.id = stored.number("id"), .telcode = stored.number("telcode"), .name = stored.text("name")};
    m_account.password = credentials::load(kPasswordKey);
    // Stores written before the password moved to the keyring, or by the developer screen, may still hold one.
    if (m_account.password.empty())
        m_account.password = stored.text("password");
}

ZavoloConfig::LoginServer ZavoloConfig::getDefaultConfigServer() const {
    const Entries file = packaged();
    return {.ip = file.text("ip"), .port = file.number("port")};
}

// The packaged file keeps the number under "phone", the store under "name". Without a "telcode"
// entry the code comes from TelephoneCode, which gives 0 while its table is empty.
ZavoloConfig::LoginAccount ZavoloConfig::getDefaultConfigAccount() const {
    const Entries file = packaged();
    return {.id = file.number("id"),
            .telcode =
                file.has("telcode") ? file.number("telcode") : TelephoneCode::getInstance()->getDefaultTelephoneCode(),
            .name = file.text("phone"),
            .password = file.text("password")};
}

void ZavoloConfig::saveLoginAccount(const LoginAccount& account) {
    m_account = account;
    const auto store = makeRef<XmlAnalyser>(storePath());
    store->setStringMapData(
        {{"id", formatText("%d", account.id)}, {"telcode", formatText("%d", account.telcode)}, {"name", account.name}});
    // An empty password has to erase the keyring entry, or the next init() would pair the previous
    // password with this account.
    if (account.password.empty())
        credentials::erase(kPasswordKey);
    else
        credentials::store(kPasswordKey, account.password);
    // A password left in the file would come back through init() whenever the keyring has none.
    if (store->isContainKey("password"))
        store->removeForKey("password");
}

std::string ZavoloConfig::getLoginAccountString(const LoginAccount& account) {
    JsonHelper json;
    json.setInt("id", account.id);
    json.setString("name", account.name);
    json.setString("password", account.password);
    return json.toString();
}

// The text holds no dialling code, so telcode keeps its default: an account with 86 that goes
// through both functions comes back with 0.
ZavoloConfig::LoginAccount ZavoloConfig::getLoginAccountByString(const std::string& text) {
    const JsonHelper json(text);
    return {.id = json.getInt("id"), .name = json.getString("name"), .password = json.getString("password")};
}

}  // namespace zavolo
