#pragma once
// The platform's link hand-off: opens a web address (or a store page) in the system's browser or
// store app. Nothing is waited for; the game goes on whether or not it opens.

#include <string_view>

namespace platform {
class Log;
}

namespace platform::services {

// Hands `url` to the system (SDL_OpenURL, never a shell). Logs and returns false when it cannot.
bool OpenUrl(Log& log, std::string_view url);

// The game's page in the app store, a setting of the build.
std::string_view StorePageUrl();

// The rewarded-video service's game identifiers for the two stores, settings of the build.
std::string_view PlayStoreGameId();
std::string_view AppStoreGameId();

}  // namespace platform::services
