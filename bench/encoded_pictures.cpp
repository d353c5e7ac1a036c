// Loading and decoding the embedded picture set outside the window.
#include "bench/encoded_pictures.h"

#include "assets/picture_table.h"

// Pairs the table's embedded bytes with their format and size, then counts how many the decoder
// accepts; a failure only lowers the count, so callers compare it with the vector's size.
std::vector<EncodedPicture> loadDistinctPictures() {
    std::vector<EncodedPicture> pictures;
    for (const PictureRow& row : pictureTable()) {
        pictures.push_back({embeddedBytes(row), row.format, sizeOf(row)});
    }
    return pictures;
}

int decodeAll(const std::vector<EncodedPicture>& pictures) {
    int decoded = 0;
    for (const EncodedPicture& picture : pictures) {
        if (decodePicture(picture.bytes, picture.format, picture.size).ok()) {
            ++decoded;
        }
    }
    return decoded;
}
