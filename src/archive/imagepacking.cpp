#include "imagepacking.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <openssl/evp.h>
#include <zstd.h>

namespace veltrano::archive {

namespace {
// Level 3 on one thread: 7.6 % of the demo image in a third of its processing time. zstd's own
// worker threads cost more here than they save, in starting up and in fresh buffers.
constexpr int kLevel = 3;
} // namespace

QString imageHash(const std::uint8_t* raw, std::size_t size) {
    // OpenSSL's, which uses the processor's SHA instructions: a 17 MB image in about 10 ms,
    // a seventh of the time of Qt's portable one.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!EVP_Digest(raw, size, digest, &length, EVP_sha256(), nullptr))
        return {};
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(digest), int(length)).toHex());
}

QByteArray packImage(const std::uint8_t* raw, std::size_t size) {
    ZSTD_CCtx* context = ZSTD_createCCtx();
    ZSTD_CCtx_setParameter(context, ZSTD_c_compressionLevel, kLevel);
    QByteArray packed(qsizetype(ZSTD_compressBound(size)), Qt::Uninitialized);
    const std::size_t n =
        ZSTD_compress2(context, packed.data(), std::size_t(packed.size()), raw, size);
    ZSTD_freeCCtx(context);
    if (ZSTD_isError(n))
        return {};
    packed.truncate(qsizetype(n));
    return packed;
}

std::optional<QString> unpackAndHash(const QByteArray& packed, std::size_t rawSize,
                                     QByteArray& raw) {
    const unsigned long long stated =
        ZSTD_getFrameContentSize(packed.constData(), std::size_t(packed.size()));
    if (stated != rawSize)
        return std::nullopt;
    raw.resize(qsizetype(rawSize));
    auto* out = reinterpret_cast<std::uint8_t*>(raw.data());

    // The hash follows the unpacking a piece behind, on a thread of its own.
    std::mutex mutex;
    std::condition_variable more;
    std::size_t unpacked = 0;
    bool done = false;
    EVP_MD_CTX* digest = EVP_MD_CTX_new();
    bool hashed = digest && EVP_DigestInit_ex(digest, EVP_sha256(), nullptr);
    std::thread hasher([&] {
        std::size_t at = 0;
        for (;;) {
            std::size_t until;
            {
                std::unique_lock lock(mutex);
                more.wait(lock, [&] { return unpacked > at || done; });
                until = unpacked;
                if (until == at && done)
                    return;
            }
            hashed = hashed && EVP_DigestUpdate(digest, out + at, until - at);
            at = until;
        }
    });
    ZSTD_DCtx* context = ZSTD_createDCtx();
    ZSTD_inBuffer in{packed.constData(), std::size_t(packed.size()), 0};
    bool ok = context != nullptr;
    constexpr std::size_t kPiece = 1 << 20;
    std::size_t written = 0;
    while (ok && written < rawSize) {
        ZSTD_outBuffer piece{out + written, std::min(kPiece, rawSize - written), 0};
        const std::size_t r = ZSTD_decompressStream(context, &piece, &in);
        ok = !ZSTD_isError(r) && (piece.pos > 0 || r != 0);
        written += piece.pos;
        {
            const std::lock_guard lock(mutex);
            unpacked = written;
        }
        more.notify_one();
    }
    ZSTD_freeDCtx(context);
    {
        const std::lock_guard lock(mutex);
        done = true;
    }
    more.notify_one();
    hasher.join();
    unsigned char value[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    hashed = hashed && EVP_DigestFinal_ex(digest, value, &length);
    EVP_MD_CTX_free(digest);
    if (!ok || written != rawSize || in.pos != in.size || !hashed)
        return std::nullopt;
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(value), int(length)).toHex());
}

} // namespace veltrano::archive
