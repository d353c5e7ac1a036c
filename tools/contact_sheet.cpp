// Draws every picture of the set, decoded by the program's own decoder, at 2x on one PNG with the names of
// the controls that hold it, so the art can be reviewed as the program will show it.
#include "app/window_definition.h"
#include "assets/picture_decoder.h"
#include "assets/picture_table.h"

#include <QGuiApplication>
#include <QPainter>

#include <cstdio>
#include <vector>

namespace {

// Collects one tile per picture row, grouped by a role read from the file name, and lays the
// groups out in wrapped rows under their titles. layOut runs twice over the same groups: without a
// painter to learn the height, then with one to draw, so both passes must compute the same
// positions. A picture that fails to decode keeps its place as a red box with the error in its
// caption, and main then returns 1 after saving the sheet.
constexpr int zoom = 2;
constexpr int margin = 24;
constexpr int gap = 18;
constexpr int sheetWidth = 1400;
// Gives captions room under small pictures: one 40 pixels wide is drawn 80 wide but takes a tile
// of 132.
constexpr int minimumTileWidth = 132;
const QColor background(0x2b, 0x2b, 0x2e);
const QColor ink(0xdd, 0xdd, 0xdd);
const QColor faintInk(0x99, 0x99, 0x99);

struct Tile {
    QString resource;
    QStringList holders;
    QImage image; // null when the picture does not decode
    QString error;
    // Comes from the table row, not from the decoded image, so a picture that does not decode
    // still gets a box of its proper size.
    QSize size;
};

struct Group {
    QString title;
    std::vector<Tile> tiles;
};

// Sorts by file name prefix alone; a name that matches none falls into the last group.
QString roleOf(const QString& file) {
    if (file.startsWith(QLatin1String("digit-")) || file.startsWith(QLatin1String("blank")))
        return QStringLiteral("Digits");
    if (file.startsWith(QLatin1String("keypad-")))
        return QStringLiteral("Keypad cover");
    // A name with "keypad-" does not start with "key-", so the two tests cannot take each other's
    // files. key-7-pressed.jpg goes to the pressed keys, key-7.jpg to the keys.
    if (file.startsWith(QLatin1String("key-")))
        return file.contains(QLatin1String("-pressed")) ? QStringLiteral("Pressed keys")
                                                        : QStringLiteral("Keys");
    if (file.startsWith(QLatin1String("reward-")))
        return QStringLiteral("Rewards");
    if (file.startsWith(QLatin1String("wrong-")))
        return QStringLiteral("Wrong answer");
    return QStringLiteral("Marks and counting blocks");
}

// The controls that open with the picture: first the hidden one that keeps it, then those that show it, in
// the window definition's order.
QStringList holdersOf(Picture picture) {
    // Two lists filled in one pass keep the definition's order within each; the hidden holders are
    // then put in front.
    QStringList kept;
    QStringList shown;
    for (const ControlRow& row : windowDefinition())
        if (row.picture == picture)
            (row.visible ? shown : kept).append(QString::fromLatin1(row.name));
    return kept + shown;
}

// One tile per picture, in the list's order, grouped by role in order of first appearance.
std::vector<Group> collectGroups(bool& allDecoded) {
    std::vector<Group> groups;
    for (std::size_t index = 0; index < kPictureRows.size(); ++index) {
        const PictureRow& row = kPictureRows[index];
        const QString resource = QString::fromLatin1(row.resource);
        const QString role = roleOf(resource.section(QLatin1Char('/'), -1));
        // A linear search over the few groups keeps them in order of first appearance, which a
        // sorted map would lose.
        size_t group = 0;
        while (group < groups.size() && groups[group].title != role)
            ++group;
        if (group == groups.size())
            groups.push_back({role, {}});
        const DecodedPicture decoded = decodeEmbedded(row);
        allDecoded = allDecoded && decoded.error.isEmpty();
        // The row's index is cast to Picture, so the rows must stand in the order of the
        // enumerators; otherwise tiles would name the wrong controls.
        groups[group].tiles.push_back(
            {resource, holdersOf(static_cast<Picture>(index)), decoded.image, decoded.error, sizeOf(row)});
    }
    return groups;
}

QString captionOf(const Tile& tile) {
    return tile.holders.join(QLatin1Char(' ')) + QLatin1Char('\n') +
           tile.resource.section(QLatin1Char('/'), -1) +
           (tile.error.isEmpty() ? QString() : QLatin1Char('\n') + tile.error);
}

// Lays out (and, with a painter, draws) the sheet; returns the height it needs.
int layOut(const std::vector<Group>& groups, const QFont& titleFont, const QFont& captionFont,
           QPainter* painter) {
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics captionMetrics(captionFont);
    const int captionFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    int y = margin;
    for (const Group& group : groups) {
        // Drawing is the only thing that depends on the painter. A change to y, x or rowHeight
        // inside such a block would make the measured height wrong.
        if (painter) {
            painter->setFont(titleFont);
            painter->setPen(ink);
            painter->drawText(margin, y + titleMetrics.ascent(), group.title);
        }
        y += titleMetrics.height() + gap / 2;
        int x = margin;
        int rowHeight = 0;
        for (const Tile& tile : group.tiles) {
            const QSize shown = tile.size * zoom;
            const int width = std::max(shown.width(), minimumTileWidth);
            // Wraps the caption to the tile's width; 1000 is only a generous height for the
            // measurement.
            const QRect captionBox =
                captionMetrics.boundingRect(QRect(0, 0, width, 1000), captionFlags, captionOf(tile));
            // The right limit is 1376, so tiles of 132 with a gap of 18 fit nine to a row. The
            // second condition keeps an overwide tile from leaving an empty row when it already
            // stands first.
            if (x + width > sheetWidth - margin && x > margin) {
                x = margin;
                y += rowHeight + gap;
                rowHeight = 0;
            }
            if (painter) {
                const QRect frame(QPoint(x, y), shown);
                if (tile.image.isNull())
                    painter->fillRect(frame, QColor(0xc0, 0x20, 0x20));
                else
                    painter->drawImage(
                        frame, tile.image.scaled(shown, Qt::IgnoreAspectRatio, Qt::FastTransformation));
                painter->setFont(captionFont);
                painter->setPen(tile.error.isEmpty() ? faintInk : QColor(0xff, 0x80, 0x80));
                painter->drawText(QRect(x, y + shown.height() + 4, width, captionBox.height()), captionFlags,
                                  captionOf(tile));
            }
            rowHeight = std::max(rowHeight, shown.height() + 4 + captionBox.height());
            x += width + gap;
        }
        y += rowHeight + gap * 2;
    }
    // The last group has added a double gap below itself; together with this the sheet ends 42
    // pixels under the last row.
    return y + margin - gap;
}

} // namespace

int main(int argc, char** argv) {
    // Must be set before the application object, which picks the platform when it is constructed.
    // A value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: contact_sheet <out.png>\n", stderr);
        return 2;
    }
    bool allDecoded = true;
    const std::vector<Group> groups = collectGroups(allDecoded);
    QFont titleFont;
    titleFont.setPixelSize(18);
    titleFont.setBold(true);
    QFont captionFont;
    captionFont.setPixelSize(12);

    // The measuring pass, which needs the application to exist because it uses font metrics.
    QImage sheet(sheetWidth, layOut(groups, titleFont, captionFont, nullptr), QImage::Format_RGB32);
    sheet.fill(background);
    QPainter painter(&sheet);
    layOut(groups, titleFont, captionFont, &painter);
    // Finishes the painting before the image is saved.
    painter.end();
    if (!sheet.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "contact_sheet: cannot write %s\n", argv[1]);
        return 1;
    }
    if (!allDecoded) {
        std::fputs("contact_sheet: some pictures do not decode; they are marked in red\n", stderr);
        return 1;
    }
    return 0;
}
