/*
 * Parses a reply body once, in the constructor, and answers from the parsed document afterwards.
 * The static helpers read members of any JSON value with a check of their type, and turn error
 * codes into texts through the language table.
 */
#include "net/web/WebApiReply.h"

#include "core/Languages.h"
#include "core/util/Format.h"
#include "core/view/MessageBox.h"

namespace zavolo {
namespace {

const JsonHelper::Value* memberOf(const JsonHelper::Value& object, std::string_view key) {
    // FindMember() may only be called on an object; a null or array payload simply has no members
    // here.
    if (!object.IsObject())
        return nullptr;
    // StringRef points at the key's characters without copying them, and the explicit length
    // spares the view a terminating zero.
    const auto found = object.FindMember(JsonHelper::Value(rapidjson::StringRef(key.data(), key.size())));
    return found == object.MemberEnd() ? nullptr : &found->value;
}

}  // namespace

WebApiReply::WebApiReply(const std::string& body) {
    m_parsed = m_json.parse(body);
    // After a failed parse m_errcode keeps kMissingCode from its initializer.
    if (m_parsed)
        m_errcode = m_json.getInt("errcode", kMissingCode);
}

const JsonHelper::Value& WebApiReply::data() const {
    return m_json.getJsonObject("data");
}

std::string WebApiReply::errmsg() const {
    return m_json.getString("errmsg");
}

std::string WebApiReply::stringOf(const JsonHelper::Value& object, std::string_view key) {
    const JsonHelper::Value* member = memberOf(object, key);
    // The length goes along so that a string with embedded zeros is kept whole.
    return member && member->IsString() ? std::string(member->GetString(), member->GetStringLength()) : "";
}

int WebApiReply::intOf(const JsonHelper::Value& object, std::string_view key, int fallback) {
    const JsonHelper::Value* member = memberOf(object, key);
    // IsInt() holds only for integers in the range of int: 3.0, "3" and 3000000000 all give the
    // fallback.
    return member && member->IsInt() ? member->GetInt() : fallback;
}

std::string WebApiReply::errorKey(int code) {
    // Widened before the negation, because the lowest int has no positive counterpart in int.
    return formatText("error%d", -static_cast<long long>(code));
}

std::string WebApiReply::errorText(int code) {
    const std::string key = errorKey(code);
    return text(Languages::getInstance()->hasStringForKey(key) ? key : errorKey(kMissingCode));
}

void WebApiReply::showError(int code) {
    MessageBox::Show(errorText(code));
}

}  // namespace zavolo
