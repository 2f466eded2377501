/*
 * Reads the service addresses and the signing salt from the engine's settings at each call;
 * addresses pass through baseUrl(), the salt is returned as stored.
 */
#include "net/web/WebApiConfig.h"

#include "engine/io/Settings.h"

namespace zavolo {
namespace {

std::string baseUrl(const char* setting) {
    std::string url = engine::settings().string(setting);
    // Strips every trailing slash, so "host:80//" becomes "host:80". The empty() test guards
    // back() when the value is empty or slashes alone.
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    return url;
}

}  // namespace

std::string WebApiConfig::accountBaseUrl() {
    return baseUrl(kAccountBaseUrlSetting);
}

std::string WebApiConfig::payBaseUrl() {
    return baseUrl(kPayBaseUrlSetting);
}

std::string WebApiConfig::configBaseUrl() {
    return baseUrl(kConfigBaseUrlSetting);
}

std::string WebApiConfig::collectionBaseUrl() {
    return baseUrl(kCollectionBaseUrlSetting);
}

std::string WebApiConfig::signSalt() {
    return engine::settings().string(kSignSaltSetting);
}

}  // namespace zavolo
