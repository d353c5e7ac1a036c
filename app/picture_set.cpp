// Decoding the picture table's resources, each once, on the window's thread when they are first needed.
#include "app/picture_set.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QThread>

#include <cmath>
#include <utility>

namespace {

// The row's picture at a scale it is carried at, decoded once.
QImage decodedOnce(const PictureRow& row, int scale) {
    Q_ASSERT(QCoreApplication::instance() != nullptr &&
             QThread::currentThread() == QCoreApplication::instance()->thread());
    static QHash<const char*, QImage> decoded;
    const char* resource = resourceOf(row, scale);
    if (const auto found = decoded.constFind(resource); found != decoded.cend()) {
        return *found;
    }
    const DecodedPicture picture = decodeEmbedded(row, scale);
    if (!picture.ok()) {
        qWarning("picture %s: %s", resource, qUtf8Printable(picture.error));
    }
    QImage image = picture.ok() ? picture.image : QImage();
    image.setDevicePixelRatio(scale);
    decoded.insert(resource, image);
    return image;
}

} // namespace

QImage embeddedPicture(const PictureRow& row, qreal devicePixelRatio) {
    if (devicePixelRatio <= 1.0 || qFuzzyCompare(devicePixelRatio, 1.0)) {
        return decodedOnce(row, 1);
    }
    const QImage sharp = decodedOnce(row, 2);
    if (sharp.isNull()) {
        return decodedOnce(row, 1);
    }
    // Above 2 the painter scales the largest pixels carried up.
    if (devicePixelRatio >= 2.0 || qFuzzyCompare(devicePixelRatio, 2.0)) {
        return sharp;
    }
    // A fractional ratio (125 %, 150 %, 175 %) takes the larger pixels down, which keeps edges even where
    // scaling the plain picture up would double some pixel rows and not others.
    static QHash<std::pair<const char*, qreal>, QImage> scaled;
    const auto key = std::make_pair(row.resource, devicePixelRatio);
    if (const auto found = scaled.constFind(key); found != scaled.cend()) {
        return *found;
    }
    const QSize pixels(static_cast<int>(std::lround(row.width * devicePixelRatio)),
                       static_cast<int>(std::lround(row.height * devicePixelRatio)));
    QImage image =
        sharp.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(sharp.format());
    image.setDevicePixelRatio(devicePixelRatio);
    scaled.insert(key, image);
    return image;
}
