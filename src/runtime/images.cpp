// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/images.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QResource>

#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>

namespace runtime {

namespace {

// The icons made so far, as long as the application lives: a QIcon's images
// must not outlive it.
class IconStore : public QObject
{
public:
    using QObject::QObject;

    QHash<QString, QIcon> icons;
};

QString scaledName(const QString &pngFile)
{
    QString name = pngFile;
    return name.insert(name.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
}

void addPng(QIcon &icon, const QString &file, qreal ratio)
{
    // A file that cannot be read adds nothing, so an icon without its @2x file still has the plain
    // image.
    QImage image = readImage(file, "png");
    if (image.isNull())
        return;
    image.setDevicePixelRatio(ratio);
    icon.addPixmap(QPixmap::fromImage(std::move(image)));
}

QIcon iconFromPngs(const QStringList &pngFiles)
{
    QIcon icon;
    // The application's ratio is the highest of all its screens, so one scaled screen is enough to
    // have the @2x files read.
    const bool scaled = qApp->devicePixelRatio() > 1.0;
    for (const QString &file : pngFiles) {
        addPng(icon, file, 1.0);
        if (scaled)
            addPng(icon, scaledName(file), 2.0);
    }
    return icon;
}

// A number as QPixmap's cache keys write it: byte by byte from the lowest,
// each byte's low hex digit first.
template <class Number> QString keyDigits(Number number)
{
    static constexpr char digits[] = "0123456789abcdef";
    QString text;
    // Zero bytes are written too, so the length depends on the type alone: 0x1a2b as a 32-bit
    // number gives "b2a10000".
    for (size_t byte = 0; byte < sizeof(Number); ++byte) {
        const auto value = static_cast<unsigned>(number >> (8 * byte)) & 0xffU;
        text += QLatin1Char(digits[value & 0xfU]);
        text += QLatin1Char(digits[value >> 4]);
    }
    return text;
}

} // namespace

QImage readPpmResource(const QString &path)
{
    const QResource resource(path);
    if (!resource.isValid())
        return {};
    // An uncompressed resource is used in place, without a copy; a compressed one is inflated into
    // an array of its own.
    const QByteArray bytes = resource.compressionAlgorithm() == QResource::NoCompression
                                 ? QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                                           resource.size())
                                 : resource.uncompressedData();
    // "P6", then the width, the height and the largest value, each after
    // white space, then one white space and the pixels.
    if (!bytes.startsWith("P6"))
        return {};
    constexpr int Largest = 1 << 16;
    qsizetype at = 2;
    std::array<int, 3> numbers{};
    for (int &number : numbers) {
        while (at < bytes.size() && QChar::isSpace(static_cast<uchar>(bytes[at])))
            ++at;
        if (at == bytes.size() || !std::isdigit(static_cast<uchar>(bytes[at])))
            return {};
        // Stopping at Largest keeps the int from overflowing: 99999999 is read as far as 99999,
        // which is past the limit and is refused below. The cast to uchar is needed because
        // isdigit is undefined for negative values.
        for (; at < bytes.size() && std::isdigit(static_cast<uchar>(bytes[at])) && number < Largest; ++at)
            number = number * 10 + (bytes[at] - '0');
    }
    // If the header ends the data, this goes one past the end; the signed difference below is then
    // negative and the size check refuses the file.
    ++at;
    const auto [width, height, largest] = numbers;
    // The product is taken in qsizetype, as it can exceed an int. Bytes after the last pixel are
    // tolerated.
    if (largest != 255 || width == 0 || height == 0 || width >= Largest || height >= Largest
        || bytes.size() - at < qsizetype(width) * height * 3)
        return {};
    // The inner image only points into bytes, which ends with this function; the conversion gives
    // the result memory of its own. The row length is passed because PPM rows have no padding: 5
    // pixels take 15 bytes, where QImage would assume 16.
    return QImage(reinterpret_cast<const uchar *>(bytes.constData() + at), width, height, qsizetype(width) * 3,
                  QImage::Format_RGB888)
        .convertToFormat(QImage::Format_RGB32);
}

QImage wrapRgb32Picture(const unsigned char *bytes, std::size_t size)
{
    constexpr std::size_t Word = sizeof(std::uint32_t);
    // The size is tested before the header is read, which also keeps the subtraction of the two
    // header words below from wrapping round.
    if (bytes == nullptr || size < 2 * Word || reinterpret_cast<std::uintptr_t>(bytes) % Word != 0)
        return {};
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::memcpy(&width, bytes, Word);
    std::memcpy(&height, bytes + Word, Word);
    constexpr std::uint32_t Largest = 1 << 16;
    // The size must match exactly: a picture 2 wide and 3 high takes 8 bytes of header and 24 of
    // pixels, 32 in all.
    if (width == 0 || height == 0 || width >= Largest || height >= Largest
        || size - 2 * Word != std::size_t(width) * height * Word)
        return {};
    return QImage(bytes + 2 * Word, int(width), int(height), qsizetype(width) * qsizetype(Word),
                  QImage::Format_RGB32);
}

QImage readImage(const QString &file, const char *format)
{
    QImageReader reader(file, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

const QIcon &sharedIcon(const QStringList &pngFiles)
{
    // The store is a child of the application and goes with it; the QPointer then turns null, and
    // a later application gets a fresh store.
    static QPointer<IconStore> store;
    if (!store)
        store = new IconStore(QCoreApplication::instance());
    // The order of the files counts: the same names in another order make a second icon.
    const QString key = pngFiles.join(QLatin1Char('\n'));
    auto found = store->icons.find(key);
    if (found == store->icons.end())
        found = store->icons.insert(key, iconFromPngs(pngFiles));
    // The reference points into the hash, where adding another icon can move the entries, so a
    // caller that keeps the icon must copy it.
    return *found;
}

QString pixmapFileKey(const QFileInfo &file)
{
    constexpr unsigned OrdinaryPixmap = 0;
    // The widths of the numbers are part of the key: 8 digits for the time in seconds, 16 for the
    // size, 8 for the closing zero.
    return QLatin1String("qt_pixmap") + file.absoluteFilePath()
           + keyDigits(static_cast<unsigned>(file.lastModified().toSecsSinceEpoch()))
           + keyDigits(static_cast<quint64>(file.size())) + keyDigits(OrdinaryPixmap);
}

void preloadStyleImages()
{
    const QFileInfo groupBoxFrame(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"));
    const QImage image = readImage(groupBoxFrame.filePath(), "png");
    // When the image cannot be read the cache stays as it was, and Qt loads the file itself.
    if (!image.isNull())
        QPixmapCache::insert(pixmapFileKey(groupBoxFrame), QPixmap::fromImage(image));
}

} // namespace runtime
