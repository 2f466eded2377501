/*
 * Picks one of several queued notices to show, writes its text and counts it down once a second.
 * The addNotice overloads build an entry and pass it to pushNotice, which drops a key already
 * queued and then calls showCurrentData to choose. m_current is a copy of the chosen entry; the
 * entry itself stays in m_queue until deleteNotice removes it, so the duplicate check covers the
 * shown notice too. A countdown that runs out also ends in deleteNotice, which brings up the next
 * notice or hides the strip.
 */
#include "table/UIGameNotice.h"

#include <algorithm>
#include <cstdint>

#include "core/Languages.h"
#include "core/util/ChipSum.h"
#include "core/util/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "protocol/table/TexasHoldemSender.h"

namespace zavolo {
namespace {

constexpr int kUnlimited = -1;
constexpr int kBuyScoreWaitSeconds = 150;
constexpr int kPauseSeconds = 160;
constexpr int kDotSteps = 6;
// Each step is three characters long, so the line keeps its length while the dots move. The index
// falls with the seconds, so the steps play from last to first.
constexpr const char* kDots[kDotSteps] = {"  .", " ..", "...", ".. ", ".  ", "   "};

}  // namespace

UIGameNotice* UIGameNotice::create(Layout* layout) {
    if (!layout)
        return nullptr;
    auto* notice = make<UIGameNotice>();
    if (notice)
        notice->initRootNode(layout);
    return notice;
}

void UIGameNotice::delayInit() {
    Layout* root = getRootLayout();
    m_background = child<ImageView>(root, "img_gamenoticebg");
    m_text = child<Text>(root, "txt_gamenoticeword");
    m_resume = child<Button>(root, "btn_play");
    if (m_resume)
        m_resume->onClick([this] { TexasHoldemSender::sendPauseGame(false, m_gameCode); });
}

void UIGameNotice::actionShow(void* /*data*/) {
    getRootLayout()->setVisible(true);
    actionFinished();
}

void UIGameNotice::actionHidden() {
    getRootLayout()->setVisible(false);
    actionFinished();
}

std::string UIGameNotice::keyOf(GameNoticeType kind) {
    switch (kind) {
        case WaitStartGame:
            return kKeyWaitStartGame;
        case WaitBuyScore:
            return kKeyWaitBuyScore;
        case GamePause:
            return kKeyGamePause;
        default:
            return "";
    }
}

void UIGameNotice::addNotice(GameNoticeType kind, int seconds) {
    GameNoticeData notice{.kind = kind, .key = keyOf(kind), .text = "", .seconds = seconds};
    switch (kind) {
        case WaitStartGame:
            notice.text = text("GameNoticeMessage1");
            notice.seconds = kUnlimited;
            break;
        case WaitBuyScore:
            notice.text = text("GameNoticeMessage2");
            notice.seconds = seconds == kUnlimited ? kBuyScoreWaitSeconds : seconds;
            break;
        case GamePause:
            notice.text = text("GameNoticeMessage3");
            notice.seconds = seconds == kUnlimited ? kPauseSeconds : seconds;
            break;
        default:
            break;
    }
    pushNotice(std::move(notice));
}

void UIGameNotice::addNotice(const std::string& key, const std::string& text, int seconds) {
    if (key.empty())
        return;
    pushNotice({.kind = NoticeKey, .key = key, .text = text, .seconds = seconds});
}

void UIGameNotice::pushNotice(GameNoticeData notice) {
    if (std::ranges::any_of(m_queue, [&](const GameNoticeData& queued) { return queued.key == notice.key; }))
        return;
    // An unlimited notice gives way at once to a new one but stays queued for later. A longer
    // newcomer waits: with 10 seconds left on the current notice, one of 25 is stored as 15.
    const int current = m_current.seconds;
    if (current < 0) {
        clearCurrent();
    } else if (notice.seconds > current) {
        // It waits behind the current notice, so its time counts from when that one ends.
        notice.seconds -= current;
    } else {
        // Wide, for a time limit from the server as low as an int goes.
        const std::int64_t sooner = static_cast<std::int64_t>(current) - notice.seconds;
        for (GameNoticeData& queued : m_queue)
            queued.seconds = chipsOf(queued.seconds - sooner);
        clearCurrent();
    }
    m_queue.push_back(std::move(notice));
    showCurrentData();
}

void UIGameNotice::showCurrentData() {
    show(nullptr);
    if (!m_current.key.empty())
        return;
    // The timed notice that ends first; among unlimited ones only, the latest.
    auto candidate = m_queue.begin();
    // An unlimited candidate gives way to whatever follows it, a timed one only to a shorter timed
    // one: lengths -1, 20, -1, 5 end on 5, and -1, -1 on the second. On an empty queue the body
    // never runs, so candidate is not dereferenced.
    for (auto scanned = m_queue.begin(); scanned != m_queue.end(); ++scanned) {
        if (candidate->seconds < 0 || (scanned->seconds >= 1 && scanned->seconds < candidate->seconds))
            candidate = scanned;
    }
    if (candidate == m_queue.end()) {
        clearCurrent();
        hidden();
        return;
    }
    m_current = *candidate;
    if (m_resume)
        m_resume->setVisible(m_current.key == kKeyGamePause && m_creater);
    if (m_text) {
        m_text->setString(m_current.seconds < 0 ? formatText("%s...", m_current.text)
                                                : formatText("%s%ds...", m_current.text, m_current.seconds));
    }
    unschedule(kClockKey);
    schedule(kClockKey, {.interval = 1, .delay = 0, .repeat = Timing::kForever}, [this](float) { tick(); });
}

void UIGameNotice::tick() {
    int seconds = m_current.seconds;
    // A notice of 3 seconds is rewritten as 2 and then 1, and the third tick deletes it, so no
    // tick writes a 0.
    if (seconds == 1) {
        // A copy: deleting clears the current notice, key and all.
        const std::string key = m_current.key;
        deleteNotice(key);
        return;
    }
    seconds = chipsOf(static_cast<std::int64_t>(seconds) - 1);
    m_current.seconds = seconds;
    // The remainder of a negative count is negative, so 6 is added before the second remainder: -2
    // gives 4, the step ".  ". An unlimited notice would otherwise index before the array.
    const char* dots = kDots[((seconds % kDotSteps) + kDotSteps) % kDotSteps];
    if (m_text) {
        m_text->setString(seconds < 0 ? formatText("%s%s", m_current.text, dots)
                                      : formatText("%s%ds%s", m_current.text, seconds, dots));
    }
}

void UIGameNotice::deleteNotice(GameNoticeType kind) {
    deleteNotice(keyOf(kind));
}

// Works for a shown and for a waiting notice; showCurrentData picks again only if the current one
// was cleared. The key must not refer into getCurrentData(), because clearCurrent would empty it
// before the queue is searched.
void UIGameNotice::deleteNotice(const std::string& key) {
    if (m_current.key == key) {
        if (key == kKeyGamePause || key == kKeyWaitBuyScore)
            unschedule(kClockKey);
        clearCurrent();
    }
    const auto queued = std::ranges::find_if(m_queue, [&](const GameNoticeData& notice) { return notice.key == key; });
    if (queued != m_queue.end())
        m_queue.erase(queued);
    showCurrentData();
}

}  // namespace zavolo
