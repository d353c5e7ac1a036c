#!/usr/bin/env python3
"""Checks a history file the program left, as the next start of the program would find it, and counts its drills.

usage: history_check.py <history file>

The file and its write-ahead log are copied to a scratch folder first, without the log's index (-shm), which
SQLite rebuilds from the log: what is checked is what the disk holds, and the file itself stays as the
program left it, log and all, for its next start. The copy must pass PRAGMA integrity_check and
foreign_key_check, and every drill must have its answers (each drill ends with at least one problem shown, and
a drill is written in one transaction with them). No file, or one still without tables (the program killed
before it made them, which its next start does), holds no drills. Prints the number of drills, then a space and the number of
drills of each size as size:count, sizes in order ("3 10:1 20:2"); status 1 and the problem on stderr when the
file fails a check.
"""
import contextlib
import os
import shutil
import sqlite3
import sys
import tempfile


def drill_sizes(copy):
    """The (size, count) of the copy's drills, after its checks; raises sqlite3.DatabaseError on a failed one."""
    with contextlib.closing(sqlite3.connect(copy)) as db:
        problems = [row[0] for row in db.execute("PRAGMA integrity_check")]
        if problems != ["ok"]:
            raise sqlite3.DatabaseError("integrity_check says: " + "; ".join(problems[:5]))
        tables = db.execute("SELECT count(*) FROM sqlite_master WHERE type = 'table'").fetchone()[0]
        if tables == 0 and db.execute("PRAGMA user_version").fetchone()[0] == 0:
            return []
        orphans = db.execute("PRAGMA foreign_key_check").fetchall()
        if orphans:
            raise sqlite3.DatabaseError(f"{len(orphans)} answers of drills that are not there")
        bare = db.execute("SELECT count(*) FROM drills WHERE id NOT IN (SELECT drill_id FROM answers)").fetchone()[0]
        if bare:
            raise sqlite3.DatabaseError(f"{bare} drills without their answers")
        return db.execute("SELECT size, count(*) FROM drills GROUP BY size ORDER BY size").fetchall()


def main():
    if len(sys.argv) != 2:
        print(__doc__.splitlines()[2], file=sys.stderr)
        return 2
    source = sys.argv[1]
    sizes = []
    if os.path.exists(source):
        with tempfile.TemporaryDirectory() as folder:
            copy = os.path.join(folder, "history.sqlite3")
            shutil.copyfile(source, copy)
            if os.path.exists(source + "-wal"):
                shutil.copyfile(source + "-wal", copy + "-wal")
            try:
                sizes = drill_sizes(copy)
            except sqlite3.DatabaseError as error:
                print(f"history_check: {source}: {error}", file=sys.stderr)
                return 1
    total = sum(count for _, count in sizes)
    print(" ".join([str(total)] + [f"{size}:{count}" for size, count in sizes]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
