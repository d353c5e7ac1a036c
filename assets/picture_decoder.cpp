// Decoding of the embedded pictures: libjpeg for the JPEGs behind a longjmp error manager, and a small
// bounds-checked reader for the 8-bit palette BMPs.
#include "assets/picture_decoder.h"

#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace {

// Turns the bytes of an embedded JPEG or BMP into a QImage of exactly the expected size, or into a
// message saying why not. decodePicture picks the decoder by format. decodeJpeg walks the markers,
// allocates the image, then lets runJpegDecoder write rows straight into it; decodeBmp8 proves
// from the headers that palette and rows lie inside the buffer before reading them. Failures leave
// through failure(), whose null image and non-empty text make ok() false.
DecodedPicture failure(const QString& error) {
    return {QImage(), error};
}

QString sizeText(QSize size) {
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// A plain QImage of the expected size to decode into, or a reason why there is none.
QString allocate(QImage& image, QSize expected) {
    if (expected.width() <= 0 || expected.height() <= 0)
        return QStringLiteral("expected size %1 is empty").arg(sizeText(expected));
    // QImage reports a failed allocation as a null image. The pixels start uninitialised, so a
    // decoder has to write every one before it returns the image.
    image = QImage(expected, QImage::Format_RGB32);
    if (image.isNull())
        return QStringLiteral("cannot allocate %1 pixels").arg(sizeText(expected));
    return {};
}

// libjpeg reads every sequential and progressive frame type; only the frame marker tells which one a
// file declares, so walk the marker segments up to it.
QString checkBaselineFrame(QByteArrayView bytes) {
    const auto byteAt = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() < 2 || byteAt(0) != 0xFF || byteAt(1) != 0xD8)
        return QStringLiteral("not a JPEG (no start-of-image marker)");
    qsizetype pos = 2;
    while (pos < bytes.size()) {
        if (byteAt(pos) != 0xFF)
            return QStringLiteral("no marker where one belongs at offset %1").arg(pos);
        // Any number of 0xFF fill bytes may precede a marker, so FF FF C0 reads as marker C0.
        while (pos < bytes.size() && byteAt(pos) == 0xFF)
            ++pos;
        if (pos >= bytes.size())
            break;
        const unsigned marker = byteAt(pos++);
        if (marker == 0xC0)
            return {};
        // C1 to CF are frame markers except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
        // conditioning), which are stepped over as ordinary segments. A progressive file has C2
        // and is reported as SOF2.
        const bool isFrame =
            marker >= 0xC1 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (isFrame)
            return QStringLiteral("not a baseline JPEG (frame type SOF%1)").arg(marker - 0xC0);
        if (marker == 0xDA || marker == 0xD9 || marker == 0x00)
            return QStringLiteral("no frame header before marker 0x%1").arg(marker, 2, 16, QLatin1Char('0'));
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // these markers carry no segment
        if (pos + 2 > bytes.size())
            break;
        // The big-endian length counts its own two bytes but not the marker: 00 10 gives 16, and
        // pos, still on the length, moves 16 bytes to the next marker. Anything below 2 could not
        // even cover itself. A length past the end leaves the loop and is reported as truncation.
        const int length = (byteAt(pos) << 8) | byteAt(pos + 1);
        if (length < 2)
            return QStringLiteral("segment length %1 at offset %2").arg(length).arg(pos);
        pos += length;
    }
    return QStringLiteral("truncated before the frame header");
}

// Ties the jump target to the error manager, so a callback that gets only the cinfo can find where
// to jump.
struct JpegErrorManager {
    jpeg_error_mgr pub; // first member: libjpeg hands back a pointer to it
    std::jmp_buf escape;
};

// libjpeg requires error_exit not to return. The 1 makes setjmp return non-zero and so take its
// cleanup branch.
[[noreturn]] void escapeFromJpeg(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->escape, 1);
}

// A warning means corrupt data (a premature end, extraneous bytes, a bad Huffman code): libjpeg would go on
// and fill in grey, but a shipped picture never has any, so it is as fatal as an error.
void escapeOnWarning(j_common_ptr cinfo, int level) {
    // Level -1 marks a warning; levels from 0 up are trace messages and are dropped.
    if (level < 0)
        escapeFromJpeg(cinfo);
}

