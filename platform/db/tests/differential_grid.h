#pragma once
// What a data-bound grid over a record set shows, drawn as a view draws it: a screen of
// rows at a time with the queued events handled in between, the rows it drew moved as its
// model tells of rows inserted and removed, drawn again when told they changed.
#include "differential_walk.h"

#include <memory>

namespace difftest {

class Grid {
public:
    explicit Grid(const db::Recordset& rs);
    ~Grid();

    std::vector<qint64> drawTop(); // the first screen; its rows' IDs
    void scrollDown();             // a screen at a time to the last row
    void jumpToEndThenUp();        // the last screen first, then a screen at a time to the first
    // Every row as shown (kDeletedRow: "#Eliminado"), drawing those not drawn since they
    // came or changed. A row drawn as deleted must read as deleted in the set.
    std::vector<qint64> shown();

private:
    struct View;
    std::unique_ptr<View> v_;
};

} // namespace difftest
