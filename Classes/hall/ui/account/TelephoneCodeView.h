#pragma once

#include "core/view/ViewBase.h"

namespace engine {
class Layout;
class ListView;
}  // namespace engine

namespace zavolo {

// "TelephoneCodeView", the dialling-code picker: every known country with its code, ascending by code, from
// TelephoneCode. Its opener hands it the code it shows ("Code"); a tap on a row goes back with that row's code, and
// cancelling goes back with the code it was given, both as "Code", which the opener reads when it shows again.
// GL thread only.
class TelephoneCodeView : public ViewBase {
public:
    static constexpr const char* kLayout = "res/TelephoneCodeLayer.csb";

    static TelephoneCodeView* create();

    bool init() override;
    void onEnter() override;

private:
    void initTelephoneCode();
    Layout* makeRow(int code, const std::string& shortName);
    static void backWith(int code);

    Layout* m_itemTemplate = nullptr;
    Layout* m_listLayout = nullptr;
    ListView* m_listView = nullptr;
    int m_code = 0;
};

}  // namespace zavolo
