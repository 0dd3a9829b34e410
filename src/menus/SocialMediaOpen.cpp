/*
 * Looks up the address and the caption of a page in two switches and opens pages through one
 * method, Open, to which each button handler passes its own page. The addresses are macros that
 * must be defined when this is compiled.
 */
#include "menus/SocialMediaOpen.h"

#include "platform/services/Links.h"

namespace menus {

std::string_view SocialMediaOpen::Url(Page page) {
  // There is no default case, so a compiler that warns about unhandled enumerators can point out a
  // page that was added to the enum but not here.
  switch (page) {
    case Page::Instagram: return CURBSIDE_INSTAGRAM_URL;
    case Page::Facebook: return CURBSIDE_FACEBOOK_URL;
    case Page::Twitter: return CURBSIDE_TWITTER_URL;
    case Page::Youtube: return CURBSIDE_YOUTUBE_URL;
    case Page::MakerWebsite: return CURBSIDE_WEBSITE_URL;
    case Page::TermsAndConditions: return CURBSIDE_TERMS_URL;
    case Page::PrivacyPolicy: return CURBSIDE_PRIVACY_URL;
  }
  // Reached only by a value that is none of the enumerators, such as a cast integer; the caller
  // then gets an empty view.
  return {};
}

std::string_view SocialMediaOpen::Title(Page page) {
  switch (page) {
    case Page::Instagram: return "INSTAGRAM";
    case Page::Facebook: return "FACEBOOK";
    case Page::Twitter: return "TWITTER";
    case Page::Youtube: return "YOUTUBE";
    case Page::MakerWebsite: return "WEBSITE";
    case Page::TermsAndConditions: return "TERMS AND CONDITIONS";
    case Page::PrivacyPolicy: return "PRIVACY POLICY";
  }
  return {};
}

void SocialMediaOpen::Open(Page page) {
  const std::string_view url = Url(page);
  // A hand-off that has been set replaces the platform call altogether. The test is needed because
  // calling an empty std::function throws std::bad_function_call.
  if (openUrl)
    openUrl(url);
  else
    platform::services::OpenUrl(log(), url);
}

void SocialMediaOpen::OpenInstagram() { Open(Page::Instagram); }
void SocialMediaOpen::OpenFacebook() { Open(Page::Facebook); }
void SocialMediaOpen::OpenTwitter() { Open(Page::Twitter); }
void SocialMediaOpen::OpenYoutube() { Open(Page::Youtube); }
void SocialMediaOpen::OpenMakerWebsite() { Open(Page::MakerWebsite); }
void SocialMediaOpen::OpenTermsAndConditions() { Open(Page::TermsAndConditions); }
void SocialMediaOpen::OpenPrivacyPolicy() { Open(Page::PrivacyPolicy); }

}  // namespace menus
