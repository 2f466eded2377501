/*
 * Checks how pictures of players, clubs and backgrounds are fetched, stored and announced to their
 * listeners. A test creates a request, adds listeners and asks for a path; the answer comes inside
 * that call when the picture needs no download, and otherwise after the file queue has fetched it.
 * Listeners append what they hear to the fixture's shared list, including their own deletion, so
 * one list shows delivery, order and lifetime. Requests are either kept by the fixture and
 * detached at its end, or handed to the file manager, which merges requests for the same user or
 * club.
 */
#include <algorithm>
#include <filesystem>

#include "engine/io/Files.h"
#include "hall/data/UserData.h"
#include "net/files/VxHttpFileQueue.h"
#include "net/heads/HttpFileManager.h"
#include "net/heads/HttpHeadInfoDelegate.h"
#include "net/requests/VxHttpClient.h"
#include "tests/net/WebServiceFixture.h"

namespace zavolo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;
using testing::UnorderedElementsAre;

// A plain listener, owned by the requests it listens to, that writes what it hears into the test's list: the
// pictures, failed downloads, and its own end.
class PictureListener : public HttpHeadInfoDelegate {
public:
    // The list is held by reference and gets an entry even from the destructor, so it must outlive
    // the request that owns the listener.
    PictureListener(std::vector<std::string>& heard, std::string name) : m_heard(heard), m_name(std::move(name)) {}
    // This entry lets a test see that a served listener was released, and that it happened once.
    ~PictureListener() override { m_heard.push_back(m_name + " deleted"); }

    // Entries read like "first head <path>", or "me my head <path>" for the user's own picture.
    void didGetHeadImage(bool isMine, HttpHeadInfo* info) override {
        m_heard.push_back(m_name + (isMine ? " my head " : " head ") + info->getHeaderPath());
    }
    void didGetClubIcon(HttpHeadInfo* info) override { m_heard.push_back(m_name + " club " + info->getClubIconPath()); }
    void didGetBackImage(HttpHeadInfo* info) override {
        m_heard.push_back(m_name + " back " + info->getBackPictPath());
    }
    void didGetOtherBackImage(HttpHeadInfo* info) override {
        m_heard.push_back(m_name + " other back " + info->getBackPictPath());
    }
    // A download that worked is told of as a picture; which comes first depends on the order of the listeners.
    void oneHttpFileFinished(bool ok, VxHttpFileItem* /*item*/, int code) override {
        if (!ok)
            m_heard.push_back(m_name + " file failed " + std::to_string(code));
    }

private:
    std::vector<std::string>& m_heard;
    std::string m_name;
};

// Serves small pictures and one missing address, and cleans up the requests that tests leave
// behind.
class HeadPictures : public WebServiceFixture {
protected:
    HeadPictures() {
        // User 1 is the player of this client, so user 7 in the tests is somebody else.
        UserData::getInstance()->setUserID(1);
        // The three pictures are made with different sizes, so a stored file can be matched to the
        // address it came from.
        answer("/photo/7.png", pngBytes(40), "image/png");
        answer("/club/5.png", pngBytes(90), "image/png");
        answer("/backs/wall_7.png", pngBytes(140), "image/png");
        answer("/missing.png", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("not here", "text/plain");
        });
    }
    // The order matters: first the client's queue drains, then the kept requests are detached, and
    // last a frame step lets go of pooled objects. Listeners deleted on the way still write to the
    // list, which is destroyed after this body.
    ~HeadPictures() override {
        EXPECT_TRUE(waitUntil([] { return VxHttpClient::getInstance()->queuedCount() == 0; }));
        for (HttpHeadInfo* info : m_detachAtEnd)
            info->detechSelf();
        m_detachAtEnd.clear();
        // What is still in the frame's pool goes while the listeners' list is there.
        step();
    }

    // Returns a raw pointer whose ownership passes to the request it is added to.
    PictureListener* listener(const std::string& name) { return new PictureListener(heard, name); }
    // The request, detached when the test ends, when nobody else is done with it by then.
    HttpHeadInfo* keep(HttpHeadInfo* info) {
        // The stored reference keeps the returned pointer valid until the fixture ends, even after
        // the others have let go of the request.
        m_detachAtEnd.emplace_back(info);
        return info;
    }
    static std::string local(const std::string& path) { return engine::files().writablePath() + path; }
    bool queueDone() {
        return waitUntil([] { return VxHttpFileQueue::getInstance()->itemCount() == 0; });
    }
    // Waits for at least this many entries; the matcher that follows checks the exact list and so
    // catches extra ones.
    bool heardAll(std::size_t count) {
        return waitUntil([&] { return heard.size() >= count; });
    }

    // Declared before the kept requests, so it is also destroyed after them.
    std::vector<std::string> heard;

