#pragma once

#include <string>

#include "core/view/UIBase.h"
#include "protocol/GameConfig.h"

namespace engine {
class Button;
class ListView;
}  // namespace engine

namespace zavolo {

// The table creator's list of buy-ins that wait for an answer. A title row names the table and where it was made;
// under it each request has the player's picture, name and amount, an agree and a reject button, and goes away by
// itself when its time runs out. The rows are the only record of what waits. The table's apply button (not part of
// the panel, owned by the table's layout) is shown exactly while a request waits; tapping it opens the panel, which
// slides in from the right. The table view makes it once; GL thread only.
class UIBuyScoreApply : public UIBase {
public:
    // Null without a layout.
    static UIBuyScoreApply* create(Layout* layout);
    ~UIBuyScoreApply() override;

    // Keeps the table's data and builds the panel with its title row the first time.
    void setBuyScoreApplyData(int gameCode, std::string gameName, std::string originName,
                              GameConfig::CreateType originType, Button* applyButton);
    // Lists a request and shows the apply button; the panel stays as it is.
    void noticeApply(int playerID, const std::string& name, int score, int secondsLeft);

    void addTitle(const std::string& gameName, const std::string& originName, GameConfig::CreateType originType);
    void addContent(int playerID, const std::string& name, int score, int secondsLeft);
    // Shows the apply button while a request waits, and otherwise hides it and closes the panel.
    void checkNotice();

    // How many requests wait.
    int getApplyCount() const;
    ListView* getList() const { return m_list; }
    bool isOpen() const { return m_open; }

    // The language key of the name of a place where tables are made; null for an unknown one.
    static const char* originTypeKey(int originType);

protected:
    void delayInit() override;
    void actionShow(void* data) override;
    void actionHidden() override;

private:
    // Takes the row of a request out of the list, when it is still there.
    void removeRow(Node* row);
    void answer(Node* row, bool agree, int playerID, int score);

    Layout* m_titleTemplate = nullptr;
    Layout* m_applyTemplate = nullptr;
    ListView* m_list = nullptr;
    Button* m_applyButton = nullptr;
    int m_gameCode = 0;
    std::string m_gameName;
    std::string m_originName;
    GameConfig::CreateType m_originType = GameConfig::CreateInHall;
    // Opened and not yet asked to close.
    bool m_open = false;
};

}  // namespace zavolo
