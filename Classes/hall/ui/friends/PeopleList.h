#pragma once

#include <string>

#include "core/Zavolo.h"
#include "engine/ui/ListView.h"

namespace zavolo {

// The screens that list people under a titled bar (search results, phone contacts, social friends) share one
// layout. Adds it to `screen`, titles its bar and gives it the back word; the layout's list, or null when the
// layout cannot be had. GL thread only.
ListView* addPeopleList(Node& screen, const std::string& title);
// Shows the layout's picture and words over its list while `empty`, so that a list with nobody in it says so rather
// than leaving a bare page; hides them otherwise.
void showEmptyPeopleList(Node& screen, bool empty, const char* picture, const std::string& words);

}  // namespace zavolo