// Lives in the caller's frame, so problem can still be read after the longjmp. It must arrive
// zeroed: runJpegDecoder takes an empty problem to mean that no check has failed.
struct JpegJob {
    jpeg_decompress_struct cinfo;
    JpegErrorManager errors;
    char problem[JMSG_LENGTH_MAX + 80];
};

// Everything between setjmp and the last libjpeg call stays here and holds no object with a destructor, so
// the longjmp out of libjpeg skips nothing. Returns false with job.problem filled in.
bool runJpegDecoder(JpegJob& job, QByteArrayView bytes, unsigned char* pixels, qsizetype stride,
                    QSize expected) {
    jpeg_decompress_struct& cinfo = job.cinfo;
    cinfo.err = jpeg_std_error(&job.errors.pub);
    job.errors.pub.error_exit = escapeFromJpeg;
    job.errors.pub.emit_message = escapeOnWarning;
    // Set before the first libjpeg call that can fail, since escapeFromJpeg jumps to whatever
    // escape holds. An error in any later call lands here, even with some rows already written.
    if (setjmp(job.errors.escape)) {
        (*cinfo.err->format_message)(reinterpret_cast<j_common_ptr>(&cinfo), job.problem);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    // Fills in size, components and colour space without decoding pixels, so a mismatch is refused
    // before any row is written to an image sized for expected.
    jpeg_read_header(&cinfo, TRUE);
    const bool colour = cinfo.num_components == 3 &&
                        (cinfo.jpeg_color_space == JCS_YCbCr || cinfo.jpeg_color_space == JCS_RGB);
    const bool sizeMatches = cinfo.image_width == static_cast<JDIMENSION>(expected.width()) &&
                             cinfo.image_height == static_cast<JDIMENSION>(expected.height());
    if (!colour) {
        std::snprintf(job.problem, sizeof job.problem, "%d components in colour space %d, not 3 of colour",
                      cinfo.num_components, static_cast<int>(cinfo.jpeg_color_space));
    } else if (cinfo.data_precision != 8) {
        std::snprintf(job.problem, sizeof job.problem, "%d-bit samples, not 8", cinfo.data_precision);
    } else if (!sizeMatches) {
        std::snprintf(job.problem, sizeof job.problem, "size %ux%u, expected %dx%d", cinfo.image_width,
                      cinfo.image_height, expected.width(), expected.height());
    }
    if (job.problem[0] != '\0') {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Byte order that makes each pixel one native 0xAARRGGBB word, as Format_RGB32 stores it.
    cinfo.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    cinfo.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&cinfo);
    // libjpeg advances output_scanline itself. QImage may pad its rows, so the stride and not the
    // width locates each one.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels + static_cast<qsizetype>(cinfo.output_scanline) * stride;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// Each byte is widened before the shift: as a plain int, a top byte of 0x80 or more would not fit
// when shifted by 24.
quint32 littleEndian32(const unsigned char* p) {
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 littleEndian16(const unsigned char* p) {
    return quint16(p[0] | p[1] << 8);
}

} // namespace

DecodedPicture decodeJpeg(QByteArrayView bytes, QSize expected) {
    if (const QString problem = checkBaselineFrame(bytes); !problem.isEmpty())
        return failure(problem);
    QImage image;
    if (const QString problem = allocate(image, expected); !problem.isEmpty())
        return failure(problem);
    JpegJob job{};
    if (!runJpegDecoder(job, bytes, image.bits(), image.bytesPerLine(), expected))
        return failure(QStringLiteral("JPEG: %1").arg(QString::fromLocal8Bit(job.problem)));
    return {image, {}};
}

DecodedPicture decodeBmp8(QByteArrayView bytes, QSize expected) {
    constexpr qint64 fileHeaderSize = 14;
    constexpr qint64 infoHeaderSize = 40;
    const qint64 size = bytes.size();
    // These 54 bytes cover the fixed-offset reads below, the last of which ends at byte 49.
    if (size < fileHeaderSize + infoHeaderSize)
        return failure(QStringLiteral("BMP: %1 bytes are too few for the headers").arg(size));
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (data[0] != 'B' || data[1] != 'M')
        return failure(QStringLiteral("BMP: no BM signature"));
    // Held in 64 bits so that the sums and products checked below cannot wrap, even for fields
    // near 2^32.
    const qint64 declaredSize = littleEndian32(data + 2);
    const qint64 pixelOffset = littleEndian32(data + 10);
    const qint64 headerSize = littleEndian32(data + 14);
    const qint64 width = static_cast<qint32>(littleEndian32(data + 18));
    const qint64 signedHeight = static_cast<qint32>(littleEndian32(data + 22));
    const int planes = littleEndian16(data + 26);
    const int bitsPerPixel = littleEndian16(data + 28);
    const quint32 compression = littleEndian32(data + 30);
    const qint64 coloursUsed = littleEndian32(data + 46);

    if (declaredSize > size)
        return failure(QStringLiteral("BMP: header says %1 bytes, there are %2").arg(declaredSize).arg(size));
    if (headerSize < infoHeaderSize || fileHeaderSize + headerSize > size)
        return failure(QStringLiteral("BMP: info header size %1").arg(headerSize));
    if (planes != 1 || bitsPerPixel != 8)
        return failure(QStringLiteral("BMP: %1 planes of %2 bits, not 1 of 8").arg(planes).arg(bitsPerPixel));
    if (compression != 0)
        return failure(QStringLiteral("BMP: compression %1, not uncompressed").arg(compression));
    // A negative height means rows stored top-down. Negating in 64 bits also copes with the
    // smallest 32-bit value.
    const qint64 height = signedHeight < 0 ? -signedHeight : signedHeight;
    if (width != expected.width() || height != expected.height())
        return failure(
            QStringLiteral("BMP: size %1x%2, expected %3").arg(width).arg(height).arg(sizeText(expected)));
    const qint64 paletteSize = coloursUsed == 0 ? 256 : coloursUsed;
    if (paletteSize > 256)
        return failure(QStringLiteral("BMP: %1 palette entries").arg(paletteSize));
    const qint64 paletteOffset = fileHeaderSize + headerSize;
    // With a 40-byte info header and 2 colours the palette ends at 14 + 40 + 8 = 62, so the pixel
    // offset must be 62 or more; a gap is allowed. The row check below then keeps the palette
    // inside the buffer too.
    if (paletteOffset + 4 * paletteSize > pixelOffset)
        return failure(QStringLiteral("BMP: palette runs past the pixel offset %1").arg(pixelOffset));
    // Rows are padded to a multiple of 4 bytes: width 5 gives 8, width 8 stays 8.
    const qint64 stride = (width + 3) / 4 * 4;
    if (pixelOffset + stride * height > size)
        return failure(QStringLiteral("BMP: pixel rows run past the end of %1 bytes").arg(size));

    QImage image;
    if (const QString problem = allocate(image, expected); !problem.isEmpty())
        return failure(problem);
    std::array<QRgb, 256> palette{};
    for (qint64 i = 0; i < paletteSize; ++i) {
        const unsigned char* entry = data + paletteOffset + 4 * i;
        palette[i] = qRgb(entry[2], entry[1], entry[0]);
    }
    const bool topDown = signedHeight < 0;
    for (qint64 y = 0; y < height; ++y) {
        // In a bottom-up file of height 3, output row 0 comes from stored row 2.
        const unsigned char* source = data + pixelOffset + (topDown ? y : height - 1 - y) * stride;
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
        for (qint64 x = 0; x < width; ++x) {
            // A short palette leaves the rest of the array at zero, so an index beyond it has to
            // fail rather than appear as a colour the file never defined.
            if (source[x] >= paletteSize)
                return failure(QStringLiteral("BMP: pixel (%1,%2) uses colour %3 of a %4-entry palette")
                                   .arg(x)
                                   .arg(y)
                                   .arg(source[x])
                                   .arg(paletteSize));
            target[x] = palette[source[x]];
        }
    }
    return {image, {}};
}

DecodedPicture decodePicture(QByteArrayView bytes, PictureFormat format, QSize expected) {
    switch (format) {
    case PictureFormat::Jpeg:
        return decodeJpeg(bytes, expected);
    case PictureFormat::Bmp8:
        return decodeBmp8(bytes, expected);
    }
    // Reached only when format holds a value outside the enumerators.
    return failure(QStringLiteral("unknown picture format"));
}
