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
    QImage image = readImage(file, "png");
    if (image.isNull())
        return;
    image.setDevicePixelRatio(ratio);
    icon.addPixmap(QPixmap::fromImage(std::move(image)));
}

QIcon iconFromPngs(const QStringList &pngFiles)
{
    QIcon icon;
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
    for (size_t byte = 0; byte < sizeof(Number); ++byte) {
        const auto value = static_cast<unsigned>(number >> (8 * byte)) & 0xffU;
        text += QLatin1Char(digits[value & 0xfU]);
        text += QLatin1Char(digits[value >> 4]);
    }
    return text;
}

// The key under which QPixmap(file) finds a pixmap in the cache (Qt 6).
// Should it ever differ, Qt reads the file itself, as it would have anyway.
QString pixmapFileKey(const QFileInfo &file)
{
    constexpr unsigned OrdinaryPixmap = 0;
    return QLatin1String("qt_pixmap") + file.absoluteFilePath()
           + keyDigits(static_cast<unsigned>(file.lastModified().toSecsSinceEpoch()))
           + keyDigits(static_cast<quint64>(file.size())) + keyDigits(OrdinaryPixmap);
}

} // namespace

QImage readImage(const QString &file, const char *format)
{
    QImageReader reader(file, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

const QIcon &sharedIcon(const QStringList &pngFiles)
{
    static QPointer<IconStore> store;
    if (!store)
        store = new IconStore(QCoreApplication::instance());
    const QString key = pngFiles.join(QLatin1Char('\n'));
    auto found = store->icons.find(key);
    if (found == store->icons.end())
        found = store->icons.insert(key, iconFromPngs(pngFiles));
    return *found;
}

void preloadStyleImages()
{
    const QFileInfo groupBoxFrame(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"));
    const QImage image = readImage(groupBoxFrame.filePath(), "png");
    if (!image.isNull())
        QPixmapCache::insert(pixmapFileKey(groupBoxFrame), QPixmap::fromImage(image));
}

} // namespace runtime
