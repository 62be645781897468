/*
 * Holds the logger's memory image in a zero-filled calloc buffer and moves it to and from image
 * files. write() and clear() keep written_ as the bound from which every byte is zero, so clear()
 * wipes only that prefix. A load reads the whole file into a second buffer, spare_, and swaps it
 * in only once every byte has arrived, so a failed load leaves the image as it was. Saving and
 * fileBytes() both produce a little-endian length field followed by the first kFileDataSize bytes.
 */
#include "memoryimage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include <sys/mman.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include "recording/safesave.h"

namespace veltrano {

void FreeDeleter::operator()(void* p) const noexcept {
    std::free(p);
}

namespace {
// Large buffers are filled a few megabytes at a time: huge pages take one page fault where
// small pages take five hundred. Only a hint; where the system does not offer them nothing
// changes.
void preferHugePages(void* p, std::size_t bytes) {
#if defined(MADV_HUGEPAGE)
    // kHuge is 2 MiB. Only whole aligned huge pages inside the buffer are advised: begin rounds
    // the start up to a 2 MiB boundary, end rounds the end down, and buffers under two huge pages
    // are skipped.
    constexpr std::size_t kHuge = 2u << 20;
    if (bytes < 2 * kHuge)
        return;
    const auto begin = (reinterpret_cast<std::uintptr_t>(p) + kHuge - 1) & ~(kHuge - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(kHuge - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)p;
    (void)bytes;
#endif
}
} // namespace

template <typename T> CBuffer<T> makeZeroBuffer(std::size_t n) {
    // Asking for at least one element means a null return can only be an allocation failure, not
    // calloc's permitted null for a zero size.
    void* p = std::calloc(n == 0 ? 1 : n, sizeof(T));
    if (!p)
        throw std::bad_alloc();
    preferHugePages(p, n * sizeof(T));
    return CBuffer<T>(static_cast<T*>(p));
}
// The template is defined in this file, so only these four element types can be linked from
// elsewhere.
template CBuffer<std::uint8_t> makeZeroBuffer<std::uint8_t>(std::size_t);
template CBuffer<float> makeZeroBuffer<float>(std::size_t);
template CBuffer<double> makeZeroBuffer<double>(std::size_t);
template CBuffer<long double> makeZeroBuffer<long double>(std::size_t);

MemoryImage::MemoryImage() : bytes_(makeZeroBuffer<std::uint8_t>(kImageSize)) {}

void MemoryImage::write(std::size_t at, const std::uint8_t* bytes, std::size_t n) {
    if (n == 0)
        return;
    std::memcpy(bytes_.get() + at, bytes, n);
    // written_ only grows: writing 100 bytes at 0 and then 10 bytes at 50 leaves it at 100.
    written_ = std::max(written_, at + n);
}

void MemoryImage::clear() {
    // Only bytes below written_ can be nonzero, so zeroing them restores an all-zero image without
    // touching pages that were never written.
    std::memset(bytes_.get(), 0, written_);
    written_ = 0;
}

std::optional<QString> MemoryImage::load(const QString& path, Wording wording) {
    QFile file(path);
    if (QFileInfo(path).isDir())
        return worded(wording, "veltrano::MemoryImage",
                      QT_TRANSLATE_NOOP("veltrano::MemoryImage",
                                        "Kan bestand \"%1\" niet openen: het is een map."))
            .arg(path);
    if (!file.open(QIODevice::ReadOnly))
        return worded(
                   wording, "veltrano::MemoryImage",
                   QT_TRANSLATE_NOOP("veltrano::MemoryImage", "Kan bestand \"%1\" niet openen: %2"))
            .arg(path, file.errorString());
    return loadFrom(file, path, wording);
}

std::optional<QString> MemoryImage::loadFileBytes(const QByteArray& bytes, const QString& name) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return loadFrom(buffer, name, Wording::User);
}

std::optional<QString> MemoryImage::loadFrom(QIODevice& file, const QString& name,
                                             Wording wording) {
    // spare_ is allocated on the first load and kept for every later one.
    if (!spare_)
        spare_ = makeZeroBuffer<std::uint8_t>(kImageSize);
    char lengthField[4];
    // read() returns -1 on error or fewer than 4 at end of file; either case fails below.
    const qint64 got4 = file.read(lengthField, 4); // the length field is not examined
    qint64 got = 0;
    if (got4 == 4) {
        // read() may deliver less than asked, so it is repeated until the data is complete or a
        // read returns 0 or -1.
        while (got < qint64(kFileDataSize)) {
            const qint64 n =
                file.read(reinterpret_cast<char*>(spare_.get()) + got, qint64(kFileDataSize) - got);
            if (n <= 0)
                break;
            got += n;
        }
    }
    if (got4 != 4 || got != qint64(kFileDataSize)) {
        // A read error counts as zero bytes: a 100-byte file reports 4 + 96 = 100.
        const qint64 total = (got4 > 0 ? got4 : 0) + got;
        return worded(wording, "veltrano::MemoryImage",
                      QT_TRANSLATE_NOOP("veltrano::MemoryImage",
                                        "Leesfout in bestand \"%1\": het bestand bevat %2 bytes, "
                                        "een geheugenbeeld is %3 bytes. Er is niets ingelezen."))
            .arg(name)
            .arg(total)
            .arg(qulonglong(kImageSize));
    }
    // The file does not hold the image's last four bytes, so they are copied from the current
    // image into spare_ first, keeping their value across the swap; the old image becomes the next
    // spare.
    std::memcpy(spare_.get() + kFileDataSize, bytes_.get() + kFileDataSize, 4);
    std::swap(bytes_, spare_);
    // Every byte of a loaded image may be nonzero.
    written_ = kImageSize;
    return std::nullopt;
}

namespace {
// An image file starts with the image's length, least significant byte first.
constexpr std::uint32_t kLength = kImageSize;
// The value 17,000,000 fits in 32 bits; the bytes are least significant first.
constexpr char kLengthField[4] = {char(kLength & 0xFF), char((kLength >> 8) & 0xFF),
                                  char((kLength >> 16) & 0xFF), char((kLength >> 24) & 0xFF)};
} // namespace

QByteArray MemoryImage::fileBytes() const {
    QByteArray bytes(kLengthField, 4);
    bytes.append(reinterpret_cast<const char*>(bytes_.get()), qsizetype(kFileDataSize));
    return bytes;
}

std::optional<QString> MemoryImage::save(const QString& path) const {
    // A returned message makes saveFile discard the temporary file instead of committing it.
    return saveFile(path, [this](QIODevice& file) -> std::optional<QString> {
        if (!writeAll(file, kLengthField, 4) ||
            !writeAll(file, reinterpret_cast<const char*>(bytes_.get()), qint64(kFileDataSize)))
            return file.errorString();
        return std::nullopt;
    });
}

} // namespace veltrano
