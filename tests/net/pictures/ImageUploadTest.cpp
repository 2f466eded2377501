/*
 * Sends pictures to upload addresses on the test service and checks the form that arrives, the
 * reply that each target hears, and what happens to repeated, failed and cleaned uploads. A
 * finished upload waits until a frame delivers it, and one frame delivers one reply. Tests
 * therefore use two kinds of wait: waitUntil() for replies that have been delivered, and
 * finished() for uploads that are done but whose replies no frame has handed out yet.
 */
#include <chrono>
#include <thread>

#include "engine/io/Files.h"
#include "net/pictures/ImageUpload.h"
#include "tests/net/WebServiceFixture.h"

namespace zavolo {
namespace {

// Stands for the target of an upload. Its address is also what clean() takes, so a target that
// goes away early has to be cleaned first.
struct ProfileScreen : Owner {
    void onUploaded(const std::string& imagePath, const std::string& reply) { replies.emplace_back(imagePath, reply); }
    std::vector<std::pair<std::string, std::string>> replies;
};

class Uploads : public WebServiceFixture {
protected:
    Uploads() {
        // Answers with the form field, the file's name and size and its content type.
        answer("/api/member/uploadheadimg", [](const httplib::Request& request, httplib::Response& response) {
            std::string parts;
            // Going through all the parts makes an extra or misnamed field visible. A head.png of
            // 500 bytes gives "headimg=head.png:500:Image/png;".
            for (const auto& [field, file] : request.files)
                parts += fmt::format("{}={}:{}:{};", field, file.filename, file.content.size(), file.content_type);
            response.set_content(R"({"errcode":0,"errmsg":")" + parts + R"("})", "application/json");
        });
        answer("/api/member/uploadbackimg", [](const httplib::Request& request, httplib::Response& response) {
            // Here the field is fetched by name. If it were missing, httplib would return an empty
            // file and the size in the reply would be 0.
            const auto file = request.get_file_value("backimg");
            response.set_content(R"({"errcode":0,"data":{"id":"9","url":"x"},"errmsg":")" +
                                     std::to_string(file.content.size()) + R"("})",
                                 "application/json");
        });
        headPicture = picture("head.png", 120);
        backPicture = picture("back.png", 60);
    }

    std::string picture(const std::string& name, std::uint8_t shade) {
        const std::string path = scratchPath(name);
        // An ASSERT cannot be used here because it returns without a value, and this function
        // returns a string.
        EXPECT_TRUE(engine::files().write(path, pngBytes(shade)));
        return path;
    }
    std::string headUrl() const { return url("/api/member/uploadheadimg?signin_key=k1"); }
    std::string backUrl() const { return url("/api/member/uploadbackimg?signin_key=k1"); }

    // Waits, without letting a frame pass, until `count` uploads have finished.
    static bool finished(std::size_t count) {
        // The loop only yields, since a step would deliver the replies that it counts. The
        // deadline of 30 seconds turns an upload that never ends into a failed test, and the
        // steady clock is unaffected by changes of the system time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (ImageUpload::getInstance()->finishedCount() < count) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::yield();
        }
        return true;
    }

    std::string headPicture;
    std::string backPicture;
};

TEST_F(Uploads, EachPictureGoesInItsOwnFieldAndEachTargetHearsItsOwnReply) {
    ProfileScreen head, back;
    // Both uploads are under way together, so a mix-up of fields, files or targets would show in
    // the replies.
    ImageUpload::upload(headPicture, headUrl(), "headimg", &head, &ProfileScreen::onUploaded);
    ImageUpload::upload(backPicture, backUrl(), "backimg", &back, &ProfileScreen::onUploaded);
    ASSERT_TRUE(waitUntil([&] { return head.replies.size() == 1 && back.replies.size() == 1; }));
    const std::size_t headSize = engine::files().read(headPicture)->size();
    EXPECT_EQ(
        head.replies[0],
        std::pair(headPicture, fmt::format(R"({{"errcode":0,"errmsg":"headimg=head.png:{}:Image/png;"}})", headSize)));
    EXPECT_EQ(back.replies[0].first, backPicture);
    EXPECT_THAT(back.replies[0].second, testing::HasSubstr(std::to_string(engine::files().read(backPicture)->size())));
    // The key in the query has to arrive unchanged along with the form.
    EXPECT_EQ(arrivals("/api/member/uploadheadimg").at(0).target, "/api/member/uploadheadimg?signin_key=k1");
    EXPECT_EQ(ImageUpload::getInstance()->pendingCount(), 0U);
}

TEST_F(Uploads, TheSamePictureToTheSameAddressStartsOnceWhilePending) {
    ProfileScreen screen;
    // No frame passes between the three calls, so the first is still pending and the other two are
    // dropped.
    for (int time = 0; time < 3; ++time)
        ImageUpload::upload(headPicture, headUrl(), "headimg", &screen, &ProfileScreen::onUploaded);
    ASSERT_TRUE(waitUntil([&] { return !screen.replies.empty(); }));
    // Further frames give a second reply the chance to appear before the count is checked.
    step(3);
    EXPECT_EQ(screen.replies.size(), 1U);
    EXPECT_EQ(arrivalCount("/api/member/uploadheadimg"), 1U);
}

