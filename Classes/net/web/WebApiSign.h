#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zavolo {

// The one signing rule of the web services. A query is key=value pairs joined by "&", keys in the order the service
// expects (ascending); its hash is the MD5 of the salt followed at once by the query with every value as it is. The
// URL is base + path + "?" + query + "&hash=" + hash. Values that a player typed, or that come from outside and could
// change the query (a push token, social-network ids), stand form-encoded in the URL, whole, while the hash still
// covers them raw; a Form keeps both forms. GL thread only (the salt is a setting).
class WebApiSign {
public:
    class Form {
    public:
        // A value that stands in the URL as it is: numbers, dates such as "2017-03-05|09:07:02", lists joined by "|".
        Form& add(std::string_view key, std::string_view value);
        Form& add(std::string_view key, long long value);
        // A value typed by the player or given by another party: form-encoded in the URL.
        Form& addTyped(std::string_view key, std::string_view value);
        // Values given by another party, joined by "|": each form-encoded in the URL, the bars kept as they are.
        Form& addTypedList(std::string_view key, const std::vector<std::string>& values);

        // The query with the raw values, which the hash covers.
        std::string query() const;
        // The query as it stands in the URL.
        std::string urlQuery() const;

    private:
        struct Field {
            std::string key;
            std::string raw;
            std::string inUrl;
        };
        std::vector<Field> m_fields;
    };

    // 32 lower-case hexadecimal digits.
    static std::string hash(const std::string& query);
    // A query that stands in the URL exactly as it was hashed.
    static std::string url(const std::string& base, const std::string& path, const std::string& query);
    static std::string url(const std::string& base, const std::string& path, const Form& form);

    // The form coding of a value, however long.
    static std::string encode(std::string_view value);
};

}  // namespace zavolo
