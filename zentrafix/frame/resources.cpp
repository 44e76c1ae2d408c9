/*
 * Registers the compiled-in resource bundle once per process. Later calls do nothing.
 */
#include "zentrafix/frame/resources.h"

#include <QtGlobal>

// Kept outside the namespace, because Q_INIT_RESOURCE must be used at global scope.
static void registerZentrafixResources() { Q_INIT_RESOURCE(zentrafix); }

namespace zentrafix {

void registerResources()
{
    static const bool done = (registerZentrafixResources(), true);
    (void)done;
}

} // namespace zentrafix
