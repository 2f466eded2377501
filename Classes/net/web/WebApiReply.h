#pragma once

#include <string>
#include <string_view>

#include "core/util/JsonHelper.h"

namespace zavolo {

// The envelope of a web-service reply: one JSON object with "errcode" (0 for success, a negative code of the
// service's otherwise), "data" (the payload, an object or an array) and "errmsg" (an error text, which the picture
// uploads read). A body that does not parse is a failure with the code kMissingCode, as is a reply without an
// integer "errcode". One thread at a time.
class WebApiReply {
public:
    static constexpr int kMissingCode = -1;

    explicit WebApiReply(const std::string& body);

    bool parsed() const { return m_parsed; }
    int errcode() const { return m_errcode; }
    bool succeeded() const { return m_parsed && m_errcode == 0; }
    // A null value when the reply holds none.
    const JsonHelper::Value& data() const;
    std::string errmsg() const;

    // The members of a JSON object, "" or the fallback when it has none of that name and kind.
    static std::string stringOf(const JsonHelper::Value& object, std::string_view key);
    static int intOf(const JsonHelper::Value& object, std::string_view key, int fallback = 0);

    // The language key of the text that explains `code`: "error3" for -3, "error1" for a missing code.
    static std::string errorKey(int code);
    // The text of errorKey(code); for a code that the language table does not explain, the text of "error1", so the
    // player is never shown an empty message.
    static std::string errorText(int code);
    // Tells the player what went wrong, in a message box on the current view.
    static void showError(int code);

private:
    JsonHelper m_json;
    bool m_parsed = false;
    int m_errcode = kMissingCode;
};

}  // namespace zavolo
