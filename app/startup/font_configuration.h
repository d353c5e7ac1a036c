// Fontconfig's start, without the part of it that only lists configuration files for fc-conflist.
#pragma once

// Before the application object is made, on main()'s thread: loads the font configuration fontconfig itself
// would load (the system's fonts.conf with everything it includes, or the file FONTCONFIG_FILE names, and so
// the user's own files) and its fonts, and makes it fontconfig's current configuration, which Qt then finds.
// Fontconfig's own start also parses every template file of its conf.avail folder, enabled or not, only to
// list them: this start leaves that out. Where fontconfig would fall back or warn (a configuration that
// does not load, in whole, or names no cache folder), it has fontconfig start as its own start does, which
// says what is wrong once; where FC_DEBUG asks fontconfig to explain itself, it leaves the whole start to
// fontconfig. Call it before anything else uses fontconfig: it replaces a configuration already made.
void startFontconfig();
