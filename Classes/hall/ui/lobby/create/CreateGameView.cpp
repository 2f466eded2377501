/*
 * Builds the frame of the create-table screen first and its form later. init() sets up the
 * background, the title bar and an empty scroll view; onEnter() then asks the game factory for a
 * form that suits the place named in the ViewData. Without that data, or if the factory returns no
 * form, the scroll view gets nothing new.
 */
#include "hall/ui/lobby/create/CreateGameView.h"

#include "core/Languages.h"
#include "core/view/TopBar.h"
#include "core/view/UIBase.h"
#include "core/view/ViewData.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "protocol/table/GameFactory.h"

namespace zavolo {

CreateGameView* CreateGameView::create() {
    RefPtr<CreateGameView> view = makeRef<CreateGameView>();
    if (!view->init())
        return nullptr;
    view->autorelease();
    return view.leak();
}

bool CreateGameView::init() {
    if (!ViewBase::init())
        return false;
    auto* background = make<ImageView>();
    background->setPicture(kBackground);
    background->setAnchor({0, 0});
    background->setPosition(0, 0);
    addChild(background);

    if (Node* root = loadLayout(kLayout)) {
        addChild(root, kLayoutZ);
        if (Node* bar = child<Node>(root, "img_top_bg")) {
            TopBar top(*bar);
            top.setTitle(text("CreateGame"));
            top.addBackWord();
        }
    }

    m_scroll = make<ScrollView>();
    m_scroll->setAnchor({0, 0});
    m_scroll->setBounces(true);
    m_scroll->setContentSize(kFormArea);
    // The content starts exactly as large as the view.
    m_scroll->setInnerContainerSize(kFormArea);
    m_scroll->setPosition(0, 0);
    addChild(m_scroll, kLayoutZ);
    return true;
}

// The form is made once, from the data of the first entry; coming back from a screen above finds it as it was.
void CreateGameView::onEnter() {
    ViewBase::onEnter();
    if (const ViewData* data = viewData()) {
        // A missing "CreateType" falls back to the hall.
        const auto createType = data->getEnumValue<GameConfig::CreateType>("CreateType", GameConfig::CreateInHall);
        UIBase* form = GameFactory::getInstance()->getUIGameConfig(
            GameConfig::TexasHoldem, createType, data->getInt("TargetID"), data->getString("TargetName"));
        if (form)
            m_scroll->innerContainer()->addChild(form, kFormZ);
    }
    // Dropping the data is what keeps the form to one: the next entry finds no ViewData and adds
    // no second form over the first.
    setUserData(nullptr);
}

}  // namespace zavolo
