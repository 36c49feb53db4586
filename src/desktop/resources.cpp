/*
 * Registers the compiled-in resources at the first call; later calls do nothing.
 */
#include "resources.h"

#include <QtGlobal>

// Kept outside any namespace, as Q_INIT_RESOURCE requires.
static void registerResources()
{
    Q_INIT_RESOURCE(nomirad);
}

void ensureResources()
{
    static const bool registered = (registerResources(), true);
    (void)registered;
}
