// A picture that can be made for screens of any device pixel ratio.
#pragma once

#include <QImage>

#include <functional>

// Makes a picture for a screen's device pixel ratio: at 1 the picture's own pixels; above, as many more
// pixels as the ratio asks for (or as near as there are), with their ratio set on the image.
using PictureSource = std::function<QImage(qreal devicePixelRatio)>;