TEST_F(Uploads, AFailedUploadRepliesEmptyAndMayBeTriedAgain) {
    // The counter is atomic because the handler may run on a server thread.
    std::atomic<int> calls = 0;
    answer("/api/club/uploadbackimg", [&](const httplib::Request&, httplib::Response& response) {
        // The first request fails with status 502 and later ones succeed, so a single retry is
        // enough.
        if (++calls == 1)
            response.status = 502;
        else
            response.set_content(R"({"errcode":0})", "application/json");
    });
    const std::string clubUrl = url("/api/club/uploadbackimg?cid=4&signin_key=k1");
    ProfileScreen screen;
    // A named std::function can capture itself by reference and so start the retry with the same
    // callback. It must outlive both uploads.
    std::function<void(const std::string&, const std::string&)> onReply = [&](const std::string& path,
                                                                              const std::string& reply) {
        screen.replies.emplace_back(path, reply);
        // The retry starts from inside the reply, with the same picture and address. It would be
        // dropped as a repeat if the failed upload still counted as pending.
        if (reply.empty())
            ImageUpload::upload(backPicture, clubUrl, "clubbackimg", &screen, onReply);
    };
    ImageUpload::upload(backPicture, clubUrl, "clubbackimg", &screen, onReply);
    ASSERT_TRUE(waitUntil([&] { return screen.replies.size() == 2; }));
    EXPECT_EQ(screen.replies[0], std::pair(backPicture, std::string()));
    EXPECT_EQ(screen.replies[1], std::pair(backPicture, std::string(R"({"errcode":0})")));

    answer("/api/member/past-the-bound", HostileBody::PastTheBound);
    // In turn: a port where nobody listens, a path without an answer, a reply larger than is
    // accepted, and an address that is not on the web.
    const std::vector<std::string> failing{
        "http://127.0.0.1:" + std::to_string(closedPort()) + "/api/member/uploadheadimg",
        url("/nowhere"),
        url("/api/member/past-the-bound"),
        "file://" + scratchPath("copied.png"),
    };
    for (const std::string& address : failing)
        ImageUpload::upload(headPicture, address, "headimg", &screen, &ProfileScreen::onUploaded);
    // Here the address is good but the picture does not exist. The last check of the test shows
    // that no request was sent for it.
    ImageUpload::upload(scratchPath("absent.png"), headUrl(), "headimg", &screen, &ProfileScreen::onUploaded);
    // Two replies from the retry, four from the failing addresses and one for the absent picture
    // make seven.
    ASSERT_TRUE(waitUntil([&] { return screen.replies.size() == 7; }));
    for (std::size_t reply = 2; reply < 7; ++reply)
        EXPECT_TRUE(screen.replies[reply].second.empty()) << reply << ": " << screen.replies[reply].second.size();
    // An upload carried out to the file address would have left a copy here.
    EXPECT_FALSE(engine::files().exists(scratchPath("copied.png")));
    EXPECT_EQ(arrivalCount("/api/member/uploadheadimg"), 0U);
}

TEST_F(Uploads, AReplyThatComesInPiecesArrivesWholeAndTwoFinishedTogetherTakeTwoFrames) {
    const std::string big(300'000, 'x');
    answer("/api/club/uploadheadimg", [&](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider("application/json", [&](std::size_t offset, httplib::DataSink& sink) {
            constexpr std::size_t kPiece = 4096;
            if (offset == 0)
                sink.write("{\"errmsg\":\"", 11);
            // 300,000 bytes make 73 full pieces of 4096 and a last one of 992. With 11 bytes
            // before and 2 after, the reply has 300,013 bytes.
            for (std::size_t at = 0; at < big.size(); at += kPiece)
                sink.write(big.data() + at, std::min(kPiece, big.size() - at));
            sink.write("\"}", 2);
            sink.done();
            return true;
        });
    });
    ProfileScreen first, second;
    ImageUpload::upload(headPicture, url("/api/club/uploadheadimg?cid=4&signin_key=k1"), "clubheadimg", &first,
                        &ProfileScreen::onUploaded);
    // Waiting here fixes the order: the first upload is finished before the second one starts.
    ASSERT_TRUE(finished(1));
    ImageUpload::upload(backPicture, backUrl(), "backimg", &second, &ProfileScreen::onUploaded);
    // Both are now finished and no frame has passed, so the steps below show how many replies one
    // frame delivers.
    ASSERT_TRUE(finished(2));
    step();
    EXPECT_EQ(first.replies.size(), 1U);
    EXPECT_TRUE(second.replies.empty());
    step();
    EXPECT_EQ(second.replies.size(), 1U);
    ASSERT_EQ(first.replies.size(), 1U);
    EXPECT_EQ(first.replies[0].second, "{\"errmsg\":\"" + big + "\"}");
}

TEST_F(Uploads, ACleanedTargetHearsNothing) {
    // The target lives on the heap so that it can be destroyed before the frames that would have
    // delivered its reply.
    auto screen = std::make_unique<ProfileScreen>();
    bool heard = false;
    ImageUpload::upload(headPicture, headUrl(), "headimg", screen.get(),
                        [&](std::string, std::string) { heard = true; });
    // The reply is now ready but not delivered, the moment at which a target that goes away
    // matters most.
    ASSERT_TRUE(finished(1));
    // Cleaning comes before the reset, while the pointer is still valid. It also drops the
    // finished reply, so both counts below are 0.
    ImageUpload::clean(screen.get());
    screen.reset();
    step(2);
    EXPECT_FALSE(heard);
    EXPECT_EQ(ImageUpload::getInstance()->finishedCount(), 0U);
    EXPECT_EQ(ImageUpload::getInstance()->pendingCount(), 0U);
}

}  // namespace
}  // namespace zavolo
