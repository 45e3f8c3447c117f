// The system colours of the window system's look, and the brushes that stand for them: a brush
// handle is the colour's index plus one, as a window class may also name its background.
#pragma once

#include <QColor>
#include <optional>

#include "platform/user/user.h"

namespace user {

// The colour `brush` paints with; nullopt for a handle that is no brush.
std::optional<QColor> BrushColour(HBRUSH brush);

}  // namespace user
