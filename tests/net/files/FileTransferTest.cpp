/*
 * Runs file downloads and an upload against a local HTTP server and checks what the listeners
 * heard, what the server was asked and what lies on disk. A download writes to a ".tmp" file
 * beside a ".size" file holding the expected total, and the finished bytes end up under the final
 * name. The fixture's server handler records the "Range" header and can cut a reply short, which
 * creates the partial files that later downloads resume. Listeners write into logs on the test's
 * stack, so tests wait for the listener to be deleted before they read its log. Replies that the
 * fixture's server does not give are sent by hand through a raw socket server.
 */
#include <curl/curl.h>

#include <filesystem>
#include <random>

#include "engine/io/Curl.h"
#include "engine/io/Files.h"
#include "net/files/VxHttpFileDownload.h"
#include "net/files/VxHttpUpload.h"
#include "net/requests/VxHttpClient.h"
#include "tests/net/WebServiceFixture.h"
#include "tests/support/FrameServer.h"

namespace zavolo {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

// A fixed seed makes the bytes the same on each run, so a mismatch can be repeated. The cast keeps
// the low 8 bits of each random number.
std::string randomBytes(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    std::mt19937 random(seed);
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

// What a download told its delegate; the delegate is owned by the download and writes here.
struct DownloadLog {
    // Holds texts such as "finished 300000" or "failed 404". Matching the whole list also catches
    // an outcome that is reported twice.
    std::vector<std::string> outcomes;
    std::vector<int> percents;
    // Set by the listener's destructor. Once it is true, nothing writes to this log through that
    // listener any more.
    bool deleted = false;
};

// Keeps a reference to the log, so the log must outlive the download that owns the listener.
class DownloadListener : public VxHttpFileDownloadDelegate {
public:
    explicit DownloadListener(DownloadLog& log) : m_log(log) {}
    ~DownloadListener() override { m_log.deleted = true; }

    void didDownloading(VxHttpFileDownload* /*download*/, int percent, int /*downloaded*/, int /*total*/) override {
        m_log.percents.push_back(percent);
    }
    void didDownloadFinish(VxHttpFileDownload* /*download*/, int total, const char* /*savePath*/) override {
        m_log.outcomes.push_back("finished " + std::to_string(total));
    }
    void didDownloadFailedWithError(VxHttpFileDownload* /*download*/, int code) override {
        m_log.outcomes.push_back("failed " + std::to_string(code));
    }

private:
    DownloadLog& m_log;
};

class FileTransfers : public WebServiceFixture {
protected:
    static constexpr int kFileSize = 300'000;

    FileTransfers() {
        // Serves the file from the byte that "Range" asks for, cut off after `cutAfter` bytes when that is set, or
        // the whole file with 200 when the server is told to ignore ranges.
        answer("/file", [this](const httplib::Request& request, httplib::Response& response) {
            {
                // The handler runs on a server thread while the test thread may call ranges(), so
                // both take this mutex.
                const std::lock_guard lock(m_rangesMutex);
                m_ranges.push_back(request.get_header_value("Range"));
            }
            // The server serves the range that was asked for; a cut ends the connection at that byte of the file.
            const std::size_t cut = cutAfter.exchange(0);
            // The provider's offset counts from the start of the file, not of the reply. For
            // "bytes=100000-" the first call comes with offset 100000, so one provider serves both
            // whole and resumed downloads.
            response.set_content_provider(content.size(), "image/png; charset=binary",
                                          [this, cut](std::size_t offset, std::size_t wanted, httplib::DataSink& sink) {
                                              // Returning false drops the connection before the
                                              // announced length has been sent, which the client
                                              // sees as a partial file.
                                              if (cut && offset >= cut)
                                                  return false;
                                              std::size_t chunk = std::min<std::size_t>(wanted, 16'384);
                                              // Makes the cut exact. With a cut at 100000, six
                                              // chunks of 16384 reach offset 98304, the next chunk
                                              // shrinks to 1696 bytes, and the call after that
                                              // stops.
                                              if (cut)
                                                  chunk = std::min(chunk, cut - offset);
                                              sink.write(content.data() + offset, chunk);
                                              return true;
                                          });
        });
    }

    // The server handler reads this fixture's members through its captured pointer, so the
    // client's queue has to drain before they are destroyed.
    ~FileTransfers() override {
        EXPECT_TRUE(waitUntil([] { return VxHttpClient::getInstance()->queuedCount() == 0; }));
    }

    // Starts a download of /file to `path` and waits for its outcome.
    void download(const std::string& path, DownloadLog& log, bool force = false) {
        // The log may already hold outcomes from an earlier run, so the wait below looks for
        // growth and not for a first entry.
        const auto before = log.outcomes.size();
        RefPtr<VxHttpFileDownload> download = VxHttpFileDownload::create();
        download->setDelegate(new DownloadListener(log));
        download->setForceDownload(force);
        download->start(url("/file").c_str(), path.c_str());
        // The listener belongs to the download, so a reference kept here could hold both alive and
        // the wait for log.deleted would time out.
        download = nullptr;
        // A failed ASSERT leaves this helper but not the calling test, which goes on to its own
        // checks.
        ASSERT_TRUE(waitUntil([&] { return log.outcomes.size() > before && log.deleted; }));
    }

    // Hands over the recorded headers and empties the list, so a second call returns just what
    // arrived since the first.
    std::vector<std::string> ranges() {
        const std::lock_guard lock(m_rangesMutex);
        return std::exchange(m_ranges, {});
    }

    static std::string writable(const std::string& name) { return engine::files().writablePath() + name; }
    // A missing file reads as "(none)", so a comparison with the expected bytes fails without a
    // special case.
    static std::string contentOf(const std::string& path) { return engine::files().read(path).value_or("(none)"); }
    static void put(const std::string& path, std::string_view bytes) {
        ASSERT_TRUE(engine::files().write(path, bytes));
    }
    // Writes the total as four bytes, lowest first: 300000 is 0x000493E0 and becomes E0 93 04 00.
    static void putSize(const std::string& path, int size) {
        const char bytes[] = {static_cast<char>(size & 0xFF), static_cast<char>((size >> 8) & 0xFF),
                              static_cast<char>((size >> 16) & 0xFF), static_cast<char>((size >> 24) & 0xFF)};
        // The length is given because the array has no terminator and may hold zero bytes, as the
        // last byte of 300000 does.
        put(path + ".size", std::string_view(bytes, 4));
    }

    // Constant after construction, so server threads read it without a lock.
    const std::string content = randomBytes(kFileSize, 11);
    // The file position at which the next reply ends, with 0 for no cut. The handler takes the
    // value and resets it in one atomic step, so one setting cuts one request and the retry is
    // served in full.
    std::atomic<std::size_t> cutAfter = 0;

private:
    std::mutex m_rangesMutex;
    std::vector<std::string> m_ranges;
};

// Downloads to one name twice. The first run is cut at 100000 bytes and must leave the partial
// file and its size but no file under the final name; the second must ask for the rest alone.
TEST_F(FileTransfers, ADownloadCutOffResumesFromTheBytesOnDiskAndMatchesByteForByte) {
    const std::string path = writable("pictures.bin");
    cutAfter = 100'000;
    DownloadLog first;
    download("pictures.bin", first);
    EXPECT_THAT(first.outcomes, ElementsAre("failed " + std::to_string(CURLE_PARTIAL_FILE)));
    EXPECT_EQ(fs::file_size(path + ".tmp"), 100'000U) << "the bytes received stay";
    EXPECT_EQ(fs::file_size(path + ".size"), 4U);
    EXPECT_FALSE(fs::exists(path));

    DownloadLog second;
    download("pictures.bin", second);
    // Read once after both runs, so it lists both requests. A fresh download sends a range too,
    // starting at 0.
    EXPECT_THAT(ranges(), ElementsAre("bytes=0-", "bytes=100000-"));
    EXPECT_THAT(second.outcomes, ElementsAre("finished " + std::to_string(kFileSize)));
    // Compared inside EXPECT_TRUE, since EXPECT_EQ would print 300000 bytes of binary on a
    // mismatch.
    EXPECT_TRUE(contentOf(path) == content) << "the resumed file matches byte for byte";
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    EXPECT_FALSE(fs::exists(path + ".size"));
    ASSERT_FALSE(second.percents.empty());
    EXPECT_TRUE(std::ranges::is_sorted(second.percents));
    // 100000 of 300000 bytes is 33 whole percent, so the first report of the resumed run has to
    // lie above that.
    EXPECT_GT(second.percents.front(), 33) << "progress counts the bytes that were already there";
    EXPECT_EQ(second.percents.back(), 100);
}

// Sets up the files an earlier attempt could have left and checks the range that follows from
// them. A partial file counts only when its size file agrees with it.
TEST_F(FileTransfers, WhatIsOnDiskDecidesWhereTheDownloadBegins) {
    struct Case {
        const char* name;
        int partial;  // bytes of the partial file, -1 for none
        int size;     // the size file's total, -1 for none
        bool force;
        const char* range;  // nullptr when no request goes out
    };
    // A partial of 1200 bytes cannot belong to a total of 1000, so that download restarts at 0. In
    // the last case all 300000 bytes are there, so the file is put in place and reported as
    // finished without a request.
    for (const Case& c :
         {Case{"longer partial than its size", 1200, 1000, false, "bytes=0-"},
          Case{"partial without a size", 500, -1, false, "bytes=0-"}, Case{"forced", 500, kFileSize, true, "bytes=0-"},
          Case{"complete already", kFileSize, kFileSize, false, nullptr}}) {
        const std::string path = writable(std::string(c.name) + ".bin");
        if (c.partial >= 0)
            put(path + ".tmp", std::string_view(content).substr(0, static_cast<std::size_t>(c.partial)));
        if (c.size >= 0)
            putSize(path, c.size);
        // The older file shows that a forced download replaces what already stands under the final
        // name.
        if (c.force)
            put(path, "an older file");
        DownloadLog log;
        download(path, log, c.force);
        EXPECT_THAT(log.outcomes, ElementsAre("finished " + std::to_string(kFileSize))) << c.name;
        EXPECT_TRUE(contentOf(path) == content) << c.name;
        EXPECT_FALSE(fs::exists(path + ".tmp")) << c.name;
        // ranges() empties the list on each pass, so a case sees its own request and not those of
        // earlier cases.
        if (c.range)
            EXPECT_THAT(ranges(), ElementsAre(c.range)) << c.name;
        else
            EXPECT_THAT(ranges(), IsEmpty()) << c.name;
    }

    // A server that ignores the range and answers with the whole file.
    FrameServer plain;
    const std::string path = writable("ignored.bin");
    put(path + ".tmp", std::string_view(content).substr(0, 700));
    putSize(path, kFileSize);
    DownloadLog log;
    {
        // The inner block drops the test's reference before the waits below, as download() does.
        const RefPtr<VxHttpFileDownload> download = VxHttpFileDownload::create();
        download->setDelegate(new DownloadListener(log));
        download->start(("http://127.0.0.1:" + std::to_string(plain.port()) + "/file").c_str(), path.c_str());
    }
    // A request can arrive in pieces, so the test waits for the blank line that ends the headers
    // before it reads them.
    ASSERT_TRUE(waitUntil([&] {
        if (plain.peers() == 0)
            return false;
        const Bytes request = plain.received(0);
        return std::string(request.begin(), request.end()).find("\r\n\r\n") != std::string::npos;
    }));
    const Bytes request = plain.received(0);
    EXPECT_THAT(std::string(request.begin(), request.end()), testing::HasSubstr("Range: bytes=700-\r\n"));
    // The client asked for the bytes from 700 on, yet this reply is a 200 with all 300000.
    // Appending it to the partial file would give 300700 bytes.
    const std::string reply =
        "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(content.size()) + "\r\nConnection: close\r\n\r\n";
    plain.sendRaw(0, bytesOfText(reply));
    plain.sendRaw(0, bytesOfText(content));
    plain.closePeer(0);
    ASSERT_TRUE(waitUntil([&] { return log.deleted; }));
    EXPECT_THAT(log.outcomes, ElementsAre("finished " + std::to_string(kFileSize)));
    EXPECT_TRUE(contentOf(path) == content) << "a whole reply rewrites the partial file from its first byte";
}

// Covers an error status, refused target paths and targets that cannot be written, and checks that
// bytes from an earlier attempt survive an error reply.
TEST_F(FileTransfers, FailuresAreReportedAndNothingLandsOutsideTheWritableFolder) {
    answer("/missing", [](const httplib::Request&, httplib::Response& response) {
        response.status = 404;
        response.set_content(std::string(100, 'n'), "text/plain");
    });
    // Three bytes of ten are already there. The 404 carries a body of 100 bytes, and none of them
    // may end up in the partial file.
    const std::string kept = writable("kept.bin");
    put(kept + ".tmp", "abc");
    putSize(kept, 10);
    DownloadLog missing;
    {
        const RefPtr<VxHttpFileDownload> notFound = VxHttpFileDownload::create();
        notFound->setDelegate(new DownloadListener(missing));
        notFound->start(url("/missing").c_str(), "kept.bin");
    }
    ASSERT_TRUE(waitUntil([&] { return missing.deleted; }));
    EXPECT_THAT(missing.outcomes, ElementsAre("failed 404"));
    EXPECT_EQ(contentOf(kept + ".tmp"), "abc");

    const std::string outside = scratchPath("outside.bin");
    // These climb out of the folder directly or through a subfolder, name an absolute path
    // elsewhere, contain the writable path in the middle instead of at the front, or are empty.
    for (const std::string& refused : {std::string("../outside.bin"), outside, std::string("sub/../../x.bin"),
                                       "/x" + engine::files().writablePath() + "y.bin", std::string()}) {
        DownloadLog log;
        download(refused, log);
        EXPECT_THAT(log.outcomes, ElementsAre("failed 23")) << refused;
    }
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_FALSE(fs::exists(outside + ".tmp"));
    // Checked before the two cases below, whose paths are inside the folder and may therefore
    // reach the server.
    EXPECT_THAT(ranges(), IsEmpty()) << "a refused path asks for nothing";

    DownloadLog noFolder;
    download("no/such/folder.bin", noFolder);
    EXPECT_THAT(noFolder.outcomes, ElementsAre("failed 23")) << "a file that cannot be written is no success";

    const std::string occupied = writable("occupied.bin");
    // Writing a file beneath it turns "occupied.bin" into a folder, so a finished download cannot
    // take that name.
    ASSERT_TRUE(engine::files().write(occupied + "/inside", "x"));
    DownloadLog blocked;
    download(occupied, blocked);
    EXPECT_THAT(blocked.outcomes, ElementsAre("failed 23")) << "a file that cannot be put in place is no success";
}

// Unlike an error status, a reply past the size bound also removes the partial and size files, so
// a later attempt has nothing to resume from.
TEST_F(FileTransfers, AFilePastTheBoundFailsAndLeavesNothingBehind) {
    const std::string path = writable("hostile.bin");
    // An earlier attempt left its bytes for the download to resume from.
    const auto leaveEarlierAttempt = [&] {
        put(path + ".tmp", std::string_view(content).substr(0, 700));
        putSize(path, kFileSize);
    };
    const auto expectRefusedAndGone = [&](const DownloadLog& log, const std::string& what) {
        EXPECT_THAT(log.outcomes, ElementsAre("failed " + std::to_string(CURLE_FILESIZE_EXCEEDED))) << what;
        for (const std::string& left : {path, path + ".tmp", path + ".size"})
            EXPECT_FALSE(fs::exists(left)) << what << ": " << left;
    };
    for (const auto& [what, body] : kOversizeBodies) {
        answer("/file", body);
        // Repeated on each pass because the refusal before it deleted both files.
        leaveEarlierAttempt();
        DownloadLog log;
        download("hostile.bin", log);
        expectRefusedAndGone(log, what);
    }

    // The part asked for is small, but the whole file that it belongs to is past the bound.
    FrameServer plain;
    leaveEarlierAttempt();
    DownloadLog log;
    {
        const RefPtr<VxHttpFileDownload> download = VxHttpFileDownload::create();
        download->setDelegate(new DownloadListener(log));
        download->start(("http://127.0.0.1:" + std::to_string(plain.port()) + "/file").c_str(), path.c_str());
    }
    ASSERT_TRUE(waitUntil([&] { return plain.peers() == 1; }));
    // The part is consistent in itself: bytes 700 to 799 are 100 bytes, and they continue the 700
    // on disk. Just the total after the slash, one past the bound, gives a reason to refuse.
    const std::string reply = "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 700-799/" +
                              std::to_string(engine::ReplyLimit::kLargestReply + 1) +
                              "\r\nContent-Length: 100\r\nConnection: close\r\n\r\n" + std::string(100, 'r');
    plain.sendRaw(0, bytesOfText(reply));
    plain.closePeer(0);
    ASSERT_TRUE(waitUntil([&] { return log.deleted; }));
    expectRefusedAndGone(log, "a small part of a whole past the bound");
}

// Turns upload callbacks into texts in one shared list, so the test can check their order across
// uploads. The list must outlive the uploads.
class UploadListener : public VxHttpUploadDelegate {
public:
    explicit UploadListener(std::vector<std::string>& heard) : m_heard(heard) {}

    void didUploadFinish(bool ok, int code, void* extra) override {
        // A non-null extra adds a word, so an expected "ok 0" also states that extra was null.
        m_heard.push_back(std::string(ok ? "ok " : "failed ") + std::to_string(code) + (extra ? " extra" : ""));
    }
    void didUploadReply(JsonHelper* reply) override { m_heard.push_back("reply " + reply->getString("url")); }

private:
    std::vector<std::string>& m_heard;
};

TEST_F(FileTransfers, AnUploadArrivesWholeWithItsParametersAndHandsBackTheReply) {
    answer("/upload", R"({"errcode":0,"url":"http://pictures/9.png"})");
    const std::string picture = randomBytes(150'000, 5);
    const std::string path = scratchPath("head.png");
    put(path, picture);
    std::vector<std::string> heard;
    // The targets are an address without a query, one that already has a query, and a port where
    // nobody listens.
    for (const std::string& target :
         {url("/upload"), url("/upload?kind=head"), "http://127.0.0.1:" + std::to_string(closedPort()) + "/upload"}) {
        auto upload = makeRef<VxHttpUpload>();
        upload->setFilePath(path.c_str());
        upload->setFileName("headimg");
        upload->setContentType("image/png");
        upload->setURL(target.c_str());
        // Added out of order and with "a" twice. The addresses checked below show the names sorted
        // and the first value kept: a=1&b=2, without the 3.
        upload->addParam("b", "2");
        upload->addParam("a", "1");
        upload->addParam("a", "3");
        upload->setDelegate(new UploadListener(heard));
        upload->start();
    }
    // Two uploads give a reply and a result each and the third gives a failure alone: 2 + 2 + 1
    // entries.
    ASSERT_TRUE(waitUntil([&] { return heard.size() == 5; }));
    EXPECT_THAT(heard, ElementsAre("reply http://pictures/9.png", "ok 0", "reply http://pictures/9.png", "ok 0",
                                   "failed " + std::to_string(CURLE_COULDNT_CONNECT)));
    const auto sent = arrivals("/upload");
    // The upload to the closed port never reaches this server. The ASSERT also guards the two
    // index accesses below.
    ASSERT_EQ(sent.size(), 2U);
    EXPECT_EQ(sent[0].target, "/upload?a=1&b=2");
    EXPECT_EQ(sent[1].target, "/upload?kind=head&a=1&b=2");
    for (const auto& arrival : sent) {
        ASSERT_EQ(arrival.files.count("headimg"), 1U);
        EXPECT_EQ(arrival.files.find("headimg")->second.content_type, "image/png");
        EXPECT_TRUE(arrival.files.find("headimg")->second.content == picture) << "the upload arrives whole";
    }
}

}  // namespace
}  // namespace zavolo
