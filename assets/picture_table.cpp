// Reading the shipped pictures back from the program's resources.
#include "assets/picture_table.h"

#include <QResource>
#include <QString>

std::span<const PictureRow> pictureTable() {
    return kPictureRows;
}

QByteArray embeddedBytes(const PictureRow& row) {
    const QResource resource(QString::fromLatin1(row.resource));
    return resource.isValid() ? resource.uncompressedData() : QByteArray();
}

DecodedPicture decodeEmbedded(const PictureRow& row) {
    const QByteArray bytes = embeddedBytes(row);
    if (bytes.isEmpty()) {
        return {{}, QStringLiteral("%1 is missing from the program").arg(QString::fromLatin1(row.resource))};
    }
    return decodePicture(bytes, row.format, sizeOf(row));
}
