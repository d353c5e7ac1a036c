// What assistive technology sees of our own controls and of a window built directly on QWidget, installed
// into Qt once for them all.
#pragma once

// Installs the factory that answers for image controls, announcers and such windows; later calls do nothing.
// Every control of ours that needs it calls it as it is made.
void installAccessibility();
