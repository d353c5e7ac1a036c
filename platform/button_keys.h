// Return and Enter press a push button that has the keyboard focus, as Space does and as on every desktop.
#pragma once

class QPushButton;

// Lives as long as the button. A button outside a dialog takes neither key otherwise, and making it an
// auto-default one instead would also draw it as the default button whenever it has the focus.
void pressWithReturnAndEnter(QPushButton* button);
