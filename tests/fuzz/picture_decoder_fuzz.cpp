// Fuzz target for the picture decoder: any bytes go to both decoders at every size the program asks for;
// besides not crashing, a decoder must never call a picture good that is not exactly what was asked for.
#include "fuzz_target.h"

#include "assets/picture_decoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QSize sizes[] = {{54, 72}, {73, 65}, {154, 65}, {233, 281}, {100, 100}, {9, 9}, {40, 40}};
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    for (const QSize expected : sizes) {
        for (const DecodedPicture& decoded : {decodeJpeg(bytes, expected), decodeBmp8(bytes, expected)}) {
            const bool good =
                decoded.image.size() == expected && decoded.image.format() == QImage::Format_RGB32;
            if (decoded.ok() ? !good : decoded.error.isEmpty())
                std::abort();
        }
    }
    return 0;
}
