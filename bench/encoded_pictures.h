// The embedded picture set as raw bytes, each distinct resource once, and decoding all of it: the decoding
// that the window spreads over first draws and its idle time after the first frame, at once and without it.
#pragma once

#include "assets/picture_decoder.h"

#include <QByteArray>
#include <QSize>

#include <vector>

struct EncodedPicture {
    QByteArray bytes;
    PictureFormat format;
    QSize size;
};

// Reads every distinct resource of the picture table; an unreadable one is left with empty bytes, so that
// decoding it fails and the caller reports it.
std::vector<EncodedPicture> loadDistinctPictures();

// Decodes each picture with the program's decoder; returns how many decoded.
int decodeAll(const std::vector<EncodedPicture>& pictures);
