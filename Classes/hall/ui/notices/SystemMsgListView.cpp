/*
 * Builds one card per stored system message out of a hidden template in the layout, and opens the
 * message's page on a tap. init() must find the template before onEnter() makes the cards, since
 * getContentItem() clones its parts. A card is laid out at once with whatever picture is at hand;
 * a picture that has to be downloaded is stored first and then drawn into the finished card, whose
 * size no longer changes.
 */
#include "hall/ui/notices/SystemMsgListView.h"

#include <algorithm>

#include "core/Languages.h"
#include "core/util/Format.h"
#include "core/util/Util.h"
#include "core/view/TopBar.h"
#include "core/view/ViewData.h"
#include "core/view/ViewManager.h"
#include "engine/io/Files.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/data/message/MsgDataManager.h"
#include "hall/data/message/SystemMsgData.h"
#include "net/web/HttpHelper.h"

namespace zavolo {
namespace {

constexpr float kSeconds = 0.35F;
constexpr int kOverGround = 100;

// The title of a message's page, by the message's kind.
std::string pageTitle(int type) {
    switch (type) {
        case 1:
            return text("TitleSystemMessage");
        case 2:
            return text("TitleNoticeMessage");
        case 3:
            return text("TitleActivityMessage");
        default:
            return "";
    }
}

// A copy of the template's child `name`, or null.
template <class T>
T* copyOf(const Node& templ, std::string_view name) {
    const T* original = child<T>(templ, name);
    return original ? static_cast<T*>(original->clone()) : nullptr;
}

// The anchor is the lower left corner, so the card's parts can be stacked by adding up their
// heights.
Layout* emptyLayout(Size size) {
    auto* layout = make<Layout>();
    layout->setAnchor({0, 0});
    layout->setContentSize(size);
    return layout;
}

// Keeps a downloaded picture under `path`, in place of any earlier one.
bool storePicture(const std::string& path, const std::string& bytes) {
    // The folder is what stands before the last slash, so ".../SystemMsg/img_7.png" gives
    // ".../SystemMsg". It has to exist before the file can be written.
    const std::string folder = path.substr(0, path.rfind('/'));
    if (!files().isFolder(folder) && !files().createFolder(folder))
        return false;
    files().remove(path);
    return files().write(path, bytes);
}

}  // namespace

SystemMsgListView* SystemMsgListView::create() {
    return make<SystemMsgListView>();
}

bool SystemMsgListView::init() {
    if (!ViewBase::init())
        return false;
    Node* root = loadLayout(kLayout);
    if (!root)
        return false;
    addChild(root, kOverGround);
    Node* bar = child<Node>(root, "img_top_bg");
    auto* listArea = child<Layout>(root, "ly_datalist");
    if (!bar || !listArea)
        return false;
    TopBar top(*bar);
    top.setTitle(text("TitleSystemMessage"));
    top.addBackWord();

    // The template stays in the tree, hidden, because each card is cloned from it. Without it the
    // screen still opens, but with an empty list.
    m_contentLayout = child<Layout>(root, "ly_content");
    if (m_contentLayout)
        m_contentLayout->setVisible(false);

    m_listView = make<ListView>();
    m_listView->setBounces(true);
    m_listView->setScrollBarEnabled(false);
    m_listView->setContentSize(listArea->contentSize());
    m_listView->setAnchor({0, 0});
    m_listView->setPosition(0, 0);
    listArea->addChild(m_listView);
    return true;
}

void SystemMsgListView::onEnter() {
    ViewBase::onEnter();
    // The screen is entered again when the player comes back from a message's page; without this
    // flag the cards would then be added a second time.
    if (m_isLoaded)
        return;
    m_isLoaded = true;
    // Newest first from the store; each goes in at the top, so the newest ends first.
    const auto messages = MsgDataManager::getInstance()->getSystemMsgListFromLocal("", kShownMessages);
    // If the store gives 9, 8, 7, the loop inserts 7, then 8, then 9, and the list reads 9, 8, 7.
    // A message whose card cannot be built is left out and the rest still come.
    for (auto message = messages.rbegin(); message != messages.rend(); ++message) {
        if (Layout* card = getContentItem(**message))
            m_listView->insertItem(card, 0);
    }
}

// The name comes from the message's id alone: id 7 is kept as "SystemMsg/img_7.png". showPicture()
// looks for the same path that the download writes.
std::string SystemMsgListView::getLocalImage(int id) {
    return files().writablePath() + formatText("SystemMsg/img_%d.png", id);
}

Layout* SystemMsgListView::getContentItem(const SystemMsgData& message) {
    if (!m_contentLayout)
        return nullptr;
    const Node& templ = *m_contentLayout;
    auto* timeTemplate = child<Layout>(templ, "ly_time");
    auto* infoTemplate = child<Layout>(templ, "ly_info");
    auto* frame = copyOf<ImageView>(templ, "img_top");
    auto* picture = copyOf<ImageView>(templ, "img_ico");
    // The card is made whole or not at all, so the code below can use these parts unchecked. The
    // view image and the line are the optional ones.
    if (!timeTemplate || !infoTemplate || !frame || !picture)
        return nullptr;

    Layout* timeStrip = emptyLayout(timeTemplate->contentSize());
    auto* time = copyOf<Text>(*timeTemplate, "txt_time");
    Layout* info = emptyLayout(infoTemplate->contentSize());
    if (const auto ground = infoTemplate->backgroundColor())
        info->setBackgroundColor(*ground);
    auto* view = copyOf<Text>(*infoTemplate, "txt_view");
    auto* title = copyOf<Text>(*infoTemplate, "txt_title");
    auto* subtitle = copyOf<Text>(*infoTemplate, "txt_subtitle");
    if (!time || !view || !title || !subtitle)
        return nullptr;
    timeStrip->addChild(time);
    for (const char* name : {"img_view", "img_line"}) {
        if (auto* image = copyOf<ImageView>(*infoTemplate, name))
            info->addChild(image);
    }
    time->setString(message.getNotice().ToCustomString());
    view->setString(text("ClickToView"));
    // The title is shortened by the label's own font and width, so it is measured on the copied
    // label.
    title->setString(Util::getStrFittingWidth(*title, message.getTitle()));
    subtitle->setString(message.getSubTitle());
    info->addChild(view);
    info->addChild(title);
    info->addChild(subtitle);

    const float width = timeStrip->contentSize().width;
    picture->setAnchor({0, 0});
    // The picture is filled while the box still has the template's size, which coverWith() scales
    // to. A message without a picture address then gets a box of height 0, and the texts close up
    // under the time.
    showPicture(*picture, message);
    if (message.getPicUrl().empty())
        picture->setContentSize({width, 0});

    // With a text part 120 high, a picture 200 and a time strip 40, the card is 360 high; without
    // a picture it is 160. The parts are placed from the bottom up: text at 0, picture at 120,
    // time at 320.
    const float infoHeight = info->contentSize().height;
    const float pictureHeight = picture->contentSize().height;
    Layout* card = emptyLayout({width, infoHeight + pictureHeight + timeStrip->contentSize().height});
    info->setPosition(0, 0);
    picture->setPosition(picture->position().x, infoHeight);
    timeStrip->setPosition(0, infoHeight + pictureHeight);
    // The frame spans the text and the picture but not the time strip, and is added last so that
    // it lies over both.
    frame->setAnchor({0, 0});
    frame->setPosition(0, 0);
    frame->setContentSize({width, infoHeight + pictureHeight});
    card->addChild(info);
    card->addChild(picture);
    card->addChild(timeStrip);
    card->addChild(frame);

    // Kind and link are copied into the handlers, because a tap comes long after the reference to
    // the message may have ended.
    const int type = message.getType();
    const std::string url = message.getUrl();
    for (Widget* opener : std::initializer_list<Widget*>{info, picture}) {
        opener->setTouchEnabled(true);
        // Touches are passed on, so a drag that begins on a card can still scroll the list.
        opener->setSwallowTouches(false);
        opener->onClick([type, url] { openMessage(type, url); });
    }
    return card;
}

// The message's picture covers the card's picture box in its own shape; the box cuts off what stands over, and the
// template's picture under it stays hidden.
void SystemMsgListView::coverWith(ImageView& box, const std::string& path) {
    box.removeAllChildren();
    auto* shown = make<ImageView>(path);
    const Size area = box.contentSize();
    const Size own = shown->contentSize();
    // The larger ratio fills the box both ways. A 200 by 200 picture in a 300 by 100 box has
    // ratios 1.5 and 0.5, so it becomes 300 by 300, and centring cuts 100 off both top and bottom.
    // A picture without a size is left unscaled, which avoids dividing by zero.
    if (own.width > 0 && own.height > 0)
        shown->setScale(std::max(area.width / own.width, area.height / own.height));
    shown->setAnchor({0.5F, 0.5F});
    shown->setPosition(area.width / 2, area.height / 2);
    box.setClipsChildren(true);
    box.addChild(shown);
}

// A stored picture shows at once; otherwise the template's stands until the download has been stored.
void SystemMsgListView::showPicture(ImageView& picture, const SystemMsgData& message) {
    const std::string& url = message.getPicUrl();
    if (url.empty())
        return;
    const std::string path = getLocalImage(message.getID());
    if (files().exists(path)) {
        coverWith(picture, path);
        return;
    }
    if (!Util::isWebAddress(url))
        return;
    // The file is kept even when the screen has gone by the time it comes.
    auto show = guarded([&picture](const std::string& stored) { coverWith(picture, stored); });
    // Storing needs only the path, so it does not depend on the screen. Drawing goes through the
    // guarded call, because `picture` is a bare reference to one of the screen's widgets. After a
    // failed download the template's picture stays.
    HttpHelper::createByGet(url, [path, show](bool ok, const std::string& body) mutable {
        if (ok && storePicture(path, body))
            show(path);
    });
}

void SystemMsgListView::openMessage(int type, const std::string& url) {
    auto* data = make<ViewData>();
    data->setString("Title", pageTitle(type));
    // A link that is not a web address is handed on as an empty one, never as it came.
    data->setString("URL", Util::isWebAddress(url) ? url : "");
    ViewManager::getInstance()->GotoView("WebView", data, ViewManager::Default, kSeconds);
}

}  // namespace zavolo
