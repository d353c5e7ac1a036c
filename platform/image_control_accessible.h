// What assistive technology sees of an image control: a named picture, or a button that it can press.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// The factory for QAccessible::installFactory; answers for ImageControl only.
QAccessibleInterface* imageControlAccessible(const QString& className, QObject* object);