private:
    std::vector<RefPtr<HttpHeadInfo>> m_detachAtEnd;
};

// Holds the server's answer back to look at the time between request and arrival: the getter
// already returns a fallback, but listeners hear nothing yet.
TEST_F(HeadPictures, AMissingPhotoShowsTheFallbackUntilItArrivesAndThenEachListenerHearsItOnce) {
    hold("/photo/7.png");
    HttpHeadInfo* info =
        keep(HttpHeadInfo::create(1, HttpHeadInfo::kPhotoFace, url("/photo/7.png").c_str(), 7, HttpImageTypeHead));
    info->addDelegate(listener("first"));
    info->addDelegate(listener("second"));
    info->aysnGetHeaderPath();
    // Makes sure the request has reached the server, so the silence checked next is not just a
    // download that has yet to begin.
    ASSERT_TRUE(held("/photo/7.png", 1));
    step(2);
    EXPECT_THAT(heard, IsEmpty()) << "nobody hears of a photo that is still on its way";
    EXPECT_EQ(info->getHeaderPath(), "res/ui/common/user_ico.png");

    release("/photo/7.png");
    // Two listeners with a picture and a deletion each make four entries. Their order between
    // listeners is left open.
    ASSERT_TRUE(heardAll(4));
    const std::string photo = local("HeadIcon/photo_7.png");
    EXPECT_THAT(heard,
                UnorderedElementsAre("first head " + photo, "first deleted", "second head " + photo, "second deleted"));
    EXPECT_EQ(engine::files().read(photo), pngBytes(40));

    // Marking the head dirty does not cause a second fetch here: the stored file answers inside
    // the call, so the list grows from 4 to 6 without a wait and the server still counts one
    // request.
    info->setHeadDirty();
    info->addDelegate(listener("later"));
    info->aysnGetHeaderPath();
    EXPECT_EQ(heard.size(), 6U) << "a fetched photo is answered at once";
    EXPECT_EQ(heard[4], "later head " + photo);
    EXPECT_EQ(arrivalCount("/photo/7.png"), 1U);
}

// The default face takes its fallback from the viewer's own gender, while a photo that has not
// arrived takes it from the other player's.
TEST_F(HeadPictures, TheFallbackFollowsGenderAndAFailedDownloadTellsOnlyTheQueueOutcome) {
    struct Case {
        int myGender;
        int theirGender;
        int face;
        const char* fallback;
        bool fetched;
    };
    // The two genders differ in each row, so using the wrong one shows. In the first row the
    // viewer's 1 gives "user_ico.png", whereas the other player's 0 would give
    // "user_ico_gril.png".
    const Case cases[] = {
        {1, 0, HttpHeadInfo::kDefaultFace, "res/ui/common/user_ico.png", false},
        {0, 1, HttpHeadInfo::kDefaultFace, "res/ui/common/user_ico_gril.png", false},
        {1, 0, HttpHeadInfo::kPhotoFace, "res/ui/common/user_ico_gril.png", true},
        {0, 2, HttpHeadInfo::kPhotoFace, "res/ui/common/user_ico.png", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.myGender << " " << c.theirGender << " " << c.face);
        heard.clear();
        UserData::getInstance()->setGender(c.myGender);
        HttpHeadInfo* info =
            keep(HttpHeadInfo::create(c.theirGender, c.face, url("/missing.png").c_str(), 9, HttpImageTypeHead));
        PictureListener* viewer = listener("viewer");
        info->addDelegate(viewer);
        info->aysnGetHeaderPath();
        // A default face is complete at once, so its listener is served and deleted within the
        // call, although an address was given.
        if (!c.fetched) {
            EXPECT_THAT(heard, ElementsAre(std::string("viewer head ") + c.fallback, "viewer deleted"));
            continue;
        }
        ASSERT_TRUE(heardAll(1));
        // The failure is heard first; waiting for the queue as well leaves time for a wrong second
        // entry to show up.
        ASSERT_TRUE(queueDone());
        EXPECT_THAT(heard, ElementsAre("viewer file failed 404")) << "a failed photo is no picture";
        EXPECT_EQ(info->getHeaderPath(), c.fallback);
        // A failed download does not use the listener up: it stays attached until it is removed or
        // a picture arrives.
        EXPECT_TRUE(info->hasDelegate(viewer)) << "the listener still waits";
        // Takes the listener off by hand, since no picture will come to release it before the next
        // row.
        info->removeDelegate(viewer);
    }
    // Counts the two photo rows; the two default-face rows sent nothing.
    EXPECT_EQ(arrivalCount("/missing.png"), 2U);
}

