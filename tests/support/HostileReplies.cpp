/*
 * Answers a request with a body that tests how a client limits what it takes in: sizes at and just
 * past the bound, a large declared length, streams that go on, and gzip that unpacks to far more
 * than was sent or to nothing. answerHostile() picks the case; sendChunked() serves those without
 * a declared length, and gzipOfZeros() builds the compressed one.
 */
#include "tests/support/HostileReplies.h"

#include <zlib.h>

#include "engine/io/Curl.h"

namespace zavolo {
namespace {

// Taken from the client's own limit, so the sizes below follow when it changes.
constexpr std::size_t kBound = engine::ReplyLimit::kLargestReply;
constexpr std::size_t kChunk = 64 * 1024;
// Where whatever never ends gives up, should the client not stop it.
constexpr std::size_t kGiveUpAfter = 4 * kBound;
constexpr const char* kType = "image/png";

// A gzip stream of `size` zero bytes.
std::string gzipOfZeros(std::size_t size) {
    z_stream stream{};
    // 15 is the largest window, and adding 16 asks zlib for a gzip wrapper.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    std::string zeros(kChunk, '\0');
    std::string out;
    char buffer[kChunk];
    for (std::size_t left = size;;) {
        const std::size_t now = std::min(left, kChunk);
        left -= now;
        stream.next_in = reinterpret_cast<Bytef*>(zeros.data());
        stream.avail_in = static_cast<uInt>(now);
        // For 100 KiB, the first pass feeds 64 KiB without a flush and the second the last 36 KiB
        // with Z_FINISH, which alone can lead to Z_STREAM_END.
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        int result = Z_OK;
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            result = deflate(&stream, flush);
            // A buffer filled to the end may mean more output is waiting, so deflate runs again
            // until it leaves room.
            out.append(buffer, sizeof buffer - stream.avail_out);
        } while (stream.avail_out == 0);
        if (result == Z_STREAM_END)
            break;
    }
    deflateEnd(&stream);
    return out;
}

// Sends chunks of `piece` until `total` bytes have gone, or for ever up to kGiveUpAfter when `total` is 0.
void sendChunked(httplib::Response& response, std::string head, std::string piece, std::size_t total) {
    response.set_chunked_content_provider(
        kType, [head = std::move(head), piece = std::move(piece), total](std::size_t offset, httplib::DataSink& sink) {
            // `offset` counts the bytes already written, so the head goes out once and counts
            // towards the limit.
            if (offset == 0 && !head.empty())
                return sink.write(head.data(), head.size());
            const std::size_t limit = total ? total : kGiveUpAfter;
            if (offset >= limit) {
                // done() ends the body properly; returning false instead breaks the reply off
                // without its closing chunk.
                if (total)
                    sink.done();
                return total != 0;
            }
            // The last piece is cut to fit: a total of 131073 goes as 65536, 65536 and 1.
            return sink.write(piece.data(), std::min(piece.size(), limit - offset));
        });
}

}  // namespace

void answerHostile(HostileBody body, httplib::Response& response) {
    switch (body) {
        case HostileBody::AtTheBound:
            sendChunked(response, "", std::string(kChunk, 'a'), kBound);
            break;
        case HostileBody::PastTheBound:
            sendChunked(response, "", std::string(kChunk, 'p'), kBound + 1);
            break;
        case HostileBody::DeclaredPast:
            // The length is declared in the headers, so a client can refuse before reading any
            // body.
            response.set_content_provider(kGiveUpAfter, kType,
                                          [piece = std::string(kChunk, 'd')](std::size_t /*offset*/, std::size_t wanted,
                                                                             httplib::DataSink& sink) {
                                              return sink.write(piece.data(), std::min(wanted, piece.size()));
                                          });
            break;
        case HostileBody::Endless:
            sendChunked(response, "", std::string(kChunk, 'e'), 0);
            break;
        case HostileBody::GzipBomb: {
            // Compressed once, on first use, and kept for later requests.
            static const std::string bomb = gzipOfZeros(32 * kBound);
            response.set_header("Content-Encoding", "gzip");
            response.set_content(bomb, kType);
            break;
        }
        case HostileBody::EndlessEmptyBlocks: {
            // The gzip header, then stored blocks of no bytes, each "not the last one".
            const std::string header("\x1f\x8b\x08\0\0\0\0\0\0\xff", 10);
            std::string empty;
            // 65536 / 5 gives 13107 whole blocks, 65535 bytes, so a repeated piece starts on a
            // block boundary.
            for (std::size_t i = 0; i < kChunk / 5; ++i)
                empty.append("\0\0\0\xff\xff", 5);
            response.set_header("Content-Encoding", "gzip");
            sendChunked(response, header, empty, 0);
            break;
        }
    }
}

}  // namespace zavolo
