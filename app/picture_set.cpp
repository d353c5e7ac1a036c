// Decoding the picture table's resources, each once, on a worker thread started early in main().
#include "app/picture_set.h"

#include "assets/picture_table.h"
#include "platform/picture_decoder.h"

#include <QFile>

#include <future>
#include <mutex>

namespace {
std::mutex startLock;
std::shared_future<PictureSet> decoding;
} // namespace

PictureSet decodePictureSet() {
    PictureSet pictures;
    for (const PictureRow& row : pictureTable()) {
        const QString resource = QString::fromLatin1(row.resource);
        if (pictures.contains(resource)) {
            continue;
        }
        QImage image;
        QFile file(resource);
        if (file.open(QIODevice::ReadOnly)) {
            const DecodedPicture picture =
                decodePicture(file.readAll(), row.format, QSize(row.width, row.height));
            image = picture.image;
            if (!picture.ok()) {
                qWarning("picture %s: %s", row.resource, qUtf8Printable(picture.error));
            }
        } else {
            qWarning("picture %s is missing from the program", row.resource);
        }
        pictures.insert(resource, image);
    }
    return pictures;
}

void startDecodingPictures() {
    const std::lock_guard lock(startLock);
    if (!decoding.valid()) {
        decoding = std::async(std::launch::async, decodePictureSet).share();
    }
}

const PictureSet& pictureSet() {
    {
        const std::lock_guard lock(startLock);
        if (!decoding.valid()) {
            decoding = std::async(std::launch::deferred, decodePictureSet).share();
        }
    }
    return decoding.get();
}
