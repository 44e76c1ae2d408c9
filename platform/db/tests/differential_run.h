#pragma once
// Runs a case of the differential test: opens the set, takes its steps, and after each one
// compares the set with a model of it built from plain SQLite's answers. The model holds the
// set's row ids as the layer promises them: in the statement's order when the set opens or
// is read again; a row changed through the set keeps its place until Requery; a row deleted
// is gone; a row added comes at the end, or in a Table set with an index in its place. After
// a row is written elsewhere the set is walked, the walk is held to what differential_walk.h
// says, and it becomes the model: a row deleted elsewhere stays in its place reading as
// deleted (Find passes over it), a row changed elsewhere shows its new values there. When the
// row written elsewhere is the current one, steps may come between the change and the walk:
// see recordset.h on a row found before its place is read.
#include "differential_case.h"

namespace difftest {

struct Outcome {
    bool failed = false;
    int step = -1; // the step (0-based) that gave the difference; -1 at opening
    QString message;
    // The current rows changed elsewhere with steps before the walk: those the set had not
    // placed, those it had (or that moved nowhere), and those whose place the model could not
    // tell, being out of the set's order there (walked at once instead).
    int unplaced = 0, placed = 0, open = 0;
};

// kept: which steps run (empty: all). The table is restored afterwards.
Outcome run(Table& table, const Case& c, const std::vector<bool>& kept = {});

} // namespace difftest
