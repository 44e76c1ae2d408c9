/*
 * Registers the four money-book windows by name; each factory ignores the parent it is given and
 * creates a new, parentless window.
 */
#include "zentrafix/ledger/ledger_windows.h"

#include "zentrafix/ledger/diariodecaja.h"
#include "zentrafix/ledger/extractoa.h"
#include "zentrafix/ledger/libro.h"
#include "zentrafix/ledger/pagoclientes.h"

#include "platform/forms/window_registry.h"

namespace zentrafix {

void defineLedgerWindows(forms::WindowRegistry& windows)
{
    windows.define(QStringLiteral("DIARIODECAJA"), [](QWidget*) { return new DIARIODECAJA; });
    windows.define(QStringLiteral("LIBRO"), [](QWidget*) { return new LIBRO; });
    windows.define(QStringLiteral("EXTRACTOA"), [](QWidget*) { return new EXTRACTOA; });
    windows.define(QStringLiteral("PAGOCLIENTES"), [](QWidget*) { return new PAGOCLIENTES; });
}

} // namespace zentrafix
