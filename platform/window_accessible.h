// What assistive technology sees of a top-level window built directly on QWidget: a window, not a filler.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// The factory for QAccessible::installFactory; answers for such windows only.
QAccessibleInterface* windowAccessible(const QString& className, QObject* object);
