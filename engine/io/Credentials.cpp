#include "engine/io/Credentials.h"

#include <libsecret/secret.h>
#include <sys/stat.h>

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/io/Files.h"

namespace engine::credentials {
namespace {

// Long enough for a keyring on the same machine, short enough that a wedged bus does not stall the GL thread.
constexpr int kBusTimeoutMs = 1000;
constexpr const char* kSecretServiceName = "org.freedesktop.secrets";

const SecretSchema* schema() {
    static const SecretSchema instance = {
        "org.zavolo.Credential",
        SECRET_SCHEMA_NONE,
        {{"folder", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, {}}},
    };
    return &instance;
}

template <class T, auto free>
struct GFree {
    void operator()(T* pointer) const { free(pointer); }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GFree<T, g_object_unref>>;
using ErrorPtr = std::unique_ptr<GError, GFree<GError, g_error_free>>;

bool hasSessionBusAddress() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return true;
    // Where the bus listens when nobody says otherwise; with neither, GIO would try to launch one.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat status {};
    return runtime && *runtime && ::stat((std::string(runtime) + "/bus").c_str(), &status) == 0 &&
           S_ISSOCK(status.st_mode);
}

// Whether a secret service runs on the bus now. Asking the bus itself, rather than the service, keeps the bus from
// starting one that would ask the user to make a keyring.
bool secretServiceRuns() {
    if (!hasSessionBusAddress())
        return false;
    GError* error = nullptr;
    const GObjectPtr<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error));
    const ErrorPtr busError(error);
    if (!bus)
        return false;
    GVariant* reply =
        g_dbus_connection_call_sync(bus.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                    "NameHasOwner", g_variant_new("(s)", kSecretServiceName), G_VARIANT_TYPE("(b)"),
                                    G_DBUS_CALL_FLAGS_NO_AUTO_START, kBusTimeoutMs, nullptr, &error);
    const ErrorPtr callError(error);
    if (!reply)
        return false;
    gboolean owned = FALSE;
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
    return owned;
}

// Whether the keyring can be used without asking the user anything: its default collection is there and open.
bool keyringIsOpen() {
    if (!secretServiceRuns())
        return false;
    GError* error = nullptr;
    const GObjectPtr<SecretService> service(secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error));
    const ErrorPtr serviceError(error);
    if (!service)
        return false;
    const GObjectPtr<SecretCollection> collection(secret_collection_for_alias_sync(
        service.get(), SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error));
    const ErrorPtr collectionError(error);
    return collection && !secret_collection_get_locked(collection.get());
}

const char* folder() {
    return files().writablePath().c_str();
}

void reportFailure(std::string_view what, GError* error) {
    const ErrorPtr owned(error);
    if (error)
        logWarning("credentials: could not {} a secret: {}", what, error->message);
}

}  // namespace

void store(const std::string& key, const std::string& secret) {
    if (!keyringIsOpen())
        return;
    GError* error = nullptr;
    const std::string label = "Zavolo: " + key;
    secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(), nullptr, &error,
                               "folder", folder(), "key", key.c_str(), nullptr);
    reportFailure("store", error);
}

std::string load(const std::string& key) {
    if (!keyringIsOpen())
        return "";
    GError* error = nullptr;
    gchar* found =
        secret_password_lookup_sync(schema(), nullptr, &error, "folder", folder(), "key", key.c_str(), nullptr);
    reportFailure("read", error);
    if (!found)
        return "";
    std::string secret = found;
    secret_password_free(found);
    return secret;
}

void erase(const std::string& key) {
    if (!keyringIsOpen())
        return;
    GError* error = nullptr;
    secret_password_clear_sync(schema(), nullptr, &error, "folder", folder(), "key", key.c_str(), nullptr);
    reportFailure("erase", error);
}

}  // namespace engine::credentials
