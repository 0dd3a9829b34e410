#pragma once
// SocialMediaOpen: the about panel's and the main menu's links to the maker's pages, each handed to
// the platform's link hand-off (the system browser, never a shell). The addresses are settings of
// the build.

#include <array>
#include <functional>
#include <string_view>

#include "platform/core/Behaviour.h"

namespace menus {

class SocialMediaOpen : public platform::Behaviour {
 public:
  enum class Page { Instagram, Facebook, Twitter, Youtube, MakerWebsite, TermsAndConditions, PrivacyPolicy };
  static constexpr int kPageCount = 7;
  static constexpr std::array<Page, kPageCount> kPages{Page::Instagram,    Page::Facebook,     Page::Twitter,
                                                       Page::Youtube,      Page::MakerWebsite, Page::TermsAndConditions,
                                                       Page::PrivacyPolicy};
  // The address a page opens, and what the about panel calls it.
  static std::string_view Url(Page page);
  static std::string_view Title(Page page);

  // The link hand-off; the system's own (SDL) when empty.
  std::function<void(std::string_view url)> openUrl;

  void OpenInstagram();
  void OpenFacebook();
  void OpenTwitter();
  void OpenYoutube();
  void OpenMakerWebsite();
  void OpenTermsAndConditions();
  void OpenPrivacyPolicy();
  void Open(Page page);
};

}  // namespace menus
