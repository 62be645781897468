#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include <QByteArray>
#include <QString>

namespace veltrano::archive {

// The name of an image in the archive: the SHA-256 of its raw bytes, 64 lower-case hex digits.
QString imageHash(const std::uint8_t* raw, std::size_t size);

// The raw image as the archive stores it: compressed with zstd. An image is mostly runs of
// equal words and erased memory, which a general compressor takes to a few per cent.
inline constexpr char kPacking[] = "zstd";
QByteArray packImage(const std::uint8_t* raw, std::size_t size);
// The raw bytes again into `raw`, whose memory is reused when it holds enough, and their
// SHA-256, hashed a piece behind the unpacking on a second thread: about the time of the
// slower of the two instead of both. None, `raw` then undefined, when the packed bytes are
// damaged or do not give `rawSize` bytes.
std::optional<QString> unpackAndHash(const QByteArray& packed, std::size_t rawSize,
                                     QByteArray& raw);

} // namespace veltrano::archive
