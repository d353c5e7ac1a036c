// Decoding the picture table's resources, each once, on the window's thread when they are first needed.
#include "app/picture_set.h"

#include <QCoreApplication>
#include <QHash>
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
    const DecodedPicture picture = decodeEmbedded(row);
    if (!picture.ok()) {
        qWarning("picture %s: %s", row.resource, qUtf8Printable(picture.error));
    }
    const QImage image = picture.ok() ? picture.image : QImage();
    decoded.insert(resource, image);
    return image;
}
