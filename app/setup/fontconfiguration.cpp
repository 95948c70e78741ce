#include "setup/fontconfiguration.h"

#include <fontconfig/fontconfig.h>

void fontconfiguration::keepLoaded()
{
    // A reference of ours, released by the process's end.
    FcConfigReference(nullptr);
}

bool fontconfiguration::found()
{
    FcChar8 *configuration = FcConfigGetFilename(nullptr, nullptr);
    const bool found = configuration != nullptr;
    FcStrFree(configuration);
    return found;
}
