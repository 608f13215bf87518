// The assignment statement "name = expression", reached when no keyword matched.
#pragma once

namespace mvx {

struct Runtime;

// False when the statement is not an assignment after all (the recogniser's
// remaining fallbacks follow).
bool Assignment_Statement(Runtime& rt);

}  // namespace mvx
