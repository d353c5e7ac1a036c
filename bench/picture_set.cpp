// Loading and decoding the embedded picture set outside the window.
#include "bench/picture_set.h"

#include "assets/picture_table.h"

#include <QSet>
#include <QString>

// Walks the picture table and keeps the first row of each resource, so rows sharing one are loaded
// and decoded once, with that first row's format and size.
std::vector<EncodedPicture> loadDistinctPictures() {
    std::vector<EncodedPicture> pictures;
    QSet<QString> seen;
    for (const PictureRow& row : pictureTable()) {
        const QString resource = QString::fromLatin1(row.resource);
        if (seen.contains(resource)) {
            continue;
        }
        seen.insert(resource);
        pictures.push_back({embeddedBytes(row), row.format, QSize(row.width, row.height)});
    }
    return pictures;
}

// Goes on past a failure, so a result below the vector's size tells how many failed.
int decodeAll(const std::vector<EncodedPicture>& pictures) {
    int decoded = 0;
    for (const EncodedPicture& picture : pictures) {
        if (decodePicture(picture.bytes, picture.format, picture.size).ok()) {
            ++decoded;
        }
    }
    return decoded;
}
