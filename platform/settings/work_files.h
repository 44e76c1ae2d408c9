#pragma once
#include <QString>
#include <QStringList>

namespace settings {

// Work files: a file being made is written under a hidden name beside its target,
// ".<target's name>.<8 hex digits><ending>", and is held (flock) by its writer until it is
// put in place or thrown away. A writer that was stopped midway (killed, crashed) leaves
// its work file held by nobody; the next writer of the target removes it.
//
// The digits number the writers of a target at one time, from 00000000: a writer looks up
// the first few numbers by name, never listing the folder, so that its cost does not grow
// with the folder.

// The endings of the suite's work files: a file being written (FileWriter) or a database
// being made; a compaction's copy. A database's has its journal beside it.
inline const QString kWorkEnding = QStringLiteral(".tmp");
inline const QString kCopyEnding = QStringLiteral(".compact");
inline const QString kJournal = QStringLiteral("-journal");

// Makes a new work file for target, open for writing, with the permission bits given and
// held by the descriptor returned: under the first number that had no file, the numbers
// before it being held by running writers. The stopped work it meets under the first
// numbers is removed, with the companions named after it (a database's "-journal"); a
// number whose companion's name is taken by what cannot be removed (a folder) is passed over.
// -1, with errno set, when it cannot be made; *path gets its name.
int createWorkFile(const QString& target, const QString& ending, unsigned mode, QString* path,
                   const QStringList& companions = {});

// Makes a work file under a fixed name (WriteOptions::workFile), open for writing and held
// as createWorkFile's: one that a stopped writer left there is removed first; anything else
// there (a running writer's work, a folder, a pipe, a link) is left alone and refused. -1,
// with errno set, when it cannot be made.
int createNamedWorkFile(const QString& path, unsigned mode);

// Removes the work files of target with that ending, under any number, that no running
// writer holds, in this process or any other, and with each its companions. Lists the
// whole folder: for the rare occasions (a compaction, a first start). How many work files
// it removed.
int removeStoppedWork(const QString& target, const QString& ending, const QStringList& companions = {});

// Removes in folder every work file of the suite's endings, of any target and under any
// number, that no running writer holds, with its journal, and the journals whose work file
// is gone: what writers stopped midway left where no later writer looks (a number beyond
// those it looks at, a target nobody writes again). Lists the folder once: for a program's
// data folder, once a run (forms::sweepDataFolder). How many work files it removed.
int removeStoppedWorkIn(const QString& folder);

} // namespace settings
