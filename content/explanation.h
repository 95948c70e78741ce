#pragma once

#include <QString>

namespace content {

// The teaching text under the chart: 27 lines, each ended by CR LF.
QString explanationText();

} // namespace content
