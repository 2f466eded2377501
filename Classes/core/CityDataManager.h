#pragma once

#include <map>
#include <string>

#include "core/Singleton.h"

namespace zavolo {

// Provinces and cities by region code, in the current language, from the packaged
// "configs/xml/city/<language>-city.xml". A region code is its province's six characters and three more; the province
// itself ends in "000". The tables load on first use, and again when the language has changed since. GL thread only.
class CityDataManager : public Singleton<CityDataManager> {
public:
    using PlaceMap = std::map<std::string, std::string>;

    // Fills the tables afresh from the file of the current language.
    void loadCityListData();

    // The name of the place with that code; "" when its province or the code is not known.
    std::string getCityNameFromKey(const std::string& code);
    // The name of the province that the code belongs to; "" when it is not known.
    std::string getProvinceNameFromKey(const std::string& code);
    // One entry per province, ascending by code.
    const PlaceMap& getProvinceDataList();
    int getProvinceCount();

    // The code of the province that `code` belongs to: its first six characters followed by "000".
    static std::string provinceKey(const std::string& code);

private:
    void loadWhenNeeded();

    std::map<std::string, PlaceMap> m_provinces;
    PlaceMap m_provinceList;
    int m_loadedLanguage = -1;
};

}  // namespace zavolo
