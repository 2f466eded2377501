/*
 * Keeps a sorted map from dialling code to short name, filled from a list in text form or from the
 * packaged file. Only getMapData() reads that file, and only while the map is empty. The const
 * lookups work on whatever has been loaded before, so they find nothing until one of the two has
 * filled the map.
 */
#include "core/TelephoneCode.h"

#include "core/Languages.h"
#include "core/util/Format.h"
#include "core/util/Util.h"
#include "core/util/XmlAnalyser.h"

namespace zavolo {
namespace {

constexpr const char* kPackagedTable = "configs/TelephoneCode.xml";

}  // namespace

std::map<int, std::string> TelephoneCode::getMapData() {
    if (m_codes.empty()) {
        for (const auto& [shortName, code] : makeRef<XmlAnalyser>(kPackagedTable)->getStringMapData())
            add(Util::leadingNumber(code), shortName);
    }
    return m_codes;
}

// The added "#" closes the last entry, so "US:1#ID:62" is read as 1 for US, then 62 for ID. A list
// that already ends in "#" leaves a lone "#" with no colon in it, which ends the loop. With
// "US:1#CA:1" the code 1 stays with US.
void TelephoneCode::setMapData(const std::string& list) {
    const std::string entries = list + "#";
    std::size_t position = 0;
    while (position < entries.size()) {
        const std::size_t colon = entries.find(':', position);
        if (colon == std::string::npos)
            break;
        const std::string shortName = entries.substr(position, colon - position);
        position = colon + 1;
        const std::size_t hash = entries.find('#', position);
        if (hash == std::string::npos)
            break;
        add(Util::leadingNumber(std::string_view(entries).substr(position, hash - position)), shortName);
        position = hash + 1;
    }
}

int TelephoneCode::getDefaultTelephoneCode() const {
    return m_codes.empty() ? 0 : m_codes.begin()->first;
}

std::string TelephoneCode::getShortName(int code) const {
    const auto found = m_codes.find(code);
    return found == m_codes.end() ? "" : found->second;
}

// The map is walked in ascending code order, so of several codes with the same name the smallest
// wins.
int TelephoneCode::getCodeByShortName(const std::string& shortName) const {
    for (const auto& [code, name] : m_codes) {
        if (name == shortName)
            return code;
    }
    return getDefaultTelephoneCode();
}

std::string TelephoneCode::getLanguageName(int code) const {
    const auto found = m_codes.find(code);
    if (found == m_codes.end())
        return "";
    // Code 86 with the short name "CN" looks up the text "TelCode_CN".
    return Languages::getInstance()->getStringForKey(formatText("TelCode_%s", found->second));
}

}  // namespace zavolo