// Contrasts an icon answered inside the call with one that has to be downloaded first.
TEST_F(HeadPictures, AClubIconIsAnsweredWithTheFallbackWithoutAnAddressAndWithTheIconOnceItArrives) {
    HttpHeadInfo* bare = keep(HttpHeadInfo::createClubIcon("", 4, HttpImageTypeClubIcon));
    bare->addDelegate(listener("bare"));
    bare->aysnGetClubIconPath();
    EXPECT_THAT(heard, ElementsAre("bare club res/ui/common/club_ico@2x.png", "bare deleted"));

    heard.clear();
    HttpHeadInfo* icon = keep(HttpHeadInfo::createClubIcon(url("/club/5.png").c_str(), 5, HttpImageTypeClubIcon));
    icon->addDelegate(listener("members"));
    icon->aysnGetClubIconPath();
    // The getter returns the fallback while the icon is on its way, but the listener is not told
    // of it, since its one notice is meant for the real icon.
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_EQ(icon->getClubIconPath(), "res/ui/common/club_ico@2x.png");
    ASSERT_TRUE(heardAll(2));
    // The file is named after the club's id, 5, and not after the last part of the address.
    const std::string path = local("ClubIcon/clubIcon_5.png");
    EXPECT_THAT(heard, ElementsAre("members club " + path, "members deleted"));
    EXPECT_EQ(engine::files().read(path), pngBytes(90));
}

// Requests go to the manager here instead of keep(). It holds one request per user or club, and a
// later one passes its listeners to the one already held.
TEST_F(HeadPictures, ASecondRequestForOneUserOrClubJoinsTheCachedOneAndHandsItsListenersOver) {
    HttpFileManager* manager = HttpFileManager::getInstance();
    // Holding the answer keeps the first request unfinished while the second one joins it.
    hold("/photo/7.png");
    HttpHeadInfo* first =
        HttpHeadInfo::create(0, HttpHeadInfo::kPhotoFace, url("/photo/7.png").c_str(), 7, HttpImageTypeHead);
    first->addDelegate(listener("first"));
    manager->getPlayerHeaderPath(first);
    HttpHeadInfo* second =
        HttpHeadInfo::create(0, HttpHeadInfo::kPhotoFace, url("/photo/7.png").c_str(), 7, HttpImageTypeHead);
    second->addDelegate(listener("second"));
    PictureListener* leaving = listener("leaving");
    second->addDelegate(leaving);
    manager->getPlayerHeaderPath(second);
    // Compares pointers: the cached request is still the first. After the handover the test must
    // not touch "second" again.
    EXPECT_EQ(manager->getPlayerHeader(7), first);
    ASSERT_TRUE(held("/photo/7.png", 1));
    step(2);
    EXPECT_THAT(heard, IsEmpty()) << "the second request has gone, and its listeners live on in the first";

    // Finds the listener by its pointer in whichever request holds it now, here the first, and
    // deletes it at once without disturbing the others.
    manager->stopGetPlayerHeaderPath(leaving);
    EXPECT_THAT(heard, ElementsAre("leaving deleted"));
    release("/photo/7.png");
    // One entry from the listener that left, plus a picture and a deletion from each of the other
    // two.
    ASSERT_TRUE(heardAll(5));
    const std::string photo = local("HeadIcon/photo_7.png");
    EXPECT_THAT(heard, UnorderedElementsAre("leaving deleted", "first head " + photo, "first deleted",
                                            "second head " + photo, "second deleted"));
    EXPECT_EQ(arrivalCount("/photo/7.png"), 1U);

    // The same joining for club icons, this time without holding the answer; the server must still
    // see one request.
    heard.clear();
    for (const char* name : {"one", "two"}) {
        HttpHeadInfo* icon = HttpHeadInfo::createClubIcon(url("/club/5.png").c_str(), 5, HttpImageTypeClubIcon);
        icon->addDelegate(listener(name));
        manager->getClubIconPath(icon);
    }
    ASSERT_TRUE(heardAll(4));
    const std::string path = local("ClubIcon/clubIcon_5.png");
    EXPECT_THAT(heard, UnorderedElementsAre("one club " + path, "one deleted", "two club " + path, "two deleted"));
    EXPECT_EQ(arrivalCount("/club/5.png"), 1U);
    EXPECT_NE(manager->getClubHeader(5), nullptr);
}

