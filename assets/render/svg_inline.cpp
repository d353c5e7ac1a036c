// Copies the <defs> of every shared SVG file a picture refers to into the picture and makes the references
// local; shared files may in turn refer to other shared files.
#include "assets/render/svg_inline.h"

#include "platform/colors.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>

#include <functional>

namespace {

// Turns a picture that borrows shapes from shared SVG files into one self-contained document.
// inlineSharedShapes parses the picture, records its ids, then has an Inliner walk the tree;
// localise and import call each other until the definitions of each file reached are copied in.
// The check for unsupported features runs last, so it covers the copied shapes too. Errors travel
// as strings, empty meaning success, and a failure leaves the resulting document empty.
// renderOnGreen stands apart and paints an already loaded renderer.
void forEachElement(const QDomElement& element, const std::function<void(QDomElement)>& visit) {
    visit(element);
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        forEachElement(child, visit);
}

QString readDocument(const QString& path, QDomDocument& document) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
    QString message;
    int line = 0;
    int column = 0;
    // Namespace processing is off, so xlink:href and xmlns:xlink stay plain attribute names, which
    // the lookups below rely on.
    if (!document.setContent(file.readAll(), false, &message, &line, &column))
        return QStringLiteral("%1:%2:%3: %4").arg(path).arg(line).arg(column).arg(message);
    if (document.documentElement().tagName() != QLatin1String("svg"))
        return QStringLiteral("%1: the root element is not <svg>").arg(path);
    return {};
}

// Serves one picture: ids_ and imported_ build up over the whole recursion, so a file reached by
// several routes is copied once. The document is held by reference and must outlive this object.
class Inliner {
  public:
    explicit Inliner(QDomDocument& picture) : picture_(picture) {}

    // Rewrites every external reference under `element` (written relative to `base`) to a local one.
    QString localise(const QDomElement& element, const QDir& base) {
        QString error;
        // The walk cannot be cut short, so once error is set the remaining visits do nothing. A
        // QDomElement is a handle to a shared node, so setAttribute on the by-value argument still
        // changes the tree.
        forEachElement(element, [&](QDomElement e) {
            for (const QString& attribute : {QStringLiteral("xlink:href"), QStringLiteral("href")}) {
                const QString reference = e.attribute(attribute);
                const qsizetype hash = reference.indexOf(QLatin1Char('#'));
                // No '#' gives -1 and an already local '#digit-3' gives 0; both are left alone. In
                // 'shared/digits.svg#digit-3' the hash is at 17, so the path is the first 17
                // characters and the id is 'digit-3'.
                if (!error.isEmpty() || hash <= 0)
                    continue;
                // The canonical path is empty for a missing file and the same for different
                // spellings of one path, so it can serve as the key of imported_.
                const QString file =
                    QFileInfo(base.absoluteFilePath(reference.left(hash))).canonicalFilePath();
                const QString id = reference.mid(hash + 1);
                if (file.isEmpty()) {
                    error = QStringLiteral("%1 refers to a missing file").arg(reference);
                    continue;
                }
                if (!imported_.contains(file))
                    error = import(file);
                // A file still being imported has an empty id set here, so a cycle back into it
                // ends as this error.
                if (error.isEmpty() && !imported_.value(file).contains(id))
                    error = QStringLiteral("%1 refers to an id that file does not define").arg(reference);
                e.setAttribute(attribute, QLatin1Char('#') + id);
            }
        });
        return error;
    }

    // Must run before localise, since import notices a clash with the picture's own ids only if
    // they are already in ids_.
    void recordIds(const QDomElement& element) {
        forEachElement(element, [&](QDomElement e) {
            if (e.hasAttribute(QStringLiteral("id")))
                ids_.insert(e.attribute(QStringLiteral("id")));
        });
    }

  private:
    // The imported shapes go into a <defs> of their own ahead of everything else, so each is defined before
    // any use of it.
    QDomElement importedDefs() {
        // Made on first use, so a picture without external references gains no extra defs element.
        if (importedDefs_.isNull()) {
            QDomElement root = picture_.documentElement();
            importedDefs_ = picture_.createElement(QStringLiteral("defs"));
            root.insertBefore(importedDefs_, root.firstChild());
        }
        return importedDefs_;
    }

