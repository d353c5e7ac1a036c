// Tests of the embedded picture set and of its decoder: every picture decodes at its size with the colours
// the art promises, and bad bytes of every kind come back as an error, never a crash.
#include "assets/picture_decoder.h"
#include "assets/picture_table.h"
#include "platform/colors.h"

#include <QBuffer>
#include <QDirIterator>
#include <QSet>
#include <QtEndian>

#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

const QRgb windowGreen = clGreen.rgb();
// The lit bevel colour: on the left and top edges of a raised key, and on the right and bottom
// ones of a pressed key.
constexpr QRgb brightEdge = 0xFF48FF48;
constexpr QRgb darkEdge = 0xFF004300;
// Red and blue lie far below the 200 that isWhitish asks for, so a cover drawn in this colour
// passes the check that nothing on it is white.
constexpr QRgb coverDigit = 0xFF06AB07;
// Largest difference allowed in a single channel, in the sense of distance(). It leaves room for
// JPEG rounding but not for a visible tint.
constexpr int greenTolerance = 2;

// Section -1 counts from the end, so a resource path ending in "/key-1.jpg" gives "key-1.jpg". The
// name prefixes tested below rely on the folder being gone.
QString fileOf(const PictureRow& row) {
    return QString::fromLatin1(row.resource).section(QLatin1Char('/'), -1);
}

bool isKeyFace(const PictureRow& row) {
    return fileOf(row).startsWith(QLatin1String("key-"));
}

// Searches the table by bare file name and decodes at the default scale. An unknown name records a
// failure but does not stop the test, which then goes on with a null image.
QImage pictureOf(const QString& file) {
    for (const PictureRow& row : pictureTable())
        if (fileOf(row) == file)
            return decodeEmbedded(row).image;
    ADD_FAILURE() << "no row shows " << file.toStdString();
    return {};
}

