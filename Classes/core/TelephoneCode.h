#pragma once

#include <map>
#include <string>

#include "core/Singleton.h"

namespace zavolo {

// International dialling codes and the short country names they belong to ("CN" for 86), from the packaged
// "configs/TelephoneCode.xml" and from the list that the web configuration hands over. A code already known keeps its
// name: neither source replaces one. GL thread only.
class TelephoneCode : public Singleton<TelephoneCode> {
public:
    // The table ascending by code. While it is empty, the packaged file is read first.
    std::map<int, std::string> getMapData();
    // Adds the entries of a list such as "US:1#ID:62#MY:60"; the last "#" may be missing.
    void setMapData(const std::string& list);

    // The smallest code, or 0 while the table is empty.
    int getDefaultTelephoneCode() const;
    // "" when the code is not in the table.
    std::string getShortName(int code) const;
    // The code of the first entry whose short name is exactly `shortName`, else the default code.
    int getCodeByShortName(const std::string& shortName) const;
    // The country's name in the current language, "" when the code is not in the table.
    std::string getLanguageName(int code) const;

private:
    void add(int code, const std::string& shortName) { m_codes.try_emplace(code, shortName); }

    std::map<int, std::string> m_codes;
};

}  // namespace zavolo
