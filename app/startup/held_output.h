// The held Qt messages as they would have been printed, kept where an ending process can still write them:
// Qt may end the process while they are held, by exit(), abort() (a fatal message, QT_FATAL_WARNINGS) or a
// fault, and what it said must reach stderr all the same.
#pragma once

#include <QByteArrayView>

// Starts keeping: from here until dropHeldOutput(), a process that ends by exit(), quick_exit(), abort() or
// a fault first writes what was kept to stderr. On main()'s thread, before the application object exists.
void keepHeldOutput();

// Adds one message's lines, as Qt's own handler would print them. Called by one thread at a time.
void addHeldOutput(QByteArrayView lines);

// Writes what was kept to stderr now, once: for the ends no hook sees, a library's _exit().
void writeHeldOutputNow();

// Stops keeping and forgets what was kept: the messages are passed on, or replaced by the program's line.
void dropHeldOutput();
