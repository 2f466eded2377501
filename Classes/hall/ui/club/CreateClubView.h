#pragma once

#include <string>

#include "core/view/ViewBase.h"

namespace engine {
class TextField;
enum class TextFieldEvent;
}  // namespace engine

namespace zavolo {

// "CreateClubView", where the user founds a club. It asks how many clubs the user has created and may create, shows
// the two as "created/allowed", and offers the name field and the create button only while more may be created;
// otherwise it says the limit is reached. A created club's conversation takes the screen's place. The name goes out
// as whole characters within 64 bytes, with no region. GL thread only.
class CreateClubView : public ViewBase {
public:
    static constexpr const char* kLayout = "res/createClubLayer.csb";
    // The name field's key for the soft keyboard's reports.
    static constexpr const char* kNameKey = "CreateClubName";
    static constexpr int kNameBytes = 64;
    static constexpr float kFormCountY = 731;
    static constexpr float kLimitCountY = 767;
    static constexpr float kCountGap = 12;

    static CreateClubView* create();

    ~CreateClubView() override;

    bool init() override;
    void onExit() override;

private:
    void onClubNameFieldEvent(TextFieldEvent event);
    void didSoftKeyBoardCallBackByKey(bool visible, int height, const std::string& key);
    void onClickCreate();
    void clubCountCallBack(int created, int allowed);
    void createClubCallBack(int clubID, const std::string& name);
    void initViewFromClubCount();

    Node* m_root = nullptr;
    Node* m_content = nullptr;
    TextField* m_name = nullptr;
    int m_createdCount = 0;
    int m_allowedCount = 0;
    std::string m_area;
};

}  // namespace zavolo
