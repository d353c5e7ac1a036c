// libjpeg's encoder set to baseline 4:4:4, and a plain BITMAPINFOHEADER writer.
#include "assets/render/picture_encoders.h"

#include <QHash>

#include <cstdlib>
#include <vector>

#include <jpeglib.h>

// Builds complete picture files in memory from a QImage. The JPEG writer configures libjpeg and
// feeds it one row at a time; the BMP writer first collects the distinct colours and an index per
// pixel, then writes headers, palette and rows, using put16 and put32 for the header fields. Only
// the BMP writer returns an error, when the colours outnumber a palette.
QByteArray encodeBaselineJpeg(const QImage& image, int quality) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors); // a build tool may stop on libjpeg's own errors
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates the output itself and enlarges it as needed; buffer
    // and size are final only after jpeg_finish_compress.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(rgb.width());
    cinfo.image_height = static_cast<JDIMENSION>(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Derives its settings from in_color_space, so it must follow that assignment and precede the
    // overrides below.
    jpeg_set_defaults(&cinfo);
    // TRUE caps the quantisation values at 255, as a baseline file needs.
    jpeg_set_quality(&cinfo, quality, TRUE);
    // The defaults halve the chroma resolution both ways, which would smear colour across sharp
    // edges.
    for (int c = 0; c < 3; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.optimize_coding = TRUE; // smaller Huffman tables; the frame stays baseline
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        auto row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Copies the bytes, because the buffer came from malloc and is freed next.
    QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return bytes;
}

namespace {

void put16(QByteArray& out, quint16 value) {
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

// Low half first, so the four bytes come out little-endian: 62 is written as 3E 00 00 00.
void put32(QByteArray& out, quint32 value) {
    put16(out, quint16(value & 0xFFFF));
    put16(out, quint16(value >> 16));
}

} // namespace

EncodedBmp encodeBmp8(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();
    std::vector<QRgb> palette;
    QHash<QRgb, int> indexOf;
    std::vector<unsigned char> indices(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb colour = line[x] | 0xFF000000u;
            auto found = indexOf.find(colour);
            if (found == indexOf.end()) {
                found = indexOf.insert(colour, static_cast<int>(palette.size()));
                palette.push_back(colour);
            }
            // Past 256 colours the cast wraps, but the palette check below then rejects the
            // picture before the indices are used.
            indices[static_cast<size_t>(y) * width + x] = static_cast<unsigned char>(found.value());
        }
    }
    if (palette.size() > 256)
        return {{}, QStringLiteral("%1 colours do not fit an 8-bit palette").arg(palette.size())};

    // For 5x2 pixels in 2 colours: stride 8, pixel offset 14 + 40 + 8 = 62, file size 62 + 16 =
    // 78.
    const quint32 stride = (static_cast<quint32>(width) + 3) / 4 * 4;
    const quint32 pixelOffset = 14 + 40 + 4 * static_cast<quint32>(palette.size());
    const quint32 fileSize = pixelOffset + stride * static_cast<quint32>(height);
    QByteArray out;
    out.reserve(static_cast<qsizetype>(fileSize));
    out.append("BM");
    put32(out, fileSize);
    put32(out, 0);
    put32(out, pixelOffset);
    put32(out, 40);
    put32(out, static_cast<quint32>(width));
    put32(out, static_cast<quint32>(height)); // positive: rows stored bottom-up
    put16(out, 1);
    put16(out, 8);
    put32(out, 0); // BI_RGB, uncompressed
    put32(out, stride * static_cast<quint32>(height));
    put32(out, 2835); // 72 dpi
    put32(out, 2835);
    put32(out, static_cast<quint32>(palette.size()));
    put32(out, 0);
    for (const QRgb colour : palette) {
        out.append(char(qBlue(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qRed(colour)));
        out.append('\0');
    }
    for (int y = height - 1; y >= 0; --y) {
        out.append(reinterpret_cast<const char*>(indices.data() + static_cast<size_t>(y) * width), width);
        // Adds the 0 to 3 zero bytes that bring the row up to the stride.
        out.append(QByteArray(static_cast<qsizetype>(stride - static_cast<quint32>(width)), '\0'));
    }
    return {out, {}};
}
