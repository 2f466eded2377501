/*
 * Walks the manager's friend groups by key instead of in map order, which puts "#" after the
 * letters. Counting uses the same walk, so its result agrees with the sections a list would draw.
 */
#include "hall/ui/friends/FriendSections.h"

#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

namespace zavolo {

void FriendSections::forEach(const std::function<void(const std::string&, const Friends&)>& each) {
    const ContactsDataManager::FriendGroups& groups = ContactsDataManager::getInstance()->getContactsDataList();
    std::string key = "A";
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        key[0] = letter;
        if (const auto found = groups.find(key); found != groups.end())
            each(key, found->second);
    }
    if (const auto others = groups.find("#"); others != groups.end())
        each(others->first, others->second);
}

Node* FriendSections::makeHeader(const std::string& key) {
    Node* header = loadLayout(kHeaderLayout);
    if (!header)
        return nullptr;
    if (auto* name = child<Text>(header, "tfRegion"))
        name->setString(key);
    return header;
}

// A group that is present but empty is counted too, since forEach tests just for the key.
int FriendSections::count() {
    int sections = 0;
    forEach([&](const std::string&, const Friends&) { ++sections; });
    return sections;
}

}  // namespace zavolo
