#pragma once
#include "platform/forms/wait_window.h"

namespace colektra {

// The wait window of long operations: while it exists the main window takes no input.
// The caller creates it, sets Texto, shows it, does the work, and then destroys it. It is a
// window of its own, so that it stays enabled while the main window is not.
class MsgGrande : public forms::WaitWindow {
    Q_OBJECT
public:
    MsgGrande();
    ~MsgGrande() override;

    void Form_Load();
    void Form_Unload();
};

} // namespace colektra
