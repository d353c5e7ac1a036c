// What assistive technology sees of our own controls and of a window built directly on QWidget, installed
// into Qt once for them all.
#pragma once

// Installs the factory that answers for image controls, announcers and such windows; later calls do nothing.
// The window calls it before it makes its first control: an interface that Qt made before is Qt's own until
// the control is marked for screen readers.
void installAccessibility();

class QLineEdit;
class QString;
class QWidget;

// Screen readers read the control as a read-only text box that holds the text, in place of what it shows:
// the text is what they read when the control takes the focus, at "where am I" and in review, and a new text
// replaces it silently. The first call must come before the control is shown.
void readAloudAs(QWidget* control, const QString& text);

// Screen readers read the box as a read-only text box holding all the text it shows, one line, whatever the
// caret's place. The first call must come before the box is shown.
void readAsShown(QLineEdit* box);

// Screen readers see the control as a status bar. The first call must come before the control is shown.
void reportAsStatusBar(QWidget* control);