// Tells the test what it hears, as a plain queue listener.
class ImageListener : public VxHttpFileQueueDelegate {
public:
    ImageListener(std::vector<std::string>& heard, std::string name) : m_heard(heard), m_name(std::move(name)) {}
    void oneHttpFileFinished(bool ok, VxHttpFileItem* item, int code) override {
        // The path comes last, so an item without a path leaves an entry that ends in a space,
        // such as "dots failed 23 ".
        m_heard.push_back(m_name + (ok ? " ok " : " failed ") + std::to_string(code) + " " + item->getPath());
    }

private:
    std::vector<std::string>& m_heard;
    std::string m_name;
};

// Unlike head requests, an image item keeps its listeners after it has told them, so they hear of
// later rounds as well.
TEST_F(HeadPictures, OneImageNameIsOneCachedItemThatTellsEachListenerOfEveryRequest) {
    HttpFileManager* manager = HttpFileManager::getInstance();
    auto* first = new ImageListener(heard, "first");
    auto* second = new ImageListener(heard, "second");
    // Both requests are made before the test waits, so both listeners are on the item by the time
    // the outcomes come.
    manager->aysnGetImage(url("/club/5.png").c_str(), "banner.png", nullptr, first);
    manager->aysnGetImage(url("/club/5.png").c_str(), "banner.png", nullptr, second);
    ASSERT_TRUE(queueDone());
    step(2);

    const std::string path = local("HeadIcon/banner.png");
    EXPECT_EQ(manager->imageCount(), 1U);
    ASSERT_NE(manager->getImage(path), nullptr);
    EXPECT_TRUE(manager->getImage(path)->hasDelegate(first));
    EXPECT_TRUE(manager->getImage(path)->hasDelegate(second));
    EXPECT_EQ(arrivalCount("/club/5.png"), 1U) << "the second turn finds the file in place";
    // The item goes through the queue once per request and tells both listeners each time: two
    // rounds for two listeners, so two entries each.
    EXPECT_EQ(std::ranges::count(heard, "first ok 0 " + path), 2);
    EXPECT_EQ(std::ranges::count(heard, "second ok 0 " + path), 2);

    manager->stopGetImage(first);
    // The pointer is used for comparison alone, because the listener may be gone once it has been
    // stopped.
    EXPECT_FALSE(manager->getImage(path)->hasDelegate(first));
}