    QString import(const QString& path) {
        imported_.insert(path, {}); // before recursing, so a cycle of references ends here
        QDomDocument shared;
        if (QString error = readDocument(path, shared); !error.isEmpty())
            return error;
        const QDomElement sharedDefs = shared.documentElement().firstChildElement(QStringLiteral("defs"));
        if (sharedDefs.isNull())
            return QStringLiteral("%1 has no <defs>").arg(path);
        // Runs before this file's own shapes are appended, so the files it depends on land ahead
        // of it. Its references resolve against its own folder, not the picture's.
        if (QString error = localise(sharedDefs, QFileInfo(path).absoluteDir()); !error.isEmpty())
            return error;
        QSet<QString> defined;
        QString clash;
        forEachElement(sharedDefs, [&](QDomElement e) {
            const QString id = e.attribute(QStringLiteral("id"));
            if (id.isEmpty())
                return;
            // ids_ grows during this same walk, so an id repeated within the file counts as a
            // clash, as does one from the picture or an earlier import.
            if (ids_.contains(id) && clash.isEmpty())
                clash = QStringLiteral("id '%1' of %2 is already defined").arg(id, path);
            defined.insert(id);
            ids_.insert(id);
        });
        if (!clash.isEmpty())
            return clash;
        QDomElement target = importedDefs();
        for (QDomNode child = sharedDefs.firstChild(); !child.isNull(); child = child.nextSibling())
            target.appendChild(picture_.importNode(child, true));
        imported_.insert(path, defined);
        return {};
    }

    QDomDocument& picture_;
    QDomElement importedDefs_;
    QSet<QString> ids_;
    QHash<QString, QSet<QString>> imported_; // canonical path -> ids it defines
};

// Qt SVG renders the SVG Tiny 1.2 profile and silently drops what lies outside it, so a picture using any
// of these would ship looking different from its source.
QString findUnsupportedFeature(const QDomElement& root) {
    static const QSet<QString> elements{"filter", "mask",  "clipPath", "style",  "text",
                                        "tspan",  "image", "pattern",  "marker", "foreignObject"};
    static const QStringList attributes{"filter", "mask", "clip-path"};
    QString found;
    forEachElement(root, [&](QDomElement e) {
        if (!found.isEmpty())
            return;
        if (elements.contains(e.tagName()))
            found = QLatin1Char('<') + e.tagName() + QLatin1Char('>');
        for (const QString& attribute : attributes)
            if (e.hasAttribute(attribute))
                found = attribute + QLatin1String(" on <") + e.tagName() + QLatin1Char('>');
    });
    return found.isEmpty() ? QString() : found + QLatin1String(" lies outside what Qt SVG renders");
}

} // namespace

InlinedSvg inlineSharedShapes(const QString& svgPath) {
    InlinedSvg result;
    QDomDocument picture;
    if (result.error = readDocument(svgPath, picture); !result.error.isEmpty())
        return result;
    QDomElement root = picture.documentElement();
    result.width = root.attribute(QStringLiteral("width"));
    result.height = root.attribute(QStringLiteral("height"));
    result.viewBox = root.attribute(QStringLiteral("viewBox"));
    Inliner inliner(picture);
    inliner.recordIds(root);
    if (result.error = inliner.localise(root, QFileInfo(svgPath).absoluteDir()); !result.error.isEmpty())
        return result;
    if (result.error = findUnsupportedFeature(root); !result.error.isEmpty())
        return result;
    // Copied shapes may use xlink:href, but the prefix may be declared only on their own file's
    // root, which is not copied.
    if (!root.hasAttribute(QStringLiteral("xmlns:xlink")))
        root.setAttribute(QStringLiteral("xmlns:xlink"), QStringLiteral("http://www.w3.org/1999/xlink"));
    result.document = picture.toByteArray(1);
    return result;
}

QImage renderOnGreen(QSvgRenderer& svg, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(clGreen);
    QPainter painter(&image);
    svg.render(&painter, QRectF(QPointF(0, 0), size));
    // Painting must end before the image is read; the conversion then drops the alpha channel.
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
}
