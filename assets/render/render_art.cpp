// Build-time renderer: turns one picture's SVG source into its shipped JPEG or BMP and checks the result
// by decoding it again with the program's own decoder; also renders PNG previews for the artists.
#include "assets/picture_decoder.h"
#include "assets/render/picture_checks.h"
#include "assets/render/picture_encoders.h"
#include "assets/render/svg_inline.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <cstdio>
#include <optional>

namespace {

// What Qt SVG reports while loading or drawing (an unresolved url(#id), a bad attribute) fails the picture.
QStringList svgWarnings;

void collectSvgWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (QLatin1String(context.category ? context.category : "").startsWith(QLatin1String("qt.svg")))
        svgWarnings.append(message);
    else if (type != QtDebugMsg && type != QtInfoMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

constexpr int jpegQualities[] = {95, 100};
constexpr int greenTolerance = 2;
constexpr int pointSampling = 8; // sub-pixels per pixel side when rendering without smoothing

const char* const usage =
    "usage: render_art <in.svg> <out> --format jpeg|bmp8 --size WxH [--scale N] [--green-corners]\n"
    "                  [--flat-tolerance N]\n"
    "       render_art --png <in.svg> <out.png> [--scale N]\n";

struct Options {
    bool preview = false;
    QString input;
    QString output;
    QString format;
    QSize size;    // the drawing's own size, in the window's pixels
    int scale = 1; // pixels per window pixel along each side: 2 for screens at 200 %
    bool greenCorners = false;
    int flatTolerance = -1; // none
};

std::optional<QSize> parseSize(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^([1-9][0-9]{0,4})x([1-9][0-9]{0,4})$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return QSize(match.captured(1).toInt(), match.captured(2).toInt());
}

std::optional<Options> parseArguments(const QStringList& arguments) {
    Options options;
    QStringList positional;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == QLatin1String("--png")) {
            options.preview = true;
        } else if (argument == QLatin1String("--green-corners")) {
            options.greenCorners = true;
        } else if (argument == QLatin1String("--format") && hasValue) {
            options.format = arguments[++i];
        } else if (argument == QLatin1String("--size") && hasValue) {
            const auto size = parseSize(arguments[++i]);
            if (!size)
                return std::nullopt;
            options.size = *size;
        } else if (argument == QLatin1String("--flat-tolerance") && hasValue) {
            bool ok = false;
            options.flatTolerance = arguments[++i].toInt(&ok);
            if (!ok || options.flatTolerance < 0)
                return std::nullopt;
        } else if (argument == QLatin1String("--scale") && hasValue) {
            bool ok = false;
            options.scale = arguments[++i].toInt(&ok);
            if (!ok || options.scale < 1 || options.scale > 32)
                return std::nullopt;
        } else if (argument.startsWith(QLatin1String("--"))) {
            return std::nullopt;
        } else {
            positional.append(argument);
        }
    }
    if (positional.size() != 2)
        return std::nullopt;
    options.input = positional[0];
    options.output = positional[1];
    const bool validFormat =
        options.format == QLatin1String("jpeg") || options.format == QLatin1String("bmp8");
    if (!options.preview && (!validFormat || options.size.isEmpty()))
        return std::nullopt;
    return options;
}

