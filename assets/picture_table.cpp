// The one table of holder -> picture. The build reads the rows below to know which pictures to render,
// so keep each row on one line in exactly this shape.
#include "assets/picture_table.h"

#include <QResource>
#include <QString>

#include <array>

namespace {

constexpr auto Jpeg = PictureFormat::Jpeg;
constexpr auto Bmp8 = PictureFormat::Bmp8;

constexpr std::array<PictureRow, 64> rows{{
    {"Image22", ":/pictures/digit-0.jpg", Jpeg, 54, 72},
    {"Image11", ":/pictures/digit-1.jpg", Jpeg, 54, 72},
    {"Image14", ":/pictures/digit-2.jpg", Jpeg, 54, 72},
    {"Image15", ":/pictures/digit-3.jpg", Jpeg, 54, 72},
    {"Image16", ":/pictures/digit-4.jpg", Jpeg, 54, 72},
    {"Image17", ":/pictures/digit-5.jpg", Jpeg, 54, 72},
    {"Image18", ":/pictures/digit-6.jpg", Jpeg, 54, 72},
    {"Image19", ":/pictures/digit-7.jpg", Jpeg, 54, 72},
    {"Image20", ":/pictures/digit-8.jpg", Jpeg, 54, 72},
    {"Image21", ":/pictures/digit-9.jpg", Jpeg, 54, 72},
    {"Image23", ":/pictures/blank.jpg", Jpeg, 54, 72},
    {"Image24", ":/pictures/blank.jpg", Jpeg, 54, 72},
    {"Image25", ":/pictures/blank.jpg", Jpeg, 54, 72},
    {"Image26", ":/pictures/blank.jpg", Jpeg, 54, 72},
    {"Image27", ":/pictures/blank.jpg", Jpeg, 54, 72},
    {"Image68", ":/pictures/blank.jpg", Jpeg, 54, 72},
    {"Image28", ":/pictures/blank.jpg", Jpeg, 54, 72},
    {"Image41", ":/pictures/key-0.jpg", Jpeg, 73, 65},
    {"Image42", ":/pictures/key-0-pressed.jpg", Jpeg, 73, 65},
    {"Image44", ":/pictures/key-1.jpg", Jpeg, 73, 65},
    {"Image53", ":/pictures/key-1-pressed.jpg", Jpeg, 73, 65},
    {"Image45", ":/pictures/key-2.jpg", Jpeg, 73, 65},
    {"Image54", ":/pictures/key-2-pressed.jpg", Jpeg, 73, 65},
    {"Image46", ":/pictures/key-3.jpg", Jpeg, 73, 65},
    {"Image55", ":/pictures/key-3-pressed.jpg", Jpeg, 73, 65},
    {"Image47", ":/pictures/key-4.jpg", Jpeg, 73, 65},
    {"Image56", ":/pictures/key-4-pressed.jpg", Jpeg, 73, 65},
    {"Image48", ":/pictures/key-5.jpg", Jpeg, 73, 65},
    {"Image57", ":/pictures/key-5-pressed.jpg", Jpeg, 73, 65},
    {"Image49", ":/pictures/key-6.jpg", Jpeg, 73, 65},
    {"Image58", ":/pictures/key-6-pressed.jpg", Jpeg, 73, 65},
    {"Image50", ":/pictures/key-7.jpg", Jpeg, 73, 65},
    {"Image59", ":/pictures/key-7-pressed.jpg", Jpeg, 73, 65},
    {"Image51", ":/pictures/key-8.jpg", Jpeg, 73, 65},
    {"Image60", ":/pictures/key-8-pressed.jpg", Jpeg, 73, 65},
    {"Image52", ":/pictures/key-9.jpg", Jpeg, 73, 65},
    {"Image61", ":/pictures/key-9-pressed.jpg", Jpeg, 73, 65},
    {"Image62", ":/pictures/key-c.jpg", Jpeg, 154, 65},
    {"Image63", ":/pictures/key-c-pressed.jpg", Jpeg, 154, 65},
    {"Image64", ":/pictures/keypad-off.jpg", Jpeg, 233, 281},
    {"Image3", ":/pictures/wrong-mouse.jpg", Jpeg, 100, 100},
    {"Image4", ":/pictures/reward-sunflower.jpg", Jpeg, 100, 100},
    {"Image5", ":/pictures/reward-tomato.jpg", Jpeg, 100, 100},
    {"Image6", ":/pictures/reward-mandarin.jpg", Jpeg, 100, 100},
    {"Image7", ":/pictures/reward-apple.jpg", Jpeg, 100, 100},
    {"Image8", ":/pictures/reward-peach.jpg", Jpeg, 100, 100},
    {"Image9", ":/pictures/reward-grapes.jpg", Jpeg, 100, 100},
    {"Image10", ":/pictures/reward-chestnut.jpg", Jpeg, 100, 100},
    {"Image39", ":/pictures/reward-girl.jpg", Jpeg, 100, 100},
    {"Image29", ":/pictures/reward-rabbit.jpg", Jpeg, 100, 100},
    {"Image30", ":/pictures/reward-bear.jpg", Jpeg, 100, 100},
    {"Image31", ":/pictures/reward-giraffe.jpg", Jpeg, 100, 100},
    {"Image32", ":/pictures/reward-mushrooms.jpg", Jpeg, 100, 100},
    {"Image33", ":/pictures/reward-crab.jpg", Jpeg, 100, 100},
    {"Image34", ":/pictures/reward-horse.jpg", Jpeg, 100, 100},
    {"Image35", ":/pictures/reward-cow.jpg", Jpeg, 100, 100},
    {"Image36", ":/pictures/reward-lion.jpg", Jpeg, 100, 100},
    {"Image37", ":/pictures/reward-chick.jpg", Jpeg, 100, 100},
    {"Image38", ":/pictures/reward-monkey.jpg", Jpeg, 100, 100},
    {"Image40", ":/pictures/reward-boy.jpg", Jpeg, 100, 100},
    {"Image12", ":/pictures/mark-first-try.jpg", Jpeg, 9, 9},
    {"Image13", ":/pictures/mark-missed.jpg", Jpeg, 9, 9},
    {"Image69", ":/pictures/block-red.bmp", Bmp8, 40, 40},
    {"Image78", ":/pictures/block-yellow.bmp", Bmp8, 40, 40},
}};

} // namespace

std::span<const PictureRow> pictureTable() {
    return rows;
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
    return decodePicture(bytes, row.format, QSize(row.width, row.height));
}
