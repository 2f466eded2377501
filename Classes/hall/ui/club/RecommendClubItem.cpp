#include "hall/ui/club/RecommendClubItem.h"

#include "core/Languages.h"
#include "core/util/Format.h"
#include "core/util/Util.h"
#include "core/view/ViewManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "hall/data/clubs/clubBaseInfo.h"
#include "net/pictures/IconView.h"

namespace zavolo {
namespace {

constexpr float kSeconds = 0.35F;

}  // namespace

RecommendClubItem* RecommendClubItem::create(const wire::CMD_SC_GetGMClubListBack& record,
                                             std::function<bool()> mayTap) {
    auto* row = new RecommendClubItem();
    if (!row->initWithInfo(record, std::move(mayTap))) {
        delete row;
        return nullptr;
    }
    row->autorelease();
    return row;
}

RecommendClubItem::~RecommendClubItem() = default;

bool RecommendClubItem::initWithInfo(const wire::CMD_SC_GetGMClubListBack& record, std::function<bool()> mayTap) {
    if (!Layout::init())
        return false;
    m_mayTap = std::move(mayTap);
    m_record = record;
    Node* root = loadLayout(kLayout);
    if (!root)
        return false;
    addChild(root);
    setAnchor({0, 0});
    setContentSize(root->contentSize());

    m_button = child<Button>(root, "btnItem");
    if (!m_button)
        return false;
    m_button->onClick([this] { onClickClubItem(); });
    m_button->setSwallowTouches(false);
    child<Node>(root, "btnMail")->setVisible(false);
    child<Node>(root, "tfCity")->setVisible(false);

    if (auto* place = child<ImageView>(root, "imgItem")) {
        place->setVisible(false);
        if (IconView* picture = IconView::create({.id = record.clubID, .type = IconTypeClub})) {
            picture->setScale(place->contentSize().width / picture->contentSize().width,
                              place->contentSize().height / picture->contentSize().height);
            picture->setPosition(place->position());
            m_button->addChild(picture, place->z());
        }
    }
    child<Text>(root, "tfName")->setString(record.clubName.str());
    child<Text>(root, "tfPeopleCount")
        ->setString(formatText("%d/%d", static_cast<int>(record.memberCount), static_cast<int>(record.memberLimit)));
    if (auto* introduction = child<Text>(root, "tfIntroduce")) {
        const std::string words = record.introduction.empty() ? text("ClubNoIntroduction") : record.introduction.str();
        introduction->setString(Util::getStrWithWidthLimit(words, introduction->fontName(), introduction->fontSize(),
                                                           introduction->contentSize().width));
    }
    return true;
}

void RecommendClubItem::onClickClubItem() {
    if (m_mayTap && !m_mayTap())
        return;
    clubBaseInfo* club = clubBaseInfo::create();
    club->m_clubID = m_record.clubID;
    club->m_clubName = m_record.clubName.str();
    club->m_clubType = "SearchClub";
    ViewManager::getInstance()->GotoView("ClubInfoLayer", club, ViewManager::Default, kSeconds);
}

}  // namespace zavolo
