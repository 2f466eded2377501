#pragma once

#include <string>

#include "core/view/ViewBase.h"

namespace engine {
class ImageView;
class Layout;
class ListView;
}  // namespace engine

namespace zavolo {

class SystemMsgData;

// "SystemMsgListView", the system messages that the player has received, newest first, as picture cards: the time
// above, then the picture, then the title, the introduction and "Click to view". A tap on a card opens its page in
// "WebView" under a title that names the message's kind. The cards are built once, at the first showing, from the
// newest 20 stored messages; the screen fetches no messages itself. Pictures are fetched once and kept for ever in
// the writable folder; only web addresses are fetched, and only web links opened (others show the default page).
// GL thread only.
class SystemMsgListView : public ViewBase {
public:
    static constexpr const char* kLayout = "res/SystemMsgList.csb";
    static constexpr int kShownMessages = 20;

    static SystemMsgListView* create();

    bool init() override;
    void onEnter() override;

    static std::string getLocalImage(int id);
    // Null when the layout has no card template.
    Layout* getContentItem(const SystemMsgData& message);

private:
    void showPicture(ImageView& picture, const SystemMsgData& message);
    static void coverWith(ImageView& box, const std::string& path);
    static void openMessage(int type, const std::string& url);

    Layout* m_contentLayout = nullptr;
    ListView* m_listView = nullptr;
    bool m_isLoaded = false;
};

}  // namespace zavolo
