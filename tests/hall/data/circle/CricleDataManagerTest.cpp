/*
 * Feeds hand-built circle lists to the shared circle manager and checks which groups it holds and
 * what its count says. Records are laid out byte by byte, joined into one buffer and loaded as a
 * single reply, then read back through the manager's map. The map and the count are checked
 * separately because removal changes only the map.
 */
#include "hall/data/circle/CricleDataManager.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using testing::ElementsAre;

// The members text takes what is left after its offset: 580 - 68 = 512 bytes.
constexpr std::size_t kRecord = 580;

// A circle-list record laid out by hand: the id at 0, the name from 4 and the members from 68.
Bytes circle(std::int32_t id, const std::string& name, const std::string& members) {
    Bytes record(kRecord, 0);
    std::memcpy(record.data(), &id, sizeof id);
    // No terminator is written; a shorter name ends at the zero fill. A 64-byte name runs from 4
    // to 67 and touches the members at 68.
    std::copy(name.begin(), name.end(), record.begin() + 4);
    std::copy(members.begin(), members.end(), record.begin() + 68);
    return record;
}

Bytes joined(std::initializer_list<Bytes> records) {
    Bytes bytes;
    for (const Bytes& record : records)
        append(bytes, record);
    return bytes;
}

class Circles : public EngineTest {
protected:
    static CricleDataManager& circles() { return *CricleDataManager::getInstance(); }
    static void load(const Bytes& bytes) {
        // The length is 16 bits wide, so a list can hold at most 112 records (64,960 bytes); 113
        // would wrap to 4.
        circles().loadCricleListData(bytes.data(), static_cast<unsigned short>(bytes.size()));
    }
    static std::vector<int> ids() {
        std::vector<int> held;
        for (const auto& [id, group] : circles().getCricleList())
            held.push_back(id);
        return held;
    }
};

TEST_F(Circles, AListAddsEachGroupOnceAndKeepsTheFirstOfAnId) {
    const std::string fullName(64, 'N');
    load(joined({circle(7, "Poker pals", "20031,20032"), circle(-3, fullName, "20033"), circle(7, "Again", "")}));

    EXPECT_THAT(ids(), ElementsAre(-3, 7));
    EXPECT_EQ(circles().getCricleCount(), 2);
    const GroupData& pals = *circles().getCricleList().at(7);
    EXPECT_EQ(pals.getGroupName(), "Poker pals");
    EXPECT_EQ(pals.getMembers(), "20031,20032");
    EXPECT_TRUE(pals.getMemberIDList().empty());
    EXPECT_EQ(circles().getCricleList().at(-3)->getGroupName(), fullName) << "a name that fills its width";
}

TEST_F(Circles, APartialListAddsNothing) {
    const Bytes two = joined({circle(1, "One", ""), circle(2, "Two", "")});
    // The sizes are 1159, 581 and 1. The first two contain a whole record, yet nothing is taken
    // from them: the length is checked before any record is added.
    for (const Bytes& partial : {Bytes(two.begin(), two.end() - 1), Bytes(kRecord + 1, 1), Bytes(1, 1)}) {
        load(partial);
        EXPECT_TRUE(logged("len % sizeof(CMD_CS_GetCricleList_Back) == 0")) << partial.size();
        // Clearing the log makes the next size prove its own message.
        clearLog();
    }
    EXPECT_EQ(circles().getCricleCount(), 0);
    EXPECT_TRUE(circles().getCricleList().empty());
}

TEST_F(Circles, RemovingAGroupKeepsTheCount) {
    load(joined({circle(1, "One", ""), circle(2, "Two", "")}));
    circles().delCricleDataFromList(5);
    EXPECT_THAT(ids(), ElementsAre(1, 2));
    circles().delCricleDataFromList(1);
    EXPECT_THAT(ids(), ElementsAre(2));
    EXPECT_EQ(circles().getCricleCount(), 2);

    // A null group is ignored by both map and count. The count then goes from 2 to 3 with the
    // reloaded group, although the map holds two.
    circles().addCricleToList(nullptr);
    load(joined({circle(1, "One back", "")}));
    EXPECT_THAT(ids(), ElementsAre(1, 2));
    EXPECT_EQ(circles().getCricleCount(), 3);
}

}  // namespace
}  // namespace zavolo
