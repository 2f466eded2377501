#pragma once

#include <map>
#include <string>

#include "core/Singleton.h"

namespace zavolo {

// The texts of the current language by key; every text a player sees comes from here. The table is the packaged
// "configs/xml/languages/<language>.xml": one element per text, named after its key. The chosen language is the
// setting "local-language", a device-language code (0 English, 1 Chinese; the others read English). Layouts get their
// `textKey` texts from here too. GL thread only.
class Languages : public Singleton<Languages> {
public:
    static constexpr int kEnglish = 0;
    static constexpr int kChinese = 1;
    static constexpr int kLastLanguageCode = 18;

    // Loads the table of the stored language.
    Languages();

    // The text of `key`, or "" (reported as a missing text) when the table has none.
    std::string getStringForKey(const std::string& key) const;
    // Whether the table has a text for `key`.
    bool hasStringForKey(const std::string& key) const { return m_texts.contains(key); }

    // Chooses a language by device-language code; a code outside 0 to 18 is English. Choosing the stored language
    // again loads nothing.
    void setLocalLanguage(int code);
    // The stored code, 0 when none is stored.
    int getLocalLanguage() const;

    // Reloads the table of the stored language, or of the device's when the stored one has none.
    void init();

    // The packaged table of a language code.
    static std::string getLanguageFileByKey(int code);

private:
    std::map<std::string, std::string> m_texts;
};

// The current language's text of `key`: what screens call for every text they show.
inline std::string text(const std::string& key) {
    return Languages::getInstance()->getStringForKey(key);
}

}  // namespace zavolo