std::string describe(QRgb c) {
    return QStringLiteral("(%1,%2,%3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c)).toStdString();
}

// The largest of the three channel differences; alpha plays no part. For coverDigit (6,171,7) and
// brightEdge (72,255,72) the differences are 66, 84 and 65, so the distance is 84.
int distance(QRgb a, QRgb b) {
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Returns an AssertionResult instead of a bool so that a failing EXPECT_TRUE prints the point, the
// colour found and the colour wanted.
testing::AssertionResult colourNear(const QImage& image, QPoint at, QRgb wanted, int tolerance) {
    // Comes before pixel(), which must not be asked for a point outside. A null image has no valid
    // point, so a failed decode ends here with a message.
    if (!image.valid(at))
        return testing::AssertionFailure() << "(" << at.x() << "," << at.y() << ") lies outside the picture";
    const QRgb actual = image.pixel(at);
    if (distance(actual, wanted) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "pixel (" << at.x() << "," << at.y() << ") is " << describe(actual)
                                       << ", wanted " << describe(wanted) << " within " << tolerance;
}

// The part of a picture whose pixels pass `test`, as a bounding box.
template <typename Test> QRect boundsWhere(const QImage& image, QRect area, Test test) {
    // A null rectangle united with another gives the other, so the first hit sets the box and
    // later ones widen it: hits at (3,5) and (7,9) give x 3..7, y 5..9. With no hit the box stays
    // null, which callers test with isNull().
    QRect bounds;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <= in
    // both loops. For a null image they lie before top() and left(), and nothing is read.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

bool isWhitish(QRgb c) {
    return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200;
}

// Share of pixels that differ clearly between two pictures of one size.
double differingShare(const QImage& a, const QImage& b) {
    // The loops take their limits from the first picture, so the second must be at least as large.
    // Only pixels more than 40 apart in some channel count, which ignores JPEG noise and faint
    // smoothing.
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += distance(a.pixel(x, y), b.pixel(x, y)) > 40;
    // With an empty first picture this is 0.0 / 0, a NaN, which fails both the "less than" and the
    // "greater than" expectations of the callers.
    return double(differing) / (a.width() * a.height());
}

// The program carries the pictures of the list and nothing else, each under the name the list gives it.
TEST(PictureTable, TheProgramCarriesExactlyTheListedPictures) {
    QSet<QString> listed;
    for (const PictureRow& row : pictureTable())
        for (const int scale : kPictureScales)
            listed.insert(QString::fromLatin1(resourceOf(row, scale)));
    // Comparing two sets catches both directions: a listed picture that was not built in, and an
    // embedded one that no row names.
    QSet<QString> carried;
    // The iterator gives full paths beginning with ":/pictures/", so resourceOf must return the
    // same form for the sets to match. Without a flag for subdirectories it stays in this one
    // folder.
    for (QDirIterator it(QStringLiteral(":/pictures")); it.hasNext();)
        carried.insert(it.next());
    EXPECT_EQ(carried, listed);
}

TEST(Pictures, EveryPictureDecodesFromTheEmbeddedResourceAtItsSize) {
    for (const PictureRow& row : pictureTable()) {
        for (const int scale : kPictureScales) {
            const DecodedPicture decoded = decodeEmbedded(row, scale);
            // EXPECT rather than ASSERT lets the loop go on, so one run reports every picture that
            // fails and not just the first.
            EXPECT_TRUE(decoded.ok()) << resourceOf(row, scale) << ": " << decoded.error.toStdString();
            EXPECT_EQ(decoded.image.size(), sizeOf(row) * scale) << resourceOf(row, scale);
        }
    }
}

// The sharper pixels are the same drawing: taken down to the window's pixels they match the plain picture
// but for the smoothing of edges.
TEST(Pictures, TheSharperPictureIsTheSameDrawing) {
    for (const PictureRow& row : pictureTable()) {
        const QImage plain = decodeEmbedded(row).image;
        const QImage sharp = decodeEmbedded(row, 2).image;
        // Needed before the comparison: a null picture has no size to scale to and no pixels to
        // count.
        ASSERT_FALSE(plain.isNull() || sharp.isNull()) << row.resource;
        // Ignoring the aspect ratio gives exactly the plain picture's size, which the pixel by
        // pixel comparison depends on. The smooth mode averages neighbouring pixels, so thin
        // strokes survive as softer edges rather than dropping out.
        const QImage down = sharp.scaled(plain.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The share tolerates edge pixels only. In a 40x40 picture 8% is 128 of 1600 pixels, so a
        // shifted or different drawing soon goes over it.
        EXPECT_LT(differingShare(plain, down), 0.08) << row.resource2x;
    }
}

TEST(Pictures, BackgroundCornersStayPlainGreenAfterJpegEncoding) {
    // Rows without the greenCorners flag are skipped; the rest must join the window without a
    // visible seam.
    for (const PictureRow& row : pictureTable()) {
        if (!row.greenCorners)
            continue;
        const QImage image = decodeEmbedded(row).image;
        ASSERT_FALSE(image.isNull()) << row.resource;
        // Each point is the top left of a 3x3 patch, so subtracting 3 makes the far patches end on
        // the last pixel: a width of 73 gives columns 70..72.
        for (const QPoint corner : {QPoint(0, 0), QPoint(row.width - 3, 0), QPoint(0, row.height - 3),
                                    QPoint(row.width - 3, row.height - 3)})
            for (int dy = 0; dy < 3; ++dy)
                for (int dx = 0; dx < 3; ++dx)
                    EXPECT_TRUE(colourNear(image, corner + QPoint(dx, dy), windowGreen, greenTolerance))
                        << row.resource;
    }
}

TEST(Pictures, KeyFacesHaveTheirBevelsAndAWhiteGlyph) {
    for (const PictureRow& row : pictureTable()) {
        if (!isKeyFace(row))
            continue;
        const QImage image = decodeEmbedded(row).image;
        ASSERT_FALSE(image.isNull()) << row.resource;
        // Pressing a key swaps the light: the dark edge moves to the left and top, the bright one
        // to the right and bottom. The file name is what tells the two states apart.
        const bool pressed = fileOf(row).contains(QLatin1String("-pressed"));
        const QRgb topLeft = pressed ? darkEdge : brightEdge;
        const QRgb bottomRight = pressed ? brightEdge : darkEdge;
        const int w = row.width;
        const int h = row.height;
        // Points are measured from the picture's borders. Edges are sampled one pixel in at
        // mid-side, and the flat face six pixels in from two corners, clear of bevel and glyph.
        // With a height of 65, h - 7 is row 58, six above the last row 64.
        const struct {
            QPoint at;
            QRgb colour;
        } samples[] = {{{6, 6}, windowGreen}, {{6, h - 7}, windowGreen},     {{1, h / 2}, topLeft},
                       {{w / 2, 1}, topLeft}, {{w - 2, h / 2}, bottomRight}, {{w / 2, h - 2}, bottomRight}};
        // The tolerance comes from the row, so each picture is held to the accuracy its own table
        // entry promises.
        for (const auto& sample : samples)
            EXPECT_TRUE(colourNear(image, sample.at, sample.colour, row.flatTolerance)) << row.resource;
        // Digits stand about 44 px high; the lowercase c only reaches the middle of that.
        const int minimumHeight = fileOf(row).startsWith(QLatin1String("key-c")) ? 20 : 36;
        // Stepping in 3 pixels on every side keeps the edges out of the box. If nothing is white
        // the box is null with height 0, and the height check fails.
        const QRect glyph = boundsWhere(image, image.rect().adjusted(3, 3, -3, -3), isWhitish);
        EXPECT_GE(glyph.height(), minimumHeight) << row.resource << ": the glyph should be white and tall";
        // Six pixels of slack cover uneven glyph shapes as well as the one pixel a pressed glyph
        // may move.
        EXPECT_NEAR(glyph.center().x(), w / 2, 6) << row.resource;
        EXPECT_NEAR(glyph.center().y(), h / 2, 6) << row.resource;
    }
}

TEST(Pictures, PressedKeysKeepTheirGlyphInPlaceOrOnePixelDownRight) {
    for (const QString key : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "c"}) {
        // Measures the white box exactly as the bevel test does, so both tests mean the same area
        // by "glyph".
        const auto glyphOf = [](const QString& file) {
            const QImage image = pictureOf(file);
            return boundsWhere(image, image.rect().adjusted(3, 3, -3, -3), isWhitish);
        };
        const QRect raised = glyphOf(QStringLiteral("key-%1.jpg").arg(key));
        const QRect pressed = glyphOf(QStringLiteral("key-%1-pressed.jpg").arg(key));
        const QPoint shift = pressed.topLeft() - raised.topLeft();
        // Only the two whole moves pass. A shift of (1,0) or (0,1) fails, because the glyph has to
        // go right and down together.
        EXPECT_TRUE(shift == QPoint(0, 0) || shift == QPoint(1, 1))
            << "key " << key.toStdString() << " moves by (" << shift.x() << "," << shift.y() << ")";
        // The two files are compressed separately, so a soft edge pixel may be just over the white
        // limit in one and just under it in the other. One pixel of difference in size is accepted
        // for that.
        EXPECT_LE(std::abs(pressed.width() - raised.width()), 1) << "key " << key.toStdString();
        EXPECT_LE(std::abs(pressed.height() - raised.height()), 1) << "key " << key.toStdString();
    }
}

TEST(Pictures, KeypadCoverShowsElevenRaisedKeysWithLightGreenGlyphs) {
    const PictureRow& coverRow = pictureRow(Picture::KeypadOff);
    const QImage cover = decodeEmbedded(coverRow).image;
    const int keyTolerance = coverRow.flatTolerance;
    // Every coordinate below is fixed for this size, so another size has to stop the test here.
    ASSERT_EQ(cover.size(), QSize(233, 281));
    // Keys are 73x65 on a grid of 80 by 72, leaving gaps of 7 pixels. The "c" key spans two
    // columns and the gap between them: 73 + 7 + 73 = 153. The last column ends at 160 + 73 = 233
    // and the last row at 216 + 65 = 281, the full size of the cover.
    const struct {
        char key;
        QRect place;
    } keys[] = {{'7', {0, 0, 73, 65}},   {'8', {80, 0, 73, 65}},   {'9', {160, 0, 73, 65}},
                {'4', {0, 72, 73, 65}},  {'5', {80, 72, 73, 65}},  {'6', {160, 72, 73, 65}},
                {'1', {0, 144, 73, 65}}, {'2', {80, 144, 73, 65}}, {'3', {160, 144, 73, 65}},
                {'0', {0, 216, 73, 65}}, {'c', {80, 216, 153, 65}}};
    for (const auto& key : keys) {
        // The checks below do not name the key themselves, so the trace is what puts it into a
        // failure message.
        SCOPED_TRACE(std::string("key ") + key.key);
        const QRect& r = key.place;
        EXPECT_TRUE(colourNear(cover, r.topLeft() + QPoint(6, 6), windowGreen, keyTolerance));
        // The left and top edges must be bright and the right and bottom ones dark: the cover
        // shows keys that are not pressed.
        EXPECT_TRUE(colourNear(cover, r.topLeft() + QPoint(1, r.height() / 2), brightEdge, keyTolerance));
        EXPECT_TRUE(colourNear(cover, r.topLeft() + QPoint(r.width() / 2, 1), brightEdge, keyTolerance));
        EXPECT_TRUE(
            colourNear(cover, r.topLeft() + QPoint(r.width() - 2, r.height() / 2), darkEdge, keyTolerance));
        EXPECT_TRUE(
            colourNear(cover, r.topLeft() + QPoint(r.width() / 2, r.height() - 2), darkEdge, keyTolerance));
        // A null point stands for "nothing found yet". It cannot be mistaken for a real hit,
        // because the search starts at least 3 pixels from the cover's left and top, so (0,0) is
        // never a candidate.
        QPoint closest;
        // Stays inside the bevel. For "7" the rows are 3..60 and the columns 3..68. On equal
        // distances the first pixel found is kept.
        for (int y = r.top() + 3; y < r.bottom() - 3; ++y)
            for (int x = r.left() + 3; x < r.right() - 3; ++x)
                if (closest.isNull() ||
                    distance(cover.pixel(x, y), coverDigit) < distance(cover.pixel(closest), coverDigit))
                    closest = QPoint(x, y);
        // Where exactly the glyph lies is left open. It is enough that the best matching pixel on
        // the face comes within tolerance of the glyph colour.
        EXPECT_TRUE(colourNear(cover, closest, coverDigit, keyTolerance)) << "the glyph's light green";
    }
    // One point in each kind of gap. Columns 73..79 and 153..159 lie between keys, as do rows
    // 65..71 and 209..215; the last point separates "0" from the wide "c".
    for (const QPoint between :
         {QPoint(76, 30), QPoint(156, 100), QPoint(30, 68), QPoint(110, 212), QPoint(76, 250)})
        EXPECT_TRUE(colourNear(cover, between, windowGreen, keyTolerance));
    EXPECT_TRUE(boundsWhere(cover, cover.rect(), isWhitish).isNull())
        << "the cover's glyphs are green, not white";
}

TEST(Pictures, DigitsAreWhiteStrokesCentredAndFillingMostOfTheHeight) {
    for (int digit = 0; digit <= 9; ++digit) {
        const QImage image = pictureOf(QStringLiteral("digit-%1.jpg").arg(digit));
        ASSERT_FALSE(image.isNull());
        const QRect stroke = boundsWhere(image, image.rect(), isWhitish);
        // The limits are on the height alone, because the width varies much more from digit to
        // digit: a 1 is far narrower than an 8.
        EXPECT_GE(stroke.height(), 48) << "digit " << digit;
        EXPECT_LE(stroke.height(), 64) << "digit " << digit;
        // The centre of the white box may lie at x 22..32 and y 31..41, both ends included.
        EXPECT_NEAR(stroke.center().x(), 27, 5) << "digit " << digit;
        EXPECT_NEAR(stroke.center().y(), 36, 5) << "digit " << digit;
    }
}

TEST(Pictures, BlankDigitIsPlainGreenEverywhere) {
    const QImage blank = pictureOf(QStringLiteral("blank.jpg"));
    ASSERT_FALSE(blank.isNull());
    // Turns the question round by looking for pixels that are not green, so a null box means the
    // picture is plain everywhere.
    const QRect notGreen =
        boundsWhere(blank, blank.rect(), [](QRgb c) { return distance(c, windowGreen) > greenTolerance; });
    // The point printed is the top left of the box around all the off-green pixels, which need not
    // be an off-green pixel itself.
    EXPECT_TRUE(notGreen.isNull()) << "off-green pixels from (" << notGreen.x() << "," << notGreen.y() << ")";
}

TEST(Pictures, RewardsAndDigitsAreEachTheirOwnPicture) {
    // Returns how many pictures matched the prefix. Without that count a prefix matching nothing
    // would pass, as there would be no pair to compare.
    const auto expectAllDifferent = [](const QString& prefix) {
        std::vector<std::pair<QString, QImage>> pictures;
        for (const PictureRow& row : pictureTable())
            if (fileOf(row).startsWith(prefix))
                pictures.emplace_back(fileOf(row), decodeEmbedded(row).image);
        // Starting j after i compares each pair once and no picture with itself: 19 rewards make
        // 171 pairs, 10 digits make 45.
        for (size_t i = 0; i < pictures.size(); ++i)
            for (size_t j = i + 1; j < pictures.size(); ++j)
                EXPECT_GT(differingShare(pictures[i].second, pictures[j].second), 0.02)
                    << pictures[i].first.toStdString() << " looks like " << pictures[j].first.toStdString();
        return pictures.size();
    };
    EXPECT_EQ(expectAllDifferent(QStringLiteral("reward-")), 19u);
    EXPECT_EQ(expectAllDifferent(QStringLiteral("digit-")), 10u);
}

TEST(Pictures, MarksAreClearlyRedAndYellowAtTheirCentre) {
    const QRgb red = pictureOf(QStringLiteral("mark-first-try.jpg")).pixel(4, 4);
    // Wide ranges allow for JPEG's changes to a small mark. Green is what separates the two: below
    // 80 in the red mark, above 180 in the yellow one.
    EXPECT_TRUE(qRed(red) > 180 && qGreen(red) < 80 && qBlue(red) < 80) << describe(red);
    const QRgb yellow = pictureOf(QStringLiteral("mark-missed.jpg")).pixel(4, 4);
    EXPECT_TRUE(qRed(yellow) > 200 && qGreen(yellow) > 180 && qBlue(yellow) < 90) << describe(yellow);
}

TEST(Pictures, BlocksHaveExactFacesAndBevelledEdgesToTheBorder) {
    // The faces are compared exactly, alpha included, since a BMP with a palette stores its
    // colours without loss.
    const struct {
        const char* file;
        QRgb face, light, dark;
    } blocks[] = {{"block-red.bmp", 0xFFFE0000, 0xFFFFAAAA, 0xFF800000},
                  {"block-yellow.bmp", 0xFFFFE700, 0xFFFFFAB4, 0xFF6E6400}};
    constexpr int edgeTolerance = 24; // the edges' colours are given only roughly
    for (const auto& block : blocks) {
        SCOPED_TRACE(block.file);
        const QImage image = pictureOf(QString::fromLatin1(block.file));
        ASSERT_EQ(image.size(), QSize(40, 40));
        EXPECT_EQ(image.pixel(20, 20), block.face) << describe(image.pixel(20, 20));
        // A second point, away from the centre towards the lower left, shows that the flat face
        // extends that far.
        EXPECT_EQ(image.pixel(8, 30), block.face) << describe(image.pixel(8, 30));
        for (const QPoint at : {QPoint(1, 20), QPoint(20, 1)})
            EXPECT_TRUE(colourNear(image, at, block.light, edgeTolerance));
        for (const QPoint at : {QPoint(38, 20), QPoint(20, 38)})
            EXPECT_TRUE(colourNear(image, at, block.dark, edgeTolerance));
        // The limit of 40 is much wider than greenTolerance, so even a blended greenish fringe at
        // the border counts as window showing through.
        EXPECT_TRUE(
            boundsWhere(image, image.rect(), [](QRgb c) { return distance(c, windowGreen) < 40; }).isNull())
            << "the block fills the whole picture";
    }
}

// --- The decoder against inputs the shipped pictures never are -------------------------------------------

struct JpegShape {
    // With all three fields false the result is a baseline colour JPEG at full colour resolution,
    // so a case names only what it changes.
    bool grey = false;
    bool progressive = false;
    // Has no effect together with grey, because encodeJpeg touches the sampling factors of colour
    // pictures only.
    bool subsampled = false;
};

// Calls libjpeg directly to choose components, scan mode and colour sampling one by one. The
// returned array holds its own copy of the bytes.
QByteArray encodeJpeg(const QImage& source, JpegShape shape) {
    const QImage image =
        source.convertToFormat(shape.grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    // The error handler has to be in place before jpeg_create_compress, which already reports
    // through it. The standard one ends the process on a fatal error, so the source must be a
    // proper image.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    // A null buffer tells jpeg_mem_dest to allocate one and enlarge it as needed. Pointer and size
    // are final only after jpeg_finish_compress.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(image.width());
    cinfo.image_height = JDIMENSION(image.height());
    cinfo.input_components = shape.grey ? 1 : 3;
    cinfo.in_color_space = shape.grey ? JCS_GRAYSCALE : JCS_RGB;
    // Reads in_color_space to choose its defaults, so the image fields come first. It also resets
    // the other parameters, so quality, sampling and progression have to follow it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    // By default libjpeg stores the two colour channels at half resolution both ways. Setting
    // every factor to 1 gives them full resolution. A grey picture has a single component and
    // nothing to change.
    if (!shape.grey && !shape.subsampled)
        for (int c = 0; c < 3; ++c)
            cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
    if (shape.progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg takes a pointer to writable samples but only reads them here, hence the cast.
        // Fetching each line through QImage copes with any padding between rows.
        auto row = const_cast<JSAMPROW>(image.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Copied after finishing and before freeing. The buffer came from malloc inside libjpeg, so it
    // goes back with std::free.
    QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

// A 40x40 picture with flat colours like the art's, and a gradient, so that it needs an 8-bit palette.
QImage sample() {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(windowGreen);
    // Stripes with a period of 8 rows: remainders 0..3 are red, 4..7 white. Upside down the
    // stripes do not fall on themselves, so a picture read in the wrong row order shows.
    for (int y = 2; y < 38; ++y)
        for (int x = 2; x < 20; ++x)
            image.setPixel(x, y, y % 8 < 4 ? 0xFFFE0000 : 0xFFFFFFFF);
    // 16 columns by 12 rows give 192 colours. With green, red and white they need more than the 16
    // entries of a 4-bit palette but fit in 256, so an 8-bit BMP can hold them exactly.
    for (int y = 24; y < 36; ++y)
        for (int x = 22; x < 38; ++x)
            image.setPixel(x, y, qRgb(40 + 8 * x, 200 - 3 * y, 30 + 4 * y));
    return image;
}

// An 8-bit BMP as Qt writes it, so that the reader is checked against a writer other than ours.
QByteArray qtBmp8(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Threshold dithering does not scatter neighbouring colours over an area, so flat parts stay
    // flat.
    image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither).save(&buffer, "BMP");
    return bytes;
}

// The same BMP with one little-endian header field replaced.
QByteArray withField(QByteArray bytes, int offset, qint64 value, int width = 4) {
    // Lowest byte first, through an unsigned 64-bit value, so negative numbers come out in two's
    // complement: -40 is written as D8 FF FF FF. JPEG lengths run highest byte first, but the
    // values 0 and 0xFFFF used for them read the same both ways.
    for (int i = 0; i < width; ++i)
        bytes[offset + i] = char((quint64(value) >> (8 * i)) & 0xFF);
    return bytes;
}

QByteArray flippedToTopDown(const QByteArray& bottomUp, int width, int height) {
    // BMP rows are padded to a multiple of 4 bytes: a width of 40 stays 40, and 41 would become
    // 44.
    const int stride = (width + 3) / 4 * 4;
    const int offset = int(qFromLittleEndian<quint32>(bottomUp.constData() + 10));
    // A negative height marks a BMP whose first stored row is the top one, so the sign and the
    // order of rows must change together.
    QByteArray topDown = withField(bottomUp, 22, -height);
    // Rows are read from the untouched original, never from the copy being written, so none is
    // lost before it is used. Row 0 takes stored row 39 of 40.
    for (int y = 0; y < height; ++y)
        topDown.replace(offset + y * stride, stride,
                        bottomUp.mid(offset + (height - 1 - y) * stride, stride));
    return topDown;
}

TEST(PictureDecoder, ReadsGoodPicturesOfBothFormats) {
    const QImage image = sample();
    const QByteArray bmp = qtBmp8(image);
    // Stops early because a 4-bit file would make the BMP cases fail for a reason that has nothing
    // to do with the decoder.
    ASSERT_EQ(bmp[28], 8) << "the sample should have too many colours for Qt to write 4 bits per pixel";
    // BMP pixels must match exactly. The JPEG at full colour resolution may be off by 8, while
    // halved colour resolution mixes neighbouring colours and needs 60.
    const struct {
        const char* name;
        QByteArray bytes;
        PictureFormat format;
        int tolerance;
    } cases[] = {
        {"baseline 4:4:4 JPEG", encodeJpeg(image, {}), PictureFormat::Jpeg, 8},
        {"baseline 4:2:0 JPEG", encodeJpeg(image, {.subsampled = true}), PictureFormat::Jpeg, 60},
        {"bottom-up BMP from Qt", bmp, PictureFormat::Bmp8, 0},
        {"top-down BMP", flippedToTopDown(bmp, 40, 40), PictureFormat::Bmp8, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedPicture decoded = decodePicture(c.bytes, c.format, {40, 40});
        ASSERT_TRUE(decoded.ok()) << decoded.error.toStdString();
        EXPECT_EQ(decoded.image.format(), QImage::Format_RGB32);
        // Points on the green margin, the stripes and the gradient. (5,5) is white, but its mirror
        // row 34 is red, so reversed rows are caught.
        for (const QPoint at : {QPoint(0, 0), QPoint(5, 5), QPoint(5, 13), QPoint(30, 30), QPoint(19, 39)})
            EXPECT_TRUE(colourNear(decoded.image, at, image.pixel(at), c.tolerance));
    }
}

// One damaged input, with the format it is decoded as and the size the caller asks for.
struct BadInput {
    std::string name;
    QByteArray bytes;
    PictureFormat format;
    QString reason; // a part of the error message, so each case fails for its own reason
    QSize expected = {40, 40};
};

// Most cases change one thing in a good JPEG or BMP, so that the decoder gets as far as the check
// named in the reason. Random bytes and plain truncations follow.
std::vector<BadInput> badInputs() {
    const QImage image = sample();
    const QByteArray jpeg = encodeJpeg(image, {});
    const QByteArray bmp = qtBmp8(image);
    // Seven bytes are less than one 40-byte row. The cut is used twice: once with the header's
    // file size left as it was, and once with that field corrected, so that the check of the pixel
    // rows is reached.
    const qsizetype cut = bmp.size() - 7;
    const auto J = PictureFormat::Jpeg;
    const auto B = PictureFormat::Bmp8;
    // A reason depends on the order of the decoder's checks, so reordering them can change which
    // message a case gets. The height 0x80000000 has no positive counterpart in 32 signed bits,
    // yet the message must show 2147483648.
    std::vector<BadInput> cases = {
        {"empty JPEG", {}, J, "no start-of-image"},
        {"empty BMP", {}, B, "too few"},
        {"progressive JPEG", encodeJpeg(image, {.progressive = true}), J, "SOF2"},
        {"grey JPEG", encodeJpeg(image, {.grey = true}), J, "1 components"},
        {"4:4:4 JPEG of another size", jpeg, J, "size 40x40, expected 41x40", {41, 40}},
        {"4:2:0 JPEG of another size",
         encodeJpeg(image, {.subsampled = true}),
         J,
         "expected 40x39",
         {40, 39}},
        {"JPEG read as BMP", jpeg, B, "no BM signature"},
        {"BMP read as JPEG", bmp, J, "no start-of-image"},
        {"JPEG without its end marker", jpeg.left(jpeg.size() - 2), J, "Premature end"},
        {"JPEG with its scan cut short", jpeg.left(jpeg.size() * 3 / 4), J, "Premature end"},
        {"JPEG cut inside its headers", jpeg.left(100), J, "truncated before the frame header"},
        {"JPEG of the start marker alone", jpeg.left(2), J, "truncated before the frame header"},
        {"JPEG with a zero segment length", withField(jpeg, 4, 0, 2), J, "segment length 0"},
        {"JPEG with a segment past the end", withField(jpeg, 4, 0xFFFF, 2), J,
         "truncated before the frame header"},
        {"JPEG expected at no size", jpeg, J, "is empty", {0, 0}},
        {"BMP with no signature", withField(bmp, 0, 0x4C43, 2), B, "no BM signature"},
        {"BMP cut in its header", bmp.left(30), B, "too few"},
        {"BMP cut in its pixels", bmp.left(cut), B, "header says"},
        {"BMP cut in its pixels, header agreeing", withField(bmp.left(cut), 2, cut), B,
         "pixel rows run past"},
        {"BMP with pixels past the end", withField(bmp, 10, bmp.size() - 100), B, "pixel rows run past"},
        {"BMP with pixels over the palette", withField(bmp, 10, 14 + 40), B, "palette runs past"},
        {"BMP with an offset near 4 GiB", withField(bmp, 10, 0xFFFFFFF0), B, "pixel rows run past"},
        {"BMP with a core header", withField(bmp, 14, 12), B, "info header size 12"},
        {"BMP with a header larger than the file", withField(bmp, 14, 0x7FFFFFFF), B, "info header size"},
        {"BMP of another width", withField(bmp, 18, 41), B, "size 41x40"},
        {"BMP of another height", withField(bmp, 22, 39), B, "size 40x39"},
        {"BMP of the most negative height", withField(bmp, 22, 0x80000000), B, "size 40x2147483648"},
        {"BMP of 24 bits", withField(bmp, 28, 24, 2), B, "1 planes of 24 bits"},
        {"BMP of 4 bits", withField(bmp, 28, 4, 2), B, "of 4 bits"},
        {"BMP of 2 planes", withField(bmp, 26, 2, 2), B, "2 planes"},
        {"RLE8 BMP", withField(bmp, 30, 1), B, "compression 1"},
        {"BMP with a 300-colour palette", withField(bmp, 46, 300), B, "300 palette entries"},
        {"BMP using colours beyond its palette", withField(bmp, 46, 1), B, "of a 1-entry palette"},
    };
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (const qsizetype length : {1, 16, 64, 333}) {
        QByteArray garbage(length, '\0');
        for (char& byte : garbage)
            byte = char(random());
        const std::string size = std::to_string(length) + " bytes";
        cases.push_back({"garbage of " + size, garbage, J, ""});
        // The signature in front takes the garbage past the first check and into the header
        // fields. The start marker in the next case does the same for the JPEG side.
        cases.push_back({"garbage BMP of " + size, "BM" + garbage, B, ""});
        cases.push_back(
            {"garbage after a start marker, " + size, QByteArray("\xFF\xD8\xFF", 3) + garbage, J, ""});
    }
    for (const qsizetype length : {qsizetype(3), jpeg.size() / 3, jpeg.size() / 2, jpeg.size() - 40})
        cases.push_back({"JPEG truncated to " + std::to_string(length) + " bytes", jpeg.left(length), J, ""});
    // 14 bytes end after the file header and 54 after the 40-byte info header, so these cuts fall
    // on the boundaries between the parts.
    for (const qsizetype length :
         {qsizetype(1), qsizetype(14), qsizetype(54), qsizetype(500), bmp.size() / 2})
        cases.push_back({"BMP truncated to " + std::to_string(length) + " bytes", bmp.left(length), B, ""});
    return cases;
}

TEST(PictureDecoder, RejectsEveryBadInputWithAReason) {
    for (const BadInput& c : badInputs()) {
        // An exact-size copy, so that any read past the input's end shows up under the address sanitizer.
        const std::vector<char> exact(c.bytes.cbegin(), c.bytes.cend());
        // The view does not own the bytes, so the vector has to outlive the call. For an empty
        // input it has length 0 and possibly a null pointer.
        const DecodedPicture decoded =
            decodePicture(QByteArrayView(exact.data(), qsizetype(exact.size())), c.format, c.expected);
        EXPECT_FALSE(decoded.ok()) << c.name;
        // A failure must leave no half-decoded picture behind: callers get either an image or a
        // message.
        EXPECT_TRUE(decoded.image.isNull()) << c.name;
        EXPECT_FALSE(decoded.error.isEmpty()) << c.name;
        EXPECT_TRUE(decoded.error.contains(c.reason)) << c.name << ": " << decoded.error.toStdString();
    }
}

} // namespace
