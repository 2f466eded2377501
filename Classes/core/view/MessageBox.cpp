#include "core/view/MessageBox.h"

#include <cmath>

#include "core/Languages.h"
#include "core/view/BarrierLayer.h"
#include "core/view/ViewManager.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

namespace zavolo {
namespace {

constexpr const char* kLayout = "res/MessageBox.csb";
constexpr Color kBarrierColor = Color{25, 25, 25, 200};

ViewBase* currentView() {
    return ViewManager::getInstance()->GetCurrentView();
}

}  // namespace

void MessageBox::Show(const std::string& content, const std::string& caption, MessageBoxButtons buttons,
                      const Callback& callback) {
    if (IsShow()) {
        if (callback)
            callback(ResultNone);
        return;
    }
    ViewBase* view = currentView();
    if (!view)
        return;
    RefPtr<MessageBox> box = makeRef<MessageBox>();
    if (!box->initWithNormal(content, caption, buttons, callback))
        return;
    view->addChild(box.get(), kZOrder, kKey);
}

void MessageBox::Show(const std::string& content, const std::string& caption, const Callback& callback) {
    Show(content, caption, ButtonsOK, callback);
}

void MessageBox::Show(const std::string& content, const Callback& callback) {
    Show(content, Languages::getInstance()->getStringForKey("MessageBoxDefaultCaption"), ButtonsOK, callback);
}

void MessageBox::Show(const std::string& content, const std::string& caption) {
    Show(content, caption, ButtonsOK, Callback());
}

void MessageBox::Show(const std::string& content) {
    Show(content, Languages::getInstance()->getStringForKey("MessageBoxDefaultCaption"), ButtonsOK, Callback());
}

void MessageBox::Show(const std::string& /*content*/, const std::string& /*caption*/, MessageBoxButtons /*buttons*/,
                      float /*timeout*/, MessageBoxDefaultButton /*defaultButton*/, const Callback& /*callback*/) {}

bool MessageBox::IsShow() {
    const ViewBase* view = currentView();
    return view && view->childByName(kKey);
}

MessageBox::~MessageBox() = default;

bool MessageBox::initWithNormal(const std::string& content, const std::string& caption, MessageBoxButtons buttons,
                                const Callback& callback) {
    if (!Layer::init())
        return false;
    m_callback = callback;
    initBarrier(kBarrierColor);

    m_root = loadLayout(kLayout);
    if (!m_root)
        return false;
    const Size visible = director().visibleSize();
    const Size size = m_root->contentSize();
    m_root->setPosition(visible.width / 2 - size.width / 2, visible.height / 2 - size.height / 2);
    addChild(m_root);

    m_panel = child<Layout>(m_root, "ly_panel");
    m_background = child<ImageView>(m_panel, "img_background");
    m_title = child<Text>(m_panel, "txt_title");
    m_content = child<Text>(m_panel, "txt_content");
    if (!m_panel || !m_background || !m_title || !m_content)
        return false;
    if (!child<Button>(m_panel, "btn_center") || !child<Button>(m_panel, "btn_cancle") ||
        !child<Button>(m_panel, "btn_ok") || !child<ImageView>(m_panel, "img_line_ver") ||
        !child<ImageView>(m_panel, "img_line_hor"))
        return false;

    bindButtons(buttons);
    m_title->setString(caption);
    m_content->setString(content);
    if (caption.empty())
        giveCaptionRoomToContent();
    fitContent(content);
    return true;
}

void MessageBox::initBarrier(Color colour) {
    shieldTouches(*this, colour);
}

// Without a caption the message stands in the middle of the panel above the buttons, not under an empty line.
void MessageBox::giveCaptionRoomToContent() {
    const float captionTop = m_title->position().y + m_title->contentSize().height / 2;
    const Size box = m_content->contentSize();
    m_content->setContentSize({box.width, captionTop - m_content->position().y});
}

void MessageBox::bindButtons(MessageBoxButtons buttons) {
    auto* center = child<Button>(m_panel, "btn_center");
    auto* cancel = child<Button>(m_panel, "btn_cancle");
    auto* ok = child<Button>(m_panel, "btn_ok");
    center->setTitleText(Languages::getInstance()->getStringForKey("WordOK"));
    ok->setTitleText(Languages::getInstance()->getStringForKey("WordOK"));
    cancel->setTitleText(Languages::getInstance()->getStringForKey("Cancel"));

    center->onClick([this] { answer(ResultOK); });
    cancel->onClick([this, buttons] {
        if (buttons == ButtonsOKCancel)
            answer(ResultCancel);
        else if (buttons == ButtonsYesNo)
            answer(ResultNo);
        else
            hide();
    });
    ok->onClick([this, buttons] { answer(buttons == ButtonsYesNo ? ResultYes : ResultOK); });

    const bool pair = buttons == ButtonsOKCancel || buttons == ButtonsYesNo;
    center->setVisible(!pair);
    cancel->setVisible(pair);
    ok->setVisible(pair);
    child<ImageView>(m_panel, "img_line_ver")->setVisible(pair);
    child<ImageView>(m_panel, "img_line_hor")->setVisible(true);
    m_title->setVisible(true);
    m_content->setVisible(true);
    if (buttons == ButtonsYesNo) {
        cancel->setTitleText(Languages::getInstance()->getStringForKey("WordNo"));
        ok->setTitleText(Languages::getInstance()->getStringForKey("WordYes"));
    }
}

void MessageBox::answer(MessageBoxResult result) {
    if (m_callback) {
        const Callback callback = m_callback;
        callback(result);
    }
    hide();
}

void MessageBox::fitContent(const std::string& content) {
    const Size box = m_content->contentSize();
    RefPtr<Text> measure = Text::create(content, m_content->fontName(), m_content->fontSize());
    const Size line = measure->contentSize();
    const int lines = static_cast<int>(line.width / box.width + 1);
    const float needed = static_cast<float>(lines) * line.height;
    if (needed <= box.height)
        return;
    const float extra = std::trunc(needed - box.height);
    const Size root = m_root->contentSize();
    m_panel->setContentSize({root.width, root.height + extra});
    const Size panel = m_panel->contentSize();
    m_background->setContentSize(panel);
    m_background->setPosition(panel.width / 2, panel.height / 2);
    m_title->setPosition(m_title->position() + Vec2{0, extra});
    m_content->setContentSize({box.width, box.height + extra});
}

void MessageBox::hide() {
    removeFromParent(true);
}

}  // namespace zavolo
