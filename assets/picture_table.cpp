// Reading the shipped pictures back from the program's resources.
#include "assets/picture_table.h"

#include <QResource>
#include <QString>

// Finds an embedded picture by row and scale and decodes it: decodeEmbedded gets the bytes through
// embeddedBytes, which asks resourceOf for the name, and passes them to decodePicture.
std::span<const PictureRow> pictureTable() {
    return kPictureRows;
}

const char* resourceOf(const PictureRow& row, int scale) {
    Q_ASSERT(scale == 1 || scale == 2);
    return scale == 2 ? row.resource2x : row.resource;
}

QByteArray embeddedBytes(const PictureRow& row, int scale) {
    const QResource resource(QString::fromLatin1(resourceOf(row, scale)));
    // Undoes any compression the resource system applied, leaving the picture file's own bytes.
    return resource.isValid() ? resource.uncompressedData() : QByteArray();
}

DecodedPicture decodeEmbedded(const PictureRow& row, int scale) {
    const QByteArray bytes = embeddedBytes(row, scale);
    if (bytes.isEmpty()) {
        return {{},
                QStringLiteral("%1 is missing from the program")
                    .arg(QString::fromLatin1(resourceOf(row, scale)))};
    }
    // A 40x30 row at scale 2 must decode to 80x60.
    return decodePicture(bytes, row.format, sizeOf(row) * scale);
}
