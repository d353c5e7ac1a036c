// Writers for the shipped picture formats: baseline JPEG without chroma subsampling, and uncompressed
// 8-bit BMP whose palette holds the picture's exact colours.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

QByteArray encodeBaselineJpeg(const QImage& image, int quality);

struct EncodedBmp {
    QByteArray bytes;
    QString error; // set when the picture has more colours than a palette holds
};

EncodedBmp encodeBmp8(const QImage& image);