// Names and suffixes can come from outside the program, so each has to end up as a plain file name
// directly inside its picture folder.
TEST_F(HeadPictures, NamesFromRepliesAndAddressesNeverLeadOutOfTheirFolder) {
    HttpFileManager* manager = HttpFileManager::getInstance();
    const std::string headFolder = local("HeadIcon/");
    for (const char* name : {"../escape.png", "/etc/passwd", "sub/../../../x.png", "a\\..\\b.png"}) {
        SCOPED_TRACE(name);
        const std::string file = manager->getLoacalFileName(name);
        EXPECT_THAT(file, StartsWith(headFolder));
        // No further slash after the folder means that the whole name is one path component and
        // cannot climb or open a subfolder.
        EXPECT_EQ(file.find('/', headFolder.size()), std::string::npos);
    }
    // Two dots contain no slash to replace and would still mean the parent folder, so the name is
    // refused with an empty result.
    EXPECT_EQ(manager->getLoacalFileName(".."), "");

    manager->aysnGetImage(url("/club/5.png").c_str(), "../../outside.png", nullptr, new ImageListener(heard, "image"));
    manager->aysnGetImage(url("/club/5.png").c_str(), "..", nullptr, new ImageListener(heard, "dots"));
    ASSERT_TRUE(queueDone());
    // Slashes become underscores, so "../../outside.png" is stored as ".._.._outside.png". The
    // refused name still reports to its listener, as a failure with an empty path.
    EXPECT_THAT(heard, UnorderedElementsAre("image ok 0 " + headFolder + ".._.._outside.png", "dots failed 23 "));
    EXPECT_FALSE(std::filesystem::exists(local("../outside.png")));

    HttpHeadInfo* account = keep(HttpHeadInfo::create(0, 10, "", 42, HttpImageTypeHead));
    account->setFileSuffix("../../../evil");
    // The name is "account_42", a dot and the suffix with its slashes replaced: "." followed by
    // ".._.._.._evil" gives the three dots in a row.
    EXPECT_EQ(account->getAccountImagePath(), headFolder + "account_42..._.._.._evil");

    heard.clear();
    HttpHeadInfo* back = keep(HttpHeadInfo::createBackInfo(7, 3, HttpImageTypeBack));
    // A background file is named after the last part of its address, and here that part is "..".
    back->setUrl(url("/backs/..").c_str());
    back->addDelegate(listener("wall"));
    back->getPlayerBackPict();
    ASSERT_TRUE(queueDone());
    clearLog();
    EXPECT_THAT(heard, ElementsAre("wall file failed 23")) << "no background file for an address without a name";
}

// The second request is for a club and not for the player, yet it has the same address and
// therefore the same file.
TEST_F(HeadPictures, ABackgroundPictureIsFetchedOnceAndThenAnsweredFromItsFile) {
    HttpHeadInfo* mine = keep(HttpHeadInfo::createBackInfo(7, 3, HttpImageTypeBack));
    mine->setUrl(url("/backs/wall_7.png").c_str());
    mine->addDelegate(listener("own"));
    mine->getPlayerBackPict();
    ASSERT_TRUE(heardAll(2));
    // The name comes from the address, so requests with different owners can share one stored
    // picture.
    const std::string path = local("BackGroup/wall_7.png");
    EXPECT_THAT(heard, ElementsAre("own back " + path, "own deleted"));

    heard.clear();
    HttpHeadInfo* club = keep(HttpHeadInfo::createClubBackInfo(5, 1, HttpImageTypeOtherBack));
    club->setUrl(url("/backs/wall_7.png").c_str());
    club->addDelegate(listener("club"));
    club->getPlayerBackPict();
    // Checked without a wait, because the stored file answers inside the call. The image type
    // given at creation decides that the "other back" callback is used.
    EXPECT_THAT(heard, ElementsAre("club other back " + path, "club deleted"));
    EXPECT_EQ(arrivalCount("/backs/wall_7.png"), 1U);
    EXPECT_EQ(club->getPickID(), 1);
}

