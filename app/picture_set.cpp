// Decoding the picture table's resources, each once, on the window's thread when they are first needed.
#include "app/picture_set.h"

#include "platform/picture_decoder.h"

#include <QCoreApplication>
#include <QHash>
#include <QResource>
#include <QString>
#include <QThread>

QImage embeddedPicture(const PictureRow& row) {
    Q_ASSERT(QCoreApplication::instance() != nullptr &&
             QThread::currentThread() == QCoreApplication::instance()->thread());
    static QHash<QString, QImage> decoded;
    const QString resource = QString::fromLatin1(row.resource);
    if (const auto found = decoded.constFind(resource); found != decoded.cend()) {
        return *found;
    }
    QImage image;
    const QResource embedded(resource);
    if (embedded.isValid()) {
        const DecodedPicture picture =
            decodePicture(embedded.uncompressedData(), row.format, QSize(row.width, row.height));
        image = picture.image;
        if (!picture.ok()) {
            qWarning("picture %s: %s", row.resource, qUtf8Printable(picture.error));
        }
    } else {
        qWarning("picture %s is missing from the program", row.resource);
    }
    decoded.insert(resource, image);
    return image;
}
