#include "icon.h"

namespace content {

QIcon windowIcon()
{
    return QIcon();
}

} // namespace content
