#include "setup/fontconfiguration.h"

// Qt without fontconfig (Windows): the platform's own font lookup needs no configuration.
void fontconfiguration::keepLoaded() {}

bool fontconfiguration::found()
{
    return true;
}
