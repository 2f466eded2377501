#include "core/Languages.h"

#include "core/util/XmlAnalyser.h"
#include "engine/Application.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "engine/ui/LayoutLoader.h"

namespace zavolo {
namespace {

constexpr const char* kLanguageSetting = "local-language";
constexpr const char* kEnglishTable = "configs/xml/languages/en-us.xml";
constexpr const char* kChineseTable = "configs/xml/languages/zh-cn.xml";

}  // namespace

Languages::Languages() {
    init();
}

std::string Languages::getStringForKey(const std::string& key) const {
    const auto found = m_texts.find(key);
    if (found != m_texts.end())
        return found->second;
    reportMissing("text", key);
    return "";
}

void Languages::setLocalLanguage(int code) {
    if (code < 0 || code > kLastLanguageCode)
        code = kEnglish;
    if (code == getLocalLanguage())
        return;
    settings().setInteger(kLanguageSetting, code);
    init();
}

int Languages::getLocalLanguage() const {
    return settings().integer(kLanguageSetting, kEnglish);
}

void Languages::init() {
    std::string file = getLanguageFileByKey(getLocalLanguage());
    if (!files().exists(file)) {
        const int device = deviceLanguage();
        file = getLanguageFileByKey(device);
        settings().setInteger(kLanguageSetting, device);
    }
    m_texts = makeRef<XmlAnalyser>(file)->getStringMapData();
    // Layouts built so far hold the texts of the language before; setting the resolver again forgets them.
    setTextResolver([](std::string_view key) { return getInstance()->getStringForKey(std::string(key)); });
}

// Languages other than Chinese have no table of their own, and English is the one most of their players read.
std::string Languages::getLanguageFileByKey(int code) {
    return code == kChinese ? kChineseTable : kEnglishTable;
}

}  // namespace zavolo
