/*
 * Answers lookups by region code from two maps filled in one pass over the XML table: one groups
 * the places by province key, the other names the provinces. Lookups go through loadWhenNeeded()
 * first, so a reference from getProvinceDataList() shows other contents once a later call has
 * reloaded the tables.
 */
#include "core/CityDataManager.h"

#include "core/Languages.h"
#include "core/util/Format.h"
#include "core/util/XmlAnalyser.h"

namespace zavolo {
namespace {

constexpr std::size_t kProvincePrefix = 6;

std::string cityTable(int language) {
    return language == Languages::kChinese ? "configs/xml/city/zh-cn-city.xml" : "configs/xml/city/en-us-city.xml";
}

}  // namespace

// "101010300" gives "101010000". A code shorter than six characters is taken whole: "12" gives
// "12000".
std::string CityDataManager::provinceKey(const std::string& code) {
    return formatText("%s000", code.substr(0, kProvincePrefix));
}

void CityDataManager::loadCityListData() {
    m_loadedLanguage = Languages::getInstance()->getLocalLanguage();
    m_provinces.clear();
    m_provinceList.clear();
    for (const auto& [code, name] : makeRef<XmlAnalyser>(cityTable(m_loadedLanguage))->getStringMapData()) {
        const auto [province, isNew] = m_provinces.try_emplace(provinceKey(code));
        province->second.try_emplace(code, name);
        // Only the first place met of a province enters the list; in ascending order that is the
        // province's own entry, as "101010000" sorts before "101010300".
        if (isNew)
            m_provinceList.emplace(code, name);
    }
}

// setLocalLanguage() stores only codes from 0 to 18, so the initial -1 differs from them and the
// first lookup loads.
void CityDataManager::loadWhenNeeded() {
    if (m_loadedLanguage != Languages::getInstance()->getLocalLanguage())
        loadCityListData();
}

std::string CityDataManager::getCityNameFromKey(const std::string& code) {
    loadWhenNeeded();
    const auto province = m_provinces.find(provinceKey(code));
    if (province == m_provinces.end())
        return "";
    const auto place = province->second.find(code);
    return place == province->second.end() ? "" : place->second;
}

std::string CityDataManager::getProvinceNameFromKey(const std::string& code) {
    loadWhenNeeded();
    const auto found = m_provinceList.find(provinceKey(code));
    return found == m_provinceList.end() ? "" : found->second;
}

const CityDataManager::PlaceMap& CityDataManager::getProvinceDataList() {
    loadWhenNeeded();
    return m_provinceList;
}

int CityDataManager::getProvinceCount() {
    return static_cast<int>(getProvinceDataList().size());
}

}  // namespace zavolo