// The SVG's own size, which must be a whole number of pixels; "54" and "54px" both read as 54.
int pixelLength(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^\\s*([0-9]+)(\\.0*)?\\s*(px)?\\s*$"));
    const auto match = pattern.match(text);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The pixels shipped: the drawing's size at the picture's scale.
QSize pixelSize(const Options& options) {
    return options.size * options.scale;
}

QString checkOwnSize(const InlinedSvg& svg, QSize wanted) {
    const QSize own(pixelLength(svg.width), pixelLength(svg.height));
    if (own != wanted)
        return QStringLiteral("the SVG's width/height are \"%1\"/\"%2\", the picture is %3x%4")
            .arg(svg.width, svg.height)
            .arg(wanted.width())
            .arg(wanted.height());
    const QString viewBox = QStringLiteral("0 0 %1 %2").arg(wanted.width()).arg(wanted.height());
    if (!svg.viewBox.isEmpty() && svg.viewBox.simplified() != viewBox)
        return QStringLiteral("viewBox \"%1\" should be \"%2\"").arg(svg.viewBox, viewBox);
    return {};
}

// Qt SVG always smooths edges, which would blend new colours into a palette picture; rendering large and
// taking one sub-pixel from the middle of each pixel keeps only the colours the SVG names.
QImage renderWithoutSmoothing(QSvgRenderer& svg, QSize size) {
    const QImage large = renderOnGreen(svg, size * pointSampling);
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(
                x, y,
                large.pixel(x * pointSampling + pointSampling / 2, y * pointSampling + pointSampling / 2));
    return image;
}

// Encodes and decodes again exactly as the program will, at the lowest quality whose result passes the
// checks: decoding time grows with quality, and only pictures with pure colours to keep beside sharp edges
// (key faces, the marks' corners) need the highest. Returns the bytes to ship or sets `error`.
QByteArray encodeCheckedJpeg(const Options& options, const QImage& image, QString& error) {
    if (options.greenCorners) {
        error = checkGreenCorners(image, 0, "the drawing's");
        if (!error.isEmpty())
            return {};
    }
    QByteArray bytes;
    for (const int quality : jpegQualities) {
        error.clear();
        bytes = encodeBaselineJpeg(image, quality);
        const DecodedPicture decoded = decodeJpeg(bytes, pixelSize(options));
        if (!decoded.ok())
            error = QStringLiteral("our decoder rejects the encoded JPEG: %1").arg(decoded.error);
        else if (options.greenCorners)
            error = checkGreenCorners(decoded.image, greenTolerance, "after JPEG encoding, the");
        if (error.isEmpty() && options.flatTolerance >= 0)
            error = checkFlatAreas(image, decoded.image, options.flatTolerance);
        if (error.isEmpty())
            break;
    }
    return bytes;
}

QByteArray encodeCheckedBmp(const Options& options, const QImage& image, QString& error) {
    EncodedBmp bmp = encodeBmp8(image);
    if (!bmp.error.isEmpty()) {
        error = bmp.error;
        return {};
    }
    const DecodedPicture decoded = decodeBmp8(bmp.bytes, pixelSize(options));
    if (!decoded.ok())
        error = QStringLiteral("our decoder rejects the encoded BMP: %1").arg(decoded.error);
    else if (decoded.image != image)
        error = QStringLiteral("the BMP does not decode to the rendered pixels");
    return bmp.bytes;
}

QString writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
        !file.flush())
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return {};
}

QString run(const Options& options) {
    const InlinedSvg svg = inlineSharedShapes(options.input);
    if (!svg.error.isEmpty())
        return svg.error;
    QSvgRenderer renderer(svg.document);
    if (!renderer.isValid())
        return QStringLiteral("Qt SVG cannot render %1").arg(options.input);
    if (options.preview) {
        const QSize own(pixelLength(svg.width), pixelLength(svg.height));
        if (own.isEmpty())
            return QStringLiteral("the SVG has no pixel width/height");
        if (!renderOnGreen(renderer, own * options.scale).save(options.output, "PNG"))
            return QStringLiteral("cannot write %1").arg(options.output);
        return svgWarnings.isEmpty()
                   ? QString()
                   : QStringLiteral("Qt SVG: %1").arg(svgWarnings.join(QLatin1String("; ")));
    }
    if (QString error = checkOwnSize(svg, options.size); !error.isEmpty())
        return error;
    const bool palette = options.format == QLatin1String("bmp8");
    const QImage image = palette ? renderWithoutSmoothing(renderer, pixelSize(options))
                                 : renderOnGreen(renderer, pixelSize(options));
    if (!svgWarnings.isEmpty())
        return QStringLiteral("Qt SVG: %1").arg(svgWarnings.join(QLatin1String("; ")));
    QString error;
    const QByteArray bytes =
        palette ? encodeCheckedBmp(options, image, error) : encodeCheckedJpeg(options, image, error);
    if (!error.isEmpty())
        return error;
    return writeFile(options.output, bytes);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(collectSvgWarnings);
    QGuiApplication application(argc, argv);
    const auto options = parseArguments(QGuiApplication::arguments());
    if (!options) {
        std::fputs(usage, stderr);
        return 2;
    }
    if (const QString error = run(*options); !error.isEmpty()) {
        const QString picture = QFileInfo(options->input).completeBaseName();
        std::fprintf(stderr, "render_art: %s: %s\n", qPrintable(picture), qPrintable(error));
        return 1;
    }
    return 0;
}
