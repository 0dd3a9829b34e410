/*
 * Passes addresses to SDL to open outside the game, and exposes link settings fixed at build time.
 */
#include "platform/services/Links.h"

#include <SDL_error.h>
#include <SDL_misc.h>

#include <string>

#include "platform/log/Log.h"

namespace platform::services {

bool OpenUrl(Log& log, std::string_view url) {
  if (url.empty()) {
    log.Warn("links", "no address to open");
    return false;
  }
  // SDL needs a null-terminated string, which a string_view does not promise, hence the copy.
  // Success means the system took the request, not that a page appeared.
  const std::string address(url);
  if (SDL_OpenURL(address.c_str()) != 0) {
    log.Warn("links", "could not open {}: {}", address, SDL_GetError());
    return false;
  }
  log.Info("links", "opened {}", address);
  return true;
}

std::string_view StorePageUrl() { return CURBSIDE_STORE_PAGE_URL; }
std::string_view PlayStoreGameId() { return CURBSIDE_AD_PLAY_STORE_ID; }
std::string_view AppStoreGameId() { return CURBSIDE_AD_APP_STORE_ID; }

}  // namespace platform::services
