/*
 * Runs avatar views against a test web service that answers look-ups for members and clubs with
 * picture addresses on the same server. The constructor registers these answers and starts a
 * scene; a test then adds avatars to it, often while a picture's answer is held back, and releases
 * the answer later. Each check compares what a view shows, read from its child nodes, with a
 * placeholder file or with the cache path of an id, and many also count the requests that reached
 * the server. Tests wait until the HTTP client is idle before they conclude that something did not
 * happen.
 */
#include "core/Languages.h"
#include "core/util/XmlAnalyser.h"
#include "engine/io/Files.h"
#include "engine/io/HttpClient.h"
#include "engine/scene/Clipper.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "net/pictures/IconCenter.h"
#include "net/pictures/IconView.h"
#include "tests/net/WebServiceFixture.h"

namespace zavolo {
namespace {

using Data = IconView::IconData;

// Avatars on a screen, with the account service answering each look-up with a picture address on the same server.
class Avatars : public WebServiceFixture {
protected:
    Avatars() {
        answer("/api/member/getheadimg", [this](const httplib::Request& request, httplib::Response& response) {
            // Doubled braces are how fmt writes a single one. The member answer holds an array
            // with a "filepath" in its first element, while the club answer below holds a plain
            // object with a "headimg".
            response.set_content(fmt::format(R"({{"errcode":0,"data":[{{"filepath":"{}"}}]}})", userPicture(request)),
                                 "application/json");
        });
        answer("/api/club/getheadimg", [this](const httplib::Request& request, httplib::Response& response) {
            response.set_content(fmt::format(R"({{"errcode":0,"data":{{"headimg":"{}"}}}})",
                                             url("/pic/club" + request.get_param_value("cid") + ".png")),
                                 "application/json");
        });
        // The shade tells the pictures apart: 40 * 5 = 200 and 40 * 6 = 240 both fit a byte, while
        // an id of 7 would give 280 and wrap to 24. A later check on the cached file of user 5
        // relies on the 200.
        for (int id : {5, 6})
            answer(fmt::format("/pic/user{}.png", id), pngBytes(static_cast<std::uint8_t>(40 * id)), "image/png");
        answer("/pic/club3.png", pngBytes(200), "image/png");
        answer("/pic/slow.png", pngBytes(90), "image/png");

        m_scene = make<Scene>();
        m_scene->addChild(make<ColorLayer>(Color::rgb(242, 244, 246)));
        engine::director().runWithScene(m_scene);
        step();
    }

    // Where the service says the picture of a user is; a test may name other addresses.
    std::string userPicture(const httplib::Request& request) {
        // The answer handlers may run on a server thread while the test adds addresses, so both
        // sides take the lock around the map.
        const std::lock_guard lock(m_mutex);
        const std::string id = request.get_param_value("mids");
        const auto special = m_addresses.find(id);
        return special != m_addresses.end() ? special->second : url("/pic/user" + id + ".png");
    }
    // Call this before the avatar is created, because the look-up reads the address when it is
    // answered. The key is the id as decimal text, the same form as the "mids" parameter.
    void pictureOf(int id, std::string address) {
        const std::lock_guard lock(m_mutex);
        m_addresses[std::to_string(id)] = std::move(address);
    }

    IconView* avatar(const Data& data, Vec2 place = {375, 667}) {
        IconView* view = IconView::create(data);
        view->setPosition(place);
        m_scene->addChild(view);
        return view;
    }

    // The file that a view shows, clipped or not.
    static std::string shown(const IconView& view) {
        // An unclipped placeholder is a direct child with this name, so it is tried first. A
        // fetched picture, or a placeholder with clipping on, sits inside the clipper instead.
        if (auto* placeholder = dynamic_cast<ImageView*>(view.childByName(IconView::kDefaultIconName)))
            return placeholder->picture();
        const auto& clipped = view.clipper()->children();
        // An empty result means the view shows no picture at all. The cast to a reference throws
        // if the clipped child is not an image, which fails the test instead of hiding the
        // surprise.
        return clipped.empty() ? "" : dynamic_cast<ImageView&>(*clipped.front()).picture();
    }
    static bool downloading(const IconView& view) { return view.childByName(IconView::kDownloadingName); }
    static bool ringed(const IconView& view) { return view.childByName(IconView::kBorderName); }

