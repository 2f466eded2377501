#pragma once

#include <functional>
#include <string>

#include "core/Zavolo.h"

namespace engine {
class Node;
class TextField;
}  // namespace engine

namespace zavolo {

// The page on which a player writes the few words of a request, to be a friend or to join a club, under a bar with
// Cancel at the left and Send at the right, and the prompt that says the request went out. The friend and the club
// request screens each build one over the screen that asks. GL thread only.
struct RequestPage {
    static constexpr const char* kLayout = "res/FriendVerificationLayer.csb";
    // The words that a request may carry, in bytes.
    static constexpr int kMostTextBytes = 90;
    static constexpr float kCancelX = 26;

    // Loads the page into `page` under `title`, its words preset to a greeting and the user's name. The field of the
    // words, or null when the page cannot be loaded.
    static TextField* build(Node& page, const std::string& title, std::function<void()> cancel,
                            std::function<void()> send);
    // What the field holds, cut to what a request carries without splitting a character.
    static std::string words(const TextField* field);
    // Says over `page` that the request to `name` went out; a second later `onClose` runs.
    static void showSent(Node& page, const std::string& name, const std::string& prompt, std::function<void()> onClose);
};

}  // namespace zavolo