// Fetching takes two steps: the service is asked for the picture's address, then that address is
// downloaded. Account 42 goes through, 43 is cancelled in between and 44 gets an error from the
// service.
TEST_F(HeadPictures, TheAccountPictureIsFetchedFromTheAddressTheServiceGivesUnlessCancelledOrRefused) {
    answer("/", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string player = request.get_param_value("player_id");
        if (player == "44")
            response.set_content(R"({"errcode":-3})", "application/json");
        else
            response.set_content(R"({"errcode":0,"data":{"avatar":")" + url("/avatar/" + player) + R"("}})",
                                 "application/json");
    });
    answer("/avatar/42", pngBytes(200), "image/jpeg");
    answer("/avatar/43", pngBytes(210), "image/jpeg");

    std::vector<RefPtr<HttpHeadInfo>> heads;
    for (const char* code : {"42", "43", "44"}) {
        heads.push_back(HttpHeadInfo::createMyHead(10, code, std::stoi(code), HttpImageTypeHead));
        heads.back()->requestImageUrl();
    }
    // Cancelled after its question was sent, so the service still counts three requests; what must
    // not follow is the download.
    heads[1]->setIsCancel(true);
    // Besides the expected counts, both queues must be empty. Otherwise the check that account 43
    // was not fetched could pass merely because it came too early.
    ASSERT_TRUE(waitUntil([&] {
        return arrivalCount("/") == 3 && arrivalCount("/avatar/42") == 1 &&
               VxHttpClient::getInstance()->queuedCount() == 0 && VxHttpFileQueue::getInstance()->itemCount() == 0;
    }));
    step(2);

    EXPECT_EQ(engine::files().read(local("HeadIcon/account_42")), pngBytes(200));
    // The address "/avatar/42" has no extension, so the suffix has to come from the reply's
    // content type, image/jpeg.
    EXPECT_EQ(heads[0]->getFileSuffix(), "jpeg");
    EXPECT_EQ(arrivalCount("/avatar/43"), 0U) << "a cancelled request is not fetched";
    EXPECT_EQ(arrivals("/")[0].params.find("player_id")->second, "42");
    // These requests were not given to keep(), so the test detaches them itself.
    for (const RefPtr<HttpHeadInfo>& head : heads)
        head->detechSelf();
}

// The user's own head has a photo entry, an account entry and a system entry, and the face id
// passed to switchHead picks one of them.
TEST_F(HeadPictures, TheOwnHeadSwitchesAmongItsThreeEntries) {
    HttpFileManager* manager = HttpFileManager::getInstance();
    // Puts the own photo on disk beforehand, so that the request near the end can be answered from
    // the file.
    ASSERT_TRUE(engine::files().write(manager->getMyHeaderPath(), pngBytes(7)));
    EXPECT_EQ(manager->getMyHeaderPath(), local("HeadIcon/photo_1.png"));
    // The order of the arguments is photo, account, system. The account entry carries the code
    // "1", by which it is recognised below.
    manager->setMyHeads(HttpHeadInfo::createMyHead(HttpHeadInfo::kPhotoFace, "", 1, HttpImageTypeHead),
                        HttpHeadInfo::createMyHead(HttpFileManager::faceIdByLoginType(1), "1", 1, HttpImageTypeHead),
                        HttpHeadInfo::createMyHead(0, "", 1, HttpImageTypeHead));
    EXPECT_EQ(HttpFileManager::faceIdByLoginType(0), 0);

    manager->switchHead(HttpHeadInfo::kPhotoFace);
    ASSERT_NE(manager->getMyHeader(), nullptr);
    EXPECT_EQ(manager->getMyHeader()->getFaceID(), HttpHeadInfo::kPhotoFace);
    manager->switchHead(10);
    EXPECT_EQ(manager->getMyHeader()->getFaceCode(), "1");
    // The system entry was created with face id 0. Switching to 3 selects it and stores the 3 in
    // it, so one entry stands for different system faces.
    manager->switchHead(3);
    EXPECT_EQ(manager->getMyHeader()->getFaceID(), 3) << "the system entry takes the face id";
    EXPECT_TRUE(logged("HttpFileManager::setFaceID 1 "));

    // The system face is the current one at this point, yet this call still answers with the
    // photo.
    manager->aysnGetPhotoHeaderPath(listener("me"));
    EXPECT_THAT(heard, ElementsAre("me my head " + local("HeadIcon/photo_1.png"), "me deleted"))
        << "my own photo in place is shown without a download";
    // After the cleanup there is no current entry, so callers of getMyHeader() have to expect
    // null.
    manager->cleanMyHeader();
    EXPECT_EQ(manager->getMyHeader(), nullptr);
}

}  // namespace
}  // namespace zavolo