    std::string cached(int id, IconType type = IconTypeUser) {
        return IconCenter::getInstance()->getLocalIconPath(id, type);
    }
    // Counts of requests and checks that nothing changed mean something only after this, since a
    // request under way could still alter them.
    bool idle() {
        return waitUntil([] { return engine::http().isIdle(); });
    }
    // Picture downloads are left out, so a test can tell how often the service was asked from how
    // often a file was fetched.
    std::size_t lookUps() { return arrivalCount("/api/member/getheadimg") + arrivalCount("/api/club/getheadimg"); }

    Scene* m_scene = nullptr;

private:
    std::mutex m_mutex;
    std::map<std::string, std::string> m_addresses;
};

TEST_F(Avatars, AnAvatarShowsItsPlaceholderThenTheFetchedPictureClippedAndRinged) {
    // With the answer held back, the placeholder and the download label stay long enough to be
    // checked.
    hold("/pic/user5.png");
    IconView* view = avatar({.id = 5});
    EXPECT_EQ(shown(*view), "res/ui/common/user_ico.png");
    EXPECT_FALSE(ringed(*view));
    ASSERT_TRUE(held("/pic/user5.png", 1));
    step();
    EXPECT_TRUE(downloading(*view));
    EXPECT_EQ(dynamic_cast<Text&>(*view->childByName(IconView::kDownloadingName)).string(), "...");

    release("/pic/user5.png");
    // The ring serves as the sign that the fetched picture is in place, so the checks after it
    // need no further wait.
    ASSERT_TRUE(waitUntil([&] { return ringed(*view); }));
    EXPECT_EQ(shown(*view), cached(5));
    EXPECT_FALSE(downloading(*view));
    const Size size = view->contentSize();
    // Both sides grow by 3.6 percent of the width, the height too. A view of 100 by 120 would get
    // a ring of 103.6 by 123.6.
    EXPECT_EQ(view->childByName(IconView::kBorderName)->contentSize(),
              (Size{size.width + size.width * 0.036F, size.height + size.width * 0.036F}));
    // The cache keeps the bytes as they were served; 200 is the shade that the constructor gave
    // user 5.
    EXPECT_EQ(engine::files().read(cached(5)), pngBytes(200));
    EXPECT_EQ(XmlAnalyser(engine::files().writablePath() + "ImageIcon/config.xml").getStringMapData().size(), 1U);
}

TEST_F(Avatars, ThePictureOfOnePersonIsLookedUpAndDownloadedOnceForEveryAvatarThatShowsIt) {
    // Both avatars ask before any answer is there, so the second has to join the request of the
    // first for the counts below to stay at one.
    IconView* seat = avatar({.id = 5}, {200, 667});
    IconView* row = avatar({.id = 5}, {550, 667});
    ASSERT_TRUE(waitUntil([&] { return ringed(*seat) && ringed(*row); }));
    ASSERT_TRUE(idle());

    // No frame passes between creating this avatar and checking its ring, so a cached picture must
    // be set while the view is being created.
    IconView* profile = avatar({.id = 5});
    EXPECT_TRUE(ringed(*profile)) << "a cached picture comes before the call returns";
    EXPECT_EQ(shown(*profile), cached(5));
    ASSERT_TRUE(idle());
    EXPECT_EQ(lookUps(), 1U);
    EXPECT_EQ(arrivalCount("/pic/user5.png"), 1U);
}

TEST_F(Avatars, AReusedAvatarShowsOnlyThePictureOfItsNewestRequest) {
    hold("/pic/user5.png");
    IconView* seat = avatar({.id = 5});
    ASSERT_TRUE(held("/pic/user5.png", 1));
    // The view moves on to user 6 while the picture of user 5 is still held. The label has to go
    // at once, without a frame in between.
    seat->updateIcon({.id = 6});
    EXPECT_FALSE(downloading(*seat));
    ASSERT_TRUE(waitUntil([&] { return ringed(*seat); }));
    EXPECT_EQ(shown(*seat), cached(6));

    // Releasing only now makes the older answer arrive last. A view that took whatever came in
    // would change back to user 5 here.
    release("/pic/user5.png");
    ASSERT_TRUE(idle());
    EXPECT_EQ(shown(*seat), cached(6));
    EXPECT_TRUE(engine::files().exists(cached(5))) << "the late picture still fills the cache";
}

TEST_F(Avatars, AnAvatarGivenNobodyToShowIgnoresThePictureItWaitedFor) {
    hold("/pic/user5.png");
    IconView* seat = avatar({.id = 5});
    ASSERT_TRUE(held("/pic/user5.png", 1));
    step();
    ASSERT_TRUE(downloading(*seat));
    // An id of 0 asks for nobody, so no new request replaces the old one. The view still has to
    // forget user 5, and the type picks the club placeholder.
    seat->updateIcon({.id = 0, .type = IconTypeClub});
    EXPECT_FALSE(downloading(*seat));

    release("/pic/user5.png");
    ASSERT_TRUE(idle());
    EXPECT_EQ(shown(*seat), "res/ui/common/notice_ico_club@2x.png");
    EXPECT_FALSE(ringed(*seat));
}

TEST_F(Avatars, ResettingInTheMiddleOfADownloadTakesTheLabelAway) {
    hold("/pic/user5.png");
    IconView* seat = avatar({.id = 5});
    ASSERT_TRUE(held("/pic/user5.png", 1));
    step();
    ASSERT_TRUE(downloading(*seat));
    // The reset also ends the view's wait: the picture released below neither replaces the
    // placeholder nor adds a ring.
    seat->resetIcon("");
    EXPECT_FALSE(downloading(*seat));
    EXPECT_EQ(shown(*seat), "res/ui/common/user_ico.png");
    release("/pic/user5.png");
    ASSERT_TRUE(idle());
    EXPECT_EQ(shown(*seat), "res/ui/common/user_ico.png");
    EXPECT_FALSE(ringed(*seat));
}

TEST_F(Avatars, APictureThatCannotBeWrittenIsAFailureAndIsNotIndexed) {
    // Writing a file below the picture's own path turns that path into a folder, so the download
    // has nowhere to store its bytes.
    ASSERT_TRUE(engine::files().write(cached(6) + "/in-the-way", "x"));
    IconView* seat = avatar({.id = 6});
    ASSERT_TRUE(idle());
    // The one arrival shows that the picture was really fetched, so the failure comes from writing
    // it.
    EXPECT_EQ(arrivalCount("/pic/user6.png"), 1U);
    EXPECT_EQ(shown(*seat), "res/ui/common/user_ico.png");
    EXPECT_FALSE(downloading(*seat));
    EXPECT_FALSE(ringed(*seat));
    // An index entry without its file would name a picture that is not there.
    EXPECT_TRUE(XmlAnalyser(engine::files().writablePath() + "ImageIcon/config.xml").getStringMapData().empty());
}

TEST_F(Avatars, AnAddressThatTheServiceGivesIsFetchedOnlyOverTheWeb) {
    const std::string secret = scratchPath("secret.png");
    // The file exists and is a valid picture, so the test cannot pass merely because there was
    // nothing to read.
    ASSERT_TRUE(engine::files().write(secret, pngBytes(10)));
    pictureOf(8, "file://" + secret);
    IconView* seat = avatar({.id = 8});
    ASSERT_TRUE(idle());
    // The look-up did take place, so the view was given the file address and the fetch itself
    // turned it down.
    EXPECT_EQ(lookUps(), 1U);
    EXPECT_EQ(shown(*seat), "res/ui/common/user_ico.png");
    EXPECT_FALSE(engine::files().exists(cached(8)));
}

TEST_F(Avatars, AtMostThreePicturesDownloadAtOnce) {
    hold("/pic/slow.png");
    std::vector<IconView*> seats;
    for (int id = 11; id <= 14; ++id) {
        // The query makes four different addresses, so no download is shared, while the path stays
        // the same for holding and counting. The seats stand at x = 100, 250, 400 and 550.
        pictureOf(id, url(fmt::format("/pic/slow.png?u={}", id)));
        seats.push_back(avatar({.id = id}, {100.0F + 150 * static_cast<float>(id - 11), 667}));
    }
    ASSERT_TRUE(held("/pic/slow.png", 3));
    // All four look-ups get through while three downloads are held, so the limit applies to
    // downloads and not to look-ups.
    ASSERT_TRUE(waitUntil([&] { return lookUps() == 4; }));
    // These frames give a fourth download time to start if the limit did not hold.
    step(5);
    EXPECT_EQ(arrivalCount("/pic/slow.png"), 3U);
    EXPECT_EQ(std::ranges::count_if(seats, [](IconView* seat) { return downloading(*seat); }), 3);
    release("/pic/slow.png");
    // The fourth avatar gets its ring only if a finished download lets the waiting one start.
    ASSERT_TRUE(waitUntil([&] { return std::ranges::all_of(seats, [](IconView* seat) { return ringed(*seat); }); }));
    EXPECT_EQ(arrivalCount("/pic/slow.png"), 4U);
}

TEST_F(Avatars, AnUploadedPictureReachesEveryAvatarOfThatPersonAtOnce) {
    // No answer is registered for this address, so user 9 has no picture until the upload below.
    pictureOf(9, url("/pic/none.png"));
    IconView* seat = avatar({.id = 9}, {200, 667});
    IconView* row = avatar({.id = 9}, {375, 667});
    IconView* other = avatar({.id = 6}, {550, 667});
    ASSERT_TRUE(idle());
    EXPECT_FALSE(ringed(*seat));

    const std::string upload = scratchPath("mine.png");
    ASSERT_TRUE(engine::files().write(upload, pngBytes(130)));
    // The checks follow without a frame or a wait, so both views of user 9 must be updated inside
    // this call. The view of user 6 must keep its own picture.
    IconCenter::getInstance()->saveMyImage(9, IconTypeUser, upload);
    EXPECT_EQ(shown(*seat), cached(9));
    EXPECT_EQ(shown(*row), cached(9));
    EXPECT_EQ(shown(*other), cached(6));
}

TEST_F(Avatars, AWaiterThatCancelsOthersFromInsideItsCallbackLeavesTheRestTheirPicture) {
    struct Waiter : Owner {
        std::vector<bool> heard;
    };
    Waiter first, second, third;
    IconCenter& center = *IconCenter::getInstance();
    // Each waiter passes its own address as the key for cancelling. The callback outlives this
    // call, so it keeps its own copy of `then` and refers to a waiter that has to live until the
    // center is idle.
    const auto wait = [&](Waiter& waiter, std::function<void()> then) {
        center.sendGetImage(
            5, IconTypeUser, &waiter,
            [&waiter, then](bool ok, std::string) {
                waiter.heard.push_back(ok);
                then();
            },
            [] {});
    };
    // The first callback removes itself and the second waiter while the center is still handing
    // out the picture. The third must be reached although the list of waiters changed during the
    // delivery.
    wait(first, [&] {
        center.cancleCallback(&first);
        center.cancleCallback(&second);
    });
    wait(second, [] {});
    wait(third, [] {});
    ASSERT_TRUE(idle());
    EXPECT_EQ(first.heard, std::vector<bool>{true});
    EXPECT_TRUE(second.heard.empty());
    EXPECT_EQ(third.heard, std::vector<bool>{true});
    // A waiter stays registered after its delivery until it cancels: of three, two were cancelled
    // and the third is left.
    EXPECT_EQ(center.observerCount(), 1U);
}

TEST_F(Avatars, ADeliveryWithoutAPathOnlyTakesTheLabelAway) {
    // Nobody is asked for with id 0, so no real request interferes and the test can call the two
    // download callbacks by hand.
    IconView* seat = avatar({.id = 0});
    seat->onImageStartDownload();
    ASSERT_TRUE(downloading(*seat));
    seat->onImageDownloadCallback(true, "");
    EXPECT_FALSE(downloading(*seat));
    EXPECT_EQ(shown(*seat), "res/ui/common/user_ico.png");
    EXPECT_FALSE(ringed(*seat));
}

TEST_F(Avatars, ClubsPlaceholdersAndUnknownKinds) {
    IconView* club = avatar({.id = 3, .type = IconTypeClub}, {200, 667});
    EXPECT_EQ(shown(*club), "res/ui/common/notice_ico_club@2x.png");
    IconView* local = avatar({.id = 0, .path = "res/ui/common/notice_ico_club@2x.png"}, {375, 667});
    // Kind 2 is neither user nor club. It causes no look-up and gets no placeholder either, so the
    // view shows nothing.
    IconView* unknown = avatar({.id = 4, .type = static_cast<IconType>(2)}, {550, 667});
    // This view never joins the scene, so the RefPtr is what keeps it alive to the end of the
    // test.
    const RefPtr<IconView> none = IconView::create();
    ASSERT_TRUE(waitUntil([&] { return ringed(*club); }));
    ASSERT_TRUE(idle());
    EXPECT_EQ(shown(*club), cached(3, IconTypeClub));
    EXPECT_EQ(shown(*local), "res/ui/common/notice_ico_club@2x.png");
    EXPECT_EQ(shown(*unknown), "");
    EXPECT_EQ(shown(*none), "res/ui/common/user_ico.png");
    // The one look-up is the club's; the view with a path, the unknown kind and the empty view ask
    // for nothing.
    EXPECT_EQ(lookUps(), 1U);

    // With clipping on, the reset builds the placeholder inside the clipper. The named child is
    // therefore gone, and shown() finds the same file by its other branch.
    none->setDefaultIconClipping(true);
    none->resetIcon("");
    EXPECT_EQ(none->childByName(IconView::kDefaultIconName), nullptr);
    EXPECT_EQ(shown(*none), "res/ui/common/user_ico.png");
}

TEST_F(Avatars, LookUpsThatAnswerNothingUsableLeaveThePlaceholder) {
    answer("/api/club/getheadimg", R"({"errcode":0,"data":{"headimg":""}})");
    IconView* club = avatar({.id = 7, .type = IconTypeClub}, {200, 667});
    answer("/api/member/getheadimg", R"({"errcode":0,"data":[]})");
    IconView* empty = avatar({.id = 21}, {375, 667});
    ASSERT_TRUE(idle());
    int id = 30;
    // In turn: an error code, a number where the address should be, an array instead of an object,
    // and text that is not JSON.
    for (const char* body : {R"({"errcode":-6})", R"({"errcode":0,"data":[{"filepath":5}]})", "[]", "<html/>"}) {
        answer("/api/member/getheadimg", body);
        // A fresh id each time, 31 to 34, keeps one round from using the result of another.
        avatar({.id = ++id});
        // The wait belongs inside the loop: the next round replaces the answer, and a look-up
        // still under way could get the wrong body.
        ASSERT_TRUE(idle());
    }
    EXPECT_EQ(shown(*club), "res/ui/common/notice_ico_club@2x.png");
    EXPECT_FALSE(downloading(*club));
    EXPECT_EQ(shown(*empty), "res/ui/common/user_ico.png");
    // Every request that arrived was a look-up, so none of these answers led to a picture
    // download.
    EXPECT_EQ(arrivals().size(), lookUps());
}

TEST_F(Avatars, AvatarsOnARow) {
    for (const int language : {Languages::kEnglish, Languages::kChinese}) {
        Languages::getInstance()->setLocalLanguage(language);
        // The second round starts with an empty scene, but the cache keeps the pictures of the
        // first.
        m_scene->removeAllChildren();
        m_scene->addChild(make<ColorLayer>(Color::rgb(242, 244, 246)));
        // Holding the club picture keeps that avatar in its downloading state while the first
        // screen is saved.
        hold("/pic/club3.png");
        avatar({.id = 0}, {150, 667});
        avatar({.id = 3, .type = IconTypeClub}, {300, 667});
        IconView* clipped = IconView::create();
        // Clipping is set before the update, so it already applies when user 5 is requested.
        clipped->setDefaultIconClipping(true);
        clipped->updateIcon({.id = 5});
        clipped->setPosition(450, 667);
        m_scene->addChild(clipped);
        avatar({.id = 6}, {600, 667});
        // In the English round the club picture is requested and held. In the Chinese round it
        // comes from the cache, so no request is expected.
        ASSERT_TRUE(held("/pic/club3.png", language == Languages::kEnglish ? 1 : 0));
        ASSERT_TRUE(waitUntil([&] { return ringed(*clipped); }));
        step();
        saveScreen(language == Languages::kEnglish ? "avatars_en" : "avatars_zh");
        // The release has to come before the wait, because a held request would keep the client
        // from becoming idle.
        release("/pic/club3.png");
        ASSERT_TRUE(idle());
    }
}

}  // namespace
}  // namespace zavolo
