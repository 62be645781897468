#include "imagepacking.h"

#include <QCryptographicHash>

#include <zstd.h>

namespace veltrano::archive {

namespace {
// Level 3 with two threads: an image of 17 MB in about the time its processing takes.
constexpr int kLevel = 3;
constexpr int kThreads = 2;
} // namespace

QString imageHash(const std::uint8_t* raw, std::size_t size) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(raw), qsizetype(size)));
    return QString::fromLatin1(hash.result().toHex());
}

QByteArray packImage(const std::uint8_t* raw, std::size_t size) {
    ZSTD_CCtx* context = ZSTD_createCCtx();
    ZSTD_CCtx_setParameter(context, ZSTD_c_compressionLevel, kLevel);
    // Without a multithreaded libzstd this is refused, and it compresses on one thread.
    ZSTD_CCtx_setParameter(context, ZSTD_c_nbWorkers, kThreads);
    QByteArray packed(qsizetype(ZSTD_compressBound(size)), Qt::Uninitialized);
    const std::size_t n =
        ZSTD_compress2(context, packed.data(), std::size_t(packed.size()), raw, size);
    ZSTD_freeCCtx(context);
    if (ZSTD_isError(n))
        return {};
    packed.truncate(qsizetype(n));
    return packed;
}

std::optional<QByteArray> unpackImage(const QByteArray& packed, std::size_t rawSize) {
    const unsigned long long stated =
        ZSTD_getFrameContentSize(packed.constData(), std::size_t(packed.size()));
    if (stated != rawSize)
        return std::nullopt;
    QByteArray raw(qsizetype(rawSize), Qt::Uninitialized);
    const std::size_t n =
        ZSTD_decompress(raw.data(), rawSize, packed.constData(), std::size_t(packed.size()));
    if (ZSTD_isError(n) || n != rawSize)
        return std::nullopt;
    return raw;
}

} // namespace veltrano::archive
