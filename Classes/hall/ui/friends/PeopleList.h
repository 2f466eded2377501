#pragma once

#include <string>

#include "core/Zavolo.h"
#include "engine/ui/ListView.h"

namespace zavolo {

// The screens that list people under a titled bar (search results, phone contacts, social friends) share one
// layout. Adds it to `screen`, titles its bar and gives it the back word; the layout's list, or null when the
// layout cannot be had. GL thread only.
ListView* addPeopleList(Node& screen, const std::string& title);

}  // namespace zavolo
