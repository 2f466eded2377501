#pragma once

#include <string>

namespace zavolo {

// Where the web services live and the salt that signs their queries. Each is a setting, so that a deployment points
// the client at its own services without a new build; the packaged values stand in "configs/Settings.xml". A base
// URL is a scheme and a host (with a port when needed) and never ends in "/". GL thread only, as the settings are.
class WebApiConfig {
public:
    static constexpr const char* kAccountBaseUrlSetting = "web-account-url";
    static constexpr const char* kPayBaseUrlSetting = "web-pay-url";
    static constexpr const char* kConfigBaseUrlSetting = "web-config-url";
    static constexpr const char* kCollectionBaseUrlSetting = "web-collection-url";
    static constexpr const char* kSignSaltSetting = "web-sign-salt";

    // Sign-in, registration, SMS codes, friend look-ups, profiles, club and wall pictures, push tokens.
    static std::string accountBaseUrl();
    // Payment configuration and order submission.
    static std::string payBaseUrl();
    // Client parameters and system messages.
    static std::string configBaseUrl();
    // Error reports.
    static std::string collectionBaseUrl();
    // Shared with the services; never part of a URL or a log line.
    static std::string signSalt();
};

}  // namespace zavolo
