/*
 * Builds the whole main menu in one go: camera, behaviour objects, panels, pop-ups and the
 * references between them. Build creates the behaviours first and passes them to the panel
 * builders, which bind button clicks to them; the finished panels and animations then go back into
 * the behaviours' fields. The builders hand out borrowed pointers and references to objects the
 * scene holds. Clip names and several clip lengths come from constants of
 * ButtonAnimationsManagerScript and SettingsMenuUI, so renaming or retiming happens there. In the
 * layout numbers a larger y lies further down the screen, so offsets from the bottom edge are
 * negative.
 */
#include "content/scenes/MainMenuScene.h"

#include "content/pictures/LoadingPictures.h"
#include "content/scenes/LoadingScreen.h"
#include "content/scenes/ReplaysPanel.h"
#include "content/scenes/SceneTable.h"
#include "content/scenes/SettingsScreen.h"
#include "content/ui/GamePictures.h"
#include "content/ui/GameWidgets.h"
#include "content/ui/MenuPictures.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "menus/AdManager.h"
#include "menus/AdReadyButton.h"
#include "menus/AudioPlayerScript.h"
#include "menus/ButtonAnimationsManagerScript.h"
#include "menus/LevelLoader.h"
#include "menus/RateTheGameManager.h"
#include "menus/SafeArea.h"
#include "menus/SettingsMenuUI.h"
#include "menus/SocialMediaOpen.h"
#include "menus/TutorialManagerScript.h"
#include "parking/GameManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Call.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "state/AdCurrencyTextUpdated.h"
#include "state/ContentNames.h"
#include "state/GameControlScript.h"

namespace content {

namespace {

using namespace platform::ui;
using namespace content::ui;
using menus::ButtonAnimationsManagerScript;
using menus::SettingsMenuUI;
using platform::Call;
using platform::Calls;
using platform::Ref;
using platform::Scene;
using platform::SceneObject;
using platform::anim::Animation;
using platform::anim::AnimationClip;
using platform::anim::Interp;
using platform::anim::Property;

// The menu music: one loop that plays on through the menus and stops in the driving scenes.
void MenuMusic(Scene& scene) {
  SceneObject& music = scene.CreateObject("MenuMusic");
  // The tag comes from the shared constant, so a lookup by state::kMusicTag finds this object
  // whatever it is named.
  music.SetTag(std::string(state::kMusicTag));
  // The script first: a copy it removes is hidden before its source could start.
  music.AddComponent<menus::AudioPlayerScript>();
  auto& source = music.AddComponent<platform::audio::AudioSource>();
  source.UseClip(platform::audio::ClipLibrary::kMenuMusic);
  source.loop = true;
  source.volume = 0.6f;
  source.playOnAwake = true;
}

// ---- Clips -------------------------------------------------------------------------------------

// How far the button group drops when it slides out of view, and how long it takes to come back.
constexpr float kGroupDrop = 760.0f;
constexpr float kGroupInSeconds = 0.35f;
// How far a panel's card sits below the screen while it is out.
constexpr float kCardDrop = 1200.0f;

// A short press pulse on a button of the menu: in, a little over, and back.
Animation& PressPulse(SceneObject& button) {
  // Adds the Animation and its single clip but does not start it; the caller keeps the returned
  // reference so Build can hand it to the script under the matching button's field.
  auto& animation = button.AddComponent<Animation>();
  // The pulse lasts exactly kButtonWait and its keys are fractions of it, so changing the wait
  // stretches the whole pulse. For a wait of 1 s the button would be smallest (0.9) at 0.35 s,
  // largest (1.05) at 0.75 s and back at full size at 1 s.
  const float t = static_cast<float>(ButtonAnimationsManagerScript::kButtonWait);
  animation.AddClip(
      AnimationClip(std::string(ButtonAnimationsManagerScript::kButtonClip), t)
          .Scale({{0.0f, {1, 1, 1}}, {t * 0.35f, {0.9f, 0.9f, 1}}, {t * 0.75f, {1.05f, 1.05f, 1}}, {t, {1, 1, 1}}},
                 Interp::Smooth));
  return animation;
}

// A card that rises into place from below the screen, and drops back out.
void CardClips(Animation& animation, const std::string& card, float restY, std::string_view enter,
               std::string_view exit, float exitSeconds) {
  // The Animation sits on the root panel, so the curve names the card as the child to move. With
  // restY 40 the card travels from 1240 up to 40 in a quarter of a second.
  animation.AddClip(
      AnimationClip(std::string(enter), 0.25f)
          .Curve(Property::AnchoredPositionY, {{0.0f, restY + kCardDrop}, {0.25f, restY}}, Interp::Smooth, card));
  // Mirrors the entry, from restY down to restY + kCardDrop, but the caller sets the length. Both
  // panels pass SettingsMenuUI::kBackWait, which ties the slide to that wait instead of to a
  // number kept here.
  animation.AddClip(
      AnimationClip(std::string(exit), exitSeconds)
          .Curve(Property::AnchoredPositionY, {{0.0f, restY}, {exitSeconds, restY + kCardDrop}}, Interp::Smooth, card));
}

// A pop-up (a MakeCard panel): its card pops in each time it is shown, and its exit clip drops the
// card and fades the shade; the pop-up's button hides it a second after the exit starts.
Animation& PopUpClips(const Card& popUp, std::string_view exit) {
  // One Animation on the panel drives two objects: the curves given the card's name move the card,
  // and the Alpha curves without a name fade the panel itself, which is the shade.
  auto& animation = popUp.panel->AddComponent<Animation>();
  animation.playAutomatically = true;  // the first clip, each time the pop-up is shown
  const std::string card = popUp.card->name();
  // This clip has to be added before the exit clip, because automatic play takes the first one.
  // The constant Y of 30 is needed as well as the scale: the exit leaves the card at 1200, so
  // without it a second showing would pop the card in below the screen.
  animation.AddClip(AnimationClip(popUp.panel->name() + "EnterAnim", 0.25f)
                        .Scale({{0.0f, {0.85f, 0.85f, 1}}, {0.25f, {1, 1, 1}}}, Interp::Smooth, card)
                        .Curve(Property::AnchoredPositionY, {{0.0f, 30.0f}}, Interp::Constant, card)
                        .Alpha({{0.0f, 0.0f}, {0.25f, kShade.a}}, Interp::Smooth));
  // Starts at the same 30 and kShade.a that the enter clip ends on, so there is no jump. The end
  // is the absolute position 1200, not 30 + 1200 as CardClips would make it. At 0.5 s the motion
  // is over well before the pop-up is hidden.
  animation.AddClip(AnimationClip(std::string(exit), 0.5f)
                        .Curve(Property::AnchoredPositionY, {{0.0f, 30.0f}, {0.5f, kCardDrop}}, Interp::Smooth, card)
                        .Alpha({{0.0f, kShade.a}, {0.5f, 0.0f}}, Interp::Smooth));
  return animation;
}

// A root panel of the menu: fills the screen's safe area, draws nothing itself and lets touches
// through to what is under it.
SceneObject& RootPanel(SceneObject& canvas, const std::string& name) {
  Image& panel =
      MakePanel(canvas, {.name = name, .color = glm::vec4(0.0f), .cornerRadius = 0.0f, .raycastTarget = false});
  // SafeArea goes on each root made here, so panels built on RootPanel need no margins of their
  // own for cut-outs in the screen.
  panel.object().AddComponent<menus::SafeArea>();
  return panel.object();
}

// A card of the settings and about panels, with its title ribbon; hidden with its root panel.
SceneObject& PanelCard(SceneObject& root, const std::string& name, const std::string& title, glm::vec2 size,
                       float restY) {
  Image& card = MakePanel(root, {.name = name,
                                 .rect = {.anchor = Anchor::Center, .position = {0, restY}, .size = size},
                                 .color = kCard,
                                 .cornerRadius = kCardRadius});
  const StyleColors ribbon = ColorsOf(Style::Secondary);
  // The ribbon is 600 narrower than the card, so a 1500 wide card gets a 900 wide ribbon. A card
  // of 600 or less would leave it no width.
  const glm::vec2 ribbonSize{size.x - 600.0f, 116.0f};
  // The lip has the ribbon's size but sits 10 lower, and it is made before the band so that the
  // band covers it. What stays visible is a darker strip 10 high along the bottom, which gives the
  // ribbon its thickness.
  MakePanel(card.object(), {.name = name + "RibbonLip",
                            .rect = {.anchor = Anchor::Top, .position = {0, -50}, .size = ribbonSize},
                            .color = ribbon.shade,
                            .cornerRadius = kRibbonRadius,
                            .raycastTarget = false});
  // At -60 with a height of 116 the band straddles the card's top edge: 60 above it and 56 inside.
  // Content placed from the top of the card should therefore start below 56.
  Image& band = MakePanel(card.object(), {.name = name + "Ribbon",
                                          .rect = {.anchor = Anchor::Top, .position = {0, -60}, .size = ribbonSize},
                                          .color = ribbon.fill,
                                          .cornerRadius = kRibbonRadius,
                                          .raycastTarget = false});
  // With a stretched anchor the size is added to the parent's, so {0, 0} means the label fills the
  // band exactly.
  MakeLabel(band.object(), {.name = name + "Title",
                            .rect = {.anchor = Anchor::Stretch, .size = {0, 0}},
                            .text = title,
                            .fontSize = 72,
                            .wrap = false});
  return card.object();
}

// ---- The main panel ------------------------------------------------------------------------------

struct MainPanel {
  // These pointers borrow from the scene and are not to be deleted. Build dereferences all of them
  // while wiring, so BuildMainPanel has to fill each one.
  SceneObject* panel = nullptr;
  Animation* group = nullptr;  // the button group's slide
  Animation* play = nullptr;
  Animation* parkingMode = nullptr;
  Animation* garage = nullptr;
  Animation* carShop = nullptr;
  Animation* quit = nullptr;
};

// Makes the title, the sliding button group and the bonus button, and collects in the result the
// animations that Build later gives to the button script. The buttons and ads behaviours must
// already exist, because the clicks are bound here.
MainPanel BuildMainPanel(SceneObject& canvas, const Ref<ButtonAnimationsManagerScript>& buttons,
                         const Ref<menus::AdManager>& ads) {
  MainPanel out;
  SceneObject& root = RootPanel(canvas, "MainMenuUI");
  out.panel = &root;
  // The same text 6 to the right and 6 lower than the title, made first so the title is drawn over
  // it. Change the wording in both labels together.
  MakeLabel(root, {.name = "TitleShadow",
                   .rect = {.anchor = Anchor::Top, .position = {6, 126}, .size = {1400, 180}},
                   .text = "CURBSIDE",
                   .fontSize = 170,
                   .color = kTextShadow});
  MakeLabel(root, {.name = "Title",
                   .rect = {.anchor = Anchor::Top, .position = {0, 120}, .size = {1400, 180}},
                   .text = "CURBSIDE",
                   .fontSize = 170});
  MakeLabel(root, {.name = "Subtitle",
                   .rect = {.anchor = Anchor::Top, .position = {0, 296}, .size = {1400, 70}},
                   .text = "PARK IT LIKE YOU MEAN IT",
                   .fontSize = 48,
                   .color = kGold});

  // The buttons slide out of view together when a panel opens, and back in when it closes.
  Image& group = MakePanel(
      root, {.name = "MainMenuButtons", .color = glm::vec4(0.0f), .cornerRadius = 0.0f, .raycastTarget = false});
  // The slide is on the group object, not on the root panel, so the title and the bonus button
  // stay where they are when the buttons leave.
  auto& slide = group.object().AddComponent<Animation>();
  // The drop is finished at 0.2 s, while the clip's length is kButtonWait; the two are set
  // separately, so a wait shorter than 0.2 s would cut the slide off.
  slide.AddClip(AnimationClip(std::string(ButtonAnimationsManagerScript::kGroupOutClip),
                              static_cast<float>(ButtonAnimationsManagerScript::kButtonWait))
                    .Curve(Property::AnchoredPositionY, {{0.0f, 0.0f}, {0.2f, kGroupDrop}}, Interp::Smooth));
  // Starts at kGroupDrop, where the out clip ends, so the group comes back from its hidden place
  // without a jump.
  slide.AddClip(AnimationClip(std::string(ButtonAnimationsManagerScript::kGroupInClip), kGroupInSeconds)
                    .Curve(Property::AnchoredPositionY, {{0.0f, kGroupDrop}, {kGroupInSeconds, 0.0f}}, Interp::Smooth));
  out.group = &slide;
  SceneObject& g = group.object();

  // One row describes one button. The operation is the script method its click calls, and pulse is
  // the address of the field in out that receives the button's animation, or null for a button
  // without a pulse. The addresses are used up by the loop below, before out is returned.
  struct Entry {
    const char* name;
    const char* label;
    Style style;
    glm::vec2 position, size;
    float fontSize;
    void (ButtonAnimationsManagerScript::*operation)();
    Animation** pulse;
  };
  // clang-format off
  const Entry entries[] = {
      {"PlayButton",        "PLAY",         Style::Secondary, {-300, 60},  {560, 150}, 58, &ButtonAnimationsManagerScript::PlayLevelSelectButtonAnimation, &out.play},
      {"ParkingModeButton", "PARKING MODE", Style::Primary,   {300, 60},   {560, 150}, 58, &ButtonAnimationsManagerScript::PlayParkingModeButtonAnimation, &out.parkingMode},
      {"GarageButton",      "GARAGE",       Style::Accent,    {-215, 215}, {400, 120}, 0,  &ButtonAnimationsManagerScript::PlayGarageButtonAnimation,      &out.garage},
      {"CarShopButton",     "CAR SHOP",     Style::Accent,    {215, 215},  {400, 120}, 0,  &ButtonAnimationsManagerScript::PlayCarShopButtonAnimation,     &out.carShop},
      {"SettingsButton",    "SETTINGS",     Style::Dark,      {-330, 340}, {300, 100}, 0,  &ButtonAnimationsManagerScript::PlaySettingsButtonAnim,         nullptr},
      {"AboutButton",       "ABOUT",        Style::Dark,      {0, 340},    {300, 100}, 0,  &ButtonAnimationsManagerScript::PlayAboutButtonAnim,            nullptr},
      {"QuitButton",        "QUIT",         Style::Danger,    {330, 340},  {300, 100}, 0,  &ButtonAnimationsManagerScript::PlayQuitButtonAnimation,        &out.quit},
  };
  // clang-format on
  for (const Entry& e : entries) {
    Button& button = MakeButton(g, {.name = e.name,
                                    .rect = {.anchor = Anchor::Center, .position = e.position, .size = e.size},
                                    .style = e.style,
                                    .label = e.label,
                                    .fontSize = e.fontSize,
                                    .onClick = Call(buttons, e.operation)});
    // Settings and About have a null slot and get no pulse; opening their panels moves the whole
    // group instead. A new button that needs a pulse needs a field in MainPanel and a line in
    // Build's wiring too.
    if (e.pulse != nullptr) *e.pulse = &PressPulse(button.object());
  }

  // The free bonus, top left across from the balances: a rewarded video, greyed until one is ready.
  Button& bonus = MakeButton(root, {.name = "FreeBonusButton",
                                    .rect = {.anchor = Anchor::TopLeft, .position = {40, 40}, .size = {600, 96}},
                                    .style = Style::Accent,
                                    .label = "FREE BONUS  +3.500 <sprite=0> +1 <sprite=1>",
                                    .fontSize = 36,
                                    .spriteSet = CurrencySprites(),
                                    .onClick = Call(ads, &menus::AdManager::PlayRewardedVideoAd)});
  auto& ready = bonus.object().AddComponent<menus::AdReadyButton>();
  // The ready check is tied to the manager's rewardedVideoAd placement, read once at this point.
  // The manager therefore has to exist, with that field set, before the panel is built.
  if (ads) ready.placement = ads->rewardedVideoAd;
  return out;
}

// The row of round buttons to the maker's pages, bottom left.
SceneObject& BuildSocialRow(SceneObject& canvas, const Ref<menus::SocialMediaOpen>& social) {
  // The row is a root panel of its own, not a child of MainMenuUI, so SettingsMenuUI can be given
  // it separately and switch it apart from the main panel.
  SceneObject& root = RootPanel(canvas, "SocialMediaMainMenu");
  struct Entry {
    const char* name;
    Style style;
    platform::render::ImageRef icon;
    const char* letter;
    void (menus::SocialMediaOpen::*operation)();
  };
  // A button shows either an icon or a letter: Facebook has an empty icon and an "f", and the
  // others have a glyph and an empty label.
  const Entry entries[] = {
      {"InstagramButton", Style::Danger, PhotoCameraGlyph(), "", &menus::SocialMediaOpen::OpenInstagram},
      {"FacebookButton", Style::Secondary, {}, "f", &menus::SocialMediaOpen::OpenFacebook},
      {"TwitterButton", Style::Secondary, SpeechBubbleGlyph(), "", &menus::SocialMediaOpen::OpenTwitter},
      {"YoutubeButton", Style::Danger, PlayGlyph(), "", &menus::SocialMediaOpen::OpenYoutube},
      {"WebsiteButton", Style::Dark, GlobeGlyph(), "", &menus::SocialMediaOpen::OpenMakerWebsite},
  };
  // Each button is 100 wide and the step is 120, leaving gaps of 20: the left edges fall at 40,
  // 160, 280, 400 and 520. The corner radius of 50 is half the button's size, which makes it
  // round, so the two change together.
  float x = 40.0f;
  for (const Entry& e : entries) {
    MakeButton(root, {.name = e.name,
                      .rect = {.anchor = Anchor::BottomLeft, .position = {x, -40}, .size = {100, 100}},
                      .style = e.style,
                      .label = e.letter,
                      .fontSize = 64,
                      .icon = e.icon,
                      .cornerRadius = 50,
                      .onClick = Call(social, e.operation)});
    x += 120.0f;
  }
  return root;
}

// ---- The settings and about panels -----------------------------------------------------------------

constexpr glm::vec2 kPanelCardSize{1500, 740};
constexpr float kPanelCardY = 40.0f;

// Builds the card and its clips, then hides the root. The clips parameter is an output: it is set
// to the Animation on the root, which Build needs for both the button script and SettingsMenuUI.
SceneObject& BuildSettingsPanel(SceneObject& canvas, const Ref<ButtonAnimationsManagerScript>& buttons,
                                Animation*& clips) {
  SceneObject& root = RootPanel(canvas, "SettingsMenuUI");
  SceneObject& card = PanelCard(root, "SettingsMenuCard", "SETTINGS", kPanelCardSize, kPanelCardY);
  clips = &root.AddComponent<Animation>();
  CardClips(*clips, card.name(), kPanelCardY, SettingsMenuUI::kSettingsEnterClip, SettingsMenuUI::kSettingsExitClip,
            static_cast<float>(SettingsMenuUI::kBackWait));
  // With a stretched anchor the negative size shrinks the area: 1500 by 740 becomes 1420 by 515.
  // The shift of 32 upwards leaves more room at the bottom, where the BACK button sits, than at
  // the top under the ribbon.
  Image& area = MakePanel(card, {.name = "SettingsControlsArea",
                                 .rect = {.anchor = Anchor::Stretch, .position = {0, -32}, .size = {-80, -225}},
                                 .color = glm::vec4(0.0f),
                                 .cornerRadius = 0.0f,
                                 .raycastTarget = false});
  BuildSettingsControls(area.object());
  CardButton(card, "SettingsBackButton", "BACK", Style::Secondary, {400, 100}, 30,
             Call(buttons, &ButtonAnimationsManagerScript::PlaySettingsButtonExitAnim));
  // Hidden only after its contents are built. The returned reference stays usable while the root
  // is inactive, and Build passes it to SettingsMenuUI.
  root.SetActive(false);
  return root;
}

// Follows the same pattern as the settings panel, with the about clips and a grid of links in
// place of the controls. Its links go to the social behaviour, while BACK goes to the button
// script so the exit clip can run.
SceneObject& BuildAboutPanel(SceneObject& canvas, const Ref<ButtonAnimationsManagerScript>& buttons,
                             const Ref<menus::SocialMediaOpen>& social, Animation*& clips) {
  SceneObject& root = RootPanel(canvas, "AboutMenuUI");
  SceneObject& card = PanelCard(root, "AboutMenuCard", "ABOUT", kPanelCardSize, kPanelCardY);
  clips = &root.AddComponent<Animation>();
  CardClips(*clips, card.name(), kPanelCardY, SettingsMenuUI::kAboutEnterClip, SettingsMenuUI::kAboutExitClip,
            static_cast<float>(SettingsMenuUI::kBackWait));
  MakeLabel(card, {.name = "AboutVersion",
                   .rect = {.anchor = Anchor::Top, .position = {0, 76}, .size = {1300, 60}},
                   .text = std::string("CURBSIDE ") + CURBSIDE_VERSION,
                   .fontSize = 46});
  MakeLabel(card, {.name = "AboutCredits",
                   .rect = {.anchor = Anchor::Top, .position = {0, 134}, .size = {1300, 50}},
                   .text = "A car parking game by the Curbside team, every car, street and sound made in code.",
                   .fontSize = 30,
                   .color = kSoftText});
  // Each link shows where it goes: the page's name and its address.
  using Page = menus::SocialMediaOpen::Page;
  // Each pair must name the same page twice: the title and address shown come from the Page, while
  // the click runs the operation. The order also sets the layout, the first four in the left
  // column and the rest in the right.
  const std::pair<Page, void (menus::SocialMediaOpen::*)()> links[] = {
      {Page::Instagram, &menus::SocialMediaOpen::OpenInstagram},
      {Page::Facebook, &menus::SocialMediaOpen::OpenFacebook},
      {Page::Twitter, &menus::SocialMediaOpen::OpenTwitter},
      {Page::Youtube, &menus::SocialMediaOpen::OpenYoutube},
      {Page::MakerWebsite, &menus::SocialMediaOpen::OpenMakerWebsite},
      {Page::TermsAndConditions, &menus::SocialMediaOpen::OpenTermsAndConditions},
      {Page::PrivacyPolicy, &menus::SocialMediaOpen::OpenPrivacyPolicy},
  };
  // The columns are centred at -350 and 350, so links 660 wide leave a gap of 40 between them.
  // Rows are 100 apart and links 90 high, which leaves 10.
  constexpr glm::vec2 kLinkSize{660, 90};
  for (std::size_t i = 0; i < std::size(links); ++i) {
    const auto [page, operation] = links[i];
    const int column = i < 4 ? 0 : 1;
    // Rows start again at 0 in the right column. For example i = 5 gives column 1 and row 1, so
    // the link is centred at x 350 with y 300, and it is named AboutLink6 because names count from
    // 1.
    const int row = i < 4 ? static_cast<int>(i) : static_cast<int>(i) - 4;
    const std::string name = "AboutLink" + std::to_string(i + 1);
    Button& link = MakeButton(card, {.name = name,
                                     .rect = {.anchor = Anchor::Top,
                                              .position = {column == 0 ? -350.0f : 350.0f, 200.0f + 100.0f * row},
                                              .size = kLinkSize},
                                     .style = Style::Dark,
                                     .cornerRadius = 24,
                                     .onClick = Call(social, operation)});
    // The button gets no label of its own; two lines are put on its face instead. The title starts
    // at 8 and the address ends at 88, which just fits the height of 90.
    SceneObject& face = FaceOf(link);
    MakeLabel(face, {.name = name + "Title",
                     .rect = {.anchor = Anchor::Top, .position = {0, 8}, .size = {620, 46}},
                     .text = std::string(menus::SocialMediaOpen::Title(page)),
                     .fontSize = 34,
                     .wrap = false});
    MakeLabel(face, {.name = name + "Address",
                     .rect = {.anchor = Anchor::Top, .position = {0, 52}, .size = {620, 36}},
                     .text = std::string(menus::SocialMediaOpen::Url(page)),
                     .fontSize = 26,
                     .color = kGold,
                     .bold = false,
                     .wrap = false});
  }
  CardButton(card, "AboutBackButton", "BACK", Style::Secondary, {400, 100}, 30,
             Call(buttons, &ButtonAnimationsManagerScript::PlayAboutButtonExitAnim));
  root.SetActive(false);
  return root;
}

// ---- The pop-ups ---------------------------------------------------------------------------------

struct PopUps {
  // Each Card gives access to both the pop-up's panel, which is what gets shown and hidden, and
  // the card inside it. The Animation pointers start null and are filled once PopUpClips has run
  // on the matching Card.
  Card tutorial, rating, watchedAd;
  Animation* tutorialClips = nullptr;
  Animation* ratingClips = nullptr;
  Animation* watchedAdClips = nullptr;
};

// y is the distance from the card's top to the text box, which is 130 high. In the rating pop-up,
// 100 puts the message at 100 to 230, clear of the reward that starts at 250.
void Message(SceneObject& card, const std::string& name, const std::string& text, float y) {
  MakeLabel(card, {.name = name,
                   .rect = {.anchor = Anchor::Top, .position = {0, y}, .size = {860, 130}},
                   .text = text,
                   .fontSize = 44,
                   .color = kSoftText});
}

// Draws a reward line as a gold text on an inset box. The amounts are only text, so changing them
// here changes nothing in the wallet.
void Reward(SceneObject& card, const std::string& name, const std::string& text, float y) {
  Image& inset = MakePanel(card, {.name = name,
                                  .rect = {.anchor = Anchor::Top, .position = {0, y}, .size = {640, 120}},
                                  .color = kInset,
                                  .cornerRadius = kInsetRadius,
                                  .raycastTarget = false});
  // The <sprite=0> and <sprite=1> tags in the text refer to pictures in this sprite set, so the
  // label needs it to show the currencies.
  MakeLabel(inset.object(), {.name = name + "Text",
                             .rect = {.anchor = Anchor::Stretch, .size = {0, 0}},
                             .text = text,
                             .fontSize = 64,
                             .color = kGold,
                             .wrap = false,
                             .spriteSet = CurrencySprites()});
}

// The two buttons are 340 wide and centred at -200 and 200, leaving 60 between them. The prefix
// keeps object names apart between pop-ups, as in TutorialYesButton and RateTheGameYesButton. The
// handlers are taken by value and moved into the buttons.
void TwoButtons(SceneObject& card, const std::string& prefix, const std::string& yes, const std::string& no,
                std::function<void()> onYes, std::function<void()> onNo) {
  MakeButton(card, {.name = prefix + "YesButton",
                    .rect = {.anchor = Anchor::Bottom, .position = {-200, -50}, .size = {340, 120}},
                    .style = Style::Primary,
                    .label = yes,
                    .fontSize = kBigButtonSize,
                    .onClick = std::move(onYes)});
  MakeButton(card, {.name = prefix + "NoButton",
                    .rect = {.anchor = Anchor::Bottom, .position = {200, -50}, .size = {340, 120}},
                    .style = Style::Danger,
                    .label = no,
                    .fontSize = kBigButtonSize,
                    .onClick = std::move(onNo)});
}

// Makes each pop-up in the same order: card, texts, buttons, then clips. PopUpClips comes after
// MakeCard because it needs the panel and the card's name. The wallet parameter lets two of the
// pop-ups refresh the balances shown at the top of the menu.
PopUps BuildPopUps(Scene& scene, const Ref<ButtonAnimationsManagerScript>& buttons,
                   const Ref<menus::TutorialManagerScript>& tutorial, const Ref<menus::RateTheGameManager>& rating,
                   const Ref<state::AdCurrencyTextUpdated>& wallet) {
  PopUps out;
  // A separate canvas with its own sort order puts the pop-ups above the menu's panels. The safe
  // area is set on the canvas because these cards are not built through RootPanel, which would add
  // it.
  Canvas& canvas = MakeCanvas(scene, {.name = "PopUpsCanvas", .sortOrder = 20, .fitSafeArea = true});
  SceneObject& root = canvas.object();

  out.rating = MakeCard(root, "RateTheGamePopUp", "RATE US", Style::Accent, {1000, 620});
  Message(*out.rating.card, "RateTheGameMessage", "Enjoying Curbside? Rate it in the store and get", 100);
  Reward(*out.rating.card, "RateTheGameReward", "+5.000 <sprite=0>   +5 <sprite=1>", 250);
  // RATE makes two calls on one click, with the balance refresh listed second so it can show what
  // the rating call changed. NO goes to the button script instead, which has the exit clip.
  TwoButtons(*out.rating.card, "RateTheGame", "RATE", "NO",
             Calls(Call(rating, &menus::RateTheGameManager::YesRateTheGameButton),
                   Call(wallet, &state::AdCurrencyTextUpdated::UpdateCurrencyTextBoth)),
             Call(buttons, &ButtonAnimationsManagerScript::PlayRateTheGamePopUpExitAnim));
  out.ratingClips = &PopUpClips(out.rating, ButtonAnimationsManagerScript::kRateTheGameExitClip);

  out.tutorial = MakeCard(root, "TutorialPopUp", "TUTORIAL", Style::Secondary, {1000, 560});
  Message(*out.tutorial.card, "TutorialMessage", "New here? A short drive teaches the pedals, the gears and parking.",
          100);
  // Sits below the message, which ends at 230, and ends at 332. The buttons start at 390 on this
  // 560 high card (560 - 50 - 120), so a longer text here has 58 to grow into.
  MakeLabel(*out.tutorial.card, {.name = "TutorialQuestion",
                                 .rect = {.anchor = Anchor::Top, .position = {0, 262}, .size = {860, 70}},
                                 .text = "Play the tutorial?",
                                 .fontSize = 54});
  TwoButtons(*out.tutorial.card, "Tutorial", "YES", "NO",
             Call(tutorial, &menus::TutorialManagerScript::YesButtonTutorial),
             Call(buttons, &ButtonAnimationsManagerScript::PlayTutorialPopUpExitAnim));
  out.tutorialClips = &PopUpClips(out.tutorial, ButtonAnimationsManagerScript::kTutorialExitClip);

  // This panel takes its name from a shared constant, where the other two use literals, so code
  // that looks it up by state::kAdBonusPanelName depends on the constant being used here.
  out.watchedAd = MakeCard(root, std::string(state::kAdBonusPanelName), "BONUS!", Style::Accent, {1000, 560});
  Message(*out.watchedAd.card, "AdBonusMessage", "Thanks for watching! Your bonus:", 110);
  // The same amounts are written in the FREE BONUS button's label in BuildMainPanel; keep the two
  // texts in step.
  Reward(*out.watchedAd.card, "AdBonusReward", "+3.500 <sprite=0>   +1 <sprite=1>", 230);
  CardButton(*out.watchedAd.card, "AdBonusOkButton", "OK", Style::Primary, {420, 120}, 50,
             Calls(Call(buttons, &ButtonAnimationsManagerScript::PlayWatchedAdOkButton),
                   Call(wallet, &state::AdCurrencyTextUpdated::UpdateCurrencyTextBoth)));
  out.watchedAdClips = &PopUpClips(out.watchedAd, ButtonAnimationsManagerScript::kWatchedAdExitClip);
  return out;
}

// The developers' controls, bottom right: ask the first-start question and the rating again.
void BuildDebugControls(SceneObject& canvas, const Ref<menus::TutorialManagerScript>& tutorial,
                        const Ref<menus::RateTheGameManager>& rating) {
  // The buttons are stacked from the bottom right corner: 80 high at -40 and -136, which leaves 16
  // between them. The tutorial and rating behaviours bound here are the same ones the pop-ups use.
  SceneObject& root = RootPanel(canvas, "MenuDebugControls");
  MakeButton(root, {.name = "AskTutorialAgainButton",
                    .rect = {.anchor = Anchor::BottomRight, .position = {-40, -40}, .size = {420, 80}},
                    .style = Style::Ghost,
                    .label = "ASK TUTORIAL AGAIN",
                    .fontSize = 30,
                    .onClick = Call(tutorial, &menus::TutorialManagerScript::SetTutorialIntFalse)});
  MakeButton(root, {.name = "AskRatingAgainButton",
                    .rect = {.anchor = Anchor::BottomRight, .position = {-40, -136}, .size = {420, 80}},
                    .style = Style::Ghost,
                    .label = "ASK RATING AGAIN",
                    .fontSize = 30,
                    .onClick = Call(rating, &menus::RateTheGameManager::SetRateTheGameIntFalse)});
}

// The order matters: behaviours, then canvas and panels, then pop-ups, then wiring. The panels
// bind clicks to behaviours that must exist, and the wiring needs the panels and animations those
// builders produce. Both public builders come through here and differ only in debugControls.
void Build(Scene& scene, bool debugControls) {
  // A camera clears the screen behind the menu.
  auto& camera = scene.CreateObject("MenuCamera").AddComponent<platform::render::Camera>();
  camera.clearFlags = platform::render::Camera::ClearFlags::SolidColor;
  camera.backgroundColor = glm::vec4(0.06f, 0.08f, 0.14f, 1.0f);

  // The behaviours first, so the panels can bind them.
  auto& buttons = scene.CreateObject("ButtonAnimationsManager").AddComponent<ButtonAnimationsManagerScript>();
  auto& panels = scene.CreateObject("SettingsMenu").AddComponent<SettingsMenuUI>();
  auto& social = scene.CreateObject("SocialMedia").AddComponent<menus::SocialMediaOpen>();
  auto& tutorial = scene.CreateObject("TutorialManager").AddComponent<menus::TutorialManagerScript>();
  auto& rating = scene.CreateObject("RateTheGame").AddComponent<menus::RateTheGameManager>();
  // Created under the shared name constant, so lookups by state::kGameManagerName find the menu's
  // manager as well.
  auto& game = scene.CreateObject(std::string(state::kGameManagerName)).AddComponent<parking::GameManager>();
  auto& ads = scene.CreateObject("AdManager").AddComponent<menus::AdManager>();
  ads.isTargetPlayStore = true;
  ads.isTestAd = true;                   // the menu's free bonus runs on the service's test videos
  auto& loader = AddLevelLoader(scene);  // with its loading screen, drawn above everything else

  Canvas& canvas = MakeCanvas(scene, {.name = "Canvas"});
  SceneObject& screen = canvas.object();
  // Made first on this canvas so the panels added later are drawn over it. Index 2 is the third
  // loading picture, so the set needs at least three.
  MenuBackdrop(screen, LoadingPictures()[2], 0.55f);

  // Balances, top right, over every panel.
  SceneObject& top = RootPanel(screen, "MenuTopBar");
  // Kept because the RATE and OK buttons call it: the pop-ups receive this reference and refresh
  // these same balances.
  state::AdCurrencyTextUpdated& refresh = MenuBalances(top);
  scene.CreateObject("GameControl").AddComponent<state::GameControlScript>();
  MenuMusic(scene);

  const MainPanel main = BuildMainPanel(screen, buttons, ads);
  SceneObject& socialRow = BuildSocialRow(screen, social);
  // Both pointers are filled by the panel builders through reference parameters and are
  // dereferenced in the wiring, so the two build calls have to stay above it.
  Animation* settingsClips = nullptr;
  Animation* aboutClips = nullptr;
  SceneObject& settingsPanel = BuildSettingsPanel(screen, buttons, settingsClips);
  SceneObject& aboutPanel = BuildAboutPanel(screen, buttons, social, aboutClips);
  if (debugControls) BuildDebugControls(screen, tutorial, rating);
  const PopUps popUps = BuildPopUps(scene, buttons, tutorial, rating, refresh);
  AddReplaysPanel(screen, main.group->object());

  // Wiring.
  buttons.gameManagerObj = game.object();
  buttons.levelLoaderObj = loader.object();
  buttons.settingsMenuObj = panels.object();
  // Despite the similar names, rateTheGameObj and tutorialPopUpObj receive the objects that carry
  // the manager scripts, not the pop-up panels. The panels go to those managers further down. Only
  // watchedAnAdPopUpObj gets a panel directly.
  buttons.rateTheGameObj = rating.object();
  buttons.tutorialPopUpObj = tutorial.object();
  buttons.watchedAnAdPopUpObj = *popUps.watchedAd.panel;
  buttons.garageButtonAnimObj = *main.garage;
  buttons.carShopButtonAnimObj = *main.carShop;
  buttons.parkingModeButtonAnimObj = *main.parkingMode;
  // This field gets the slide of the whole button group, not an animation of the Settings button,
  // which has none.
  buttons.settingsButtonAnimObj = *main.group;
  // The settings panel's Animation holds both its enter and exit clips and is shared: the same
  // component also goes to panels.settingsMenuAnimationObj.
  buttons.settingsMenuBackButtonAnimObj = *settingsClips;
  buttons.rateTheGamePopUpAnimObj = *popUps.ratingClips;
  buttons.tutorialPopUpAnimObj = *popUps.tutorialClips;
  buttons.watchedAnAdPopUpAnimObj = *popUps.watchedAdClips;
  buttons.playButtonAnimObj = *main.play;
  buttons.quitButtonAnimObj = *main.quit;
  const Ref<parking::GameManager> gameRef(game);
  // The script gets the manager as callbacks in addition to the object set above. Designated
  // initializers must follow the order in which the members are declared, so reordering them in
  // the struct breaks this line.
  buttons.gameManager = {.LoadCarSelector = Call(gameRef, &parking::GameManager::LoadCarSelector),
                         .PlayGame = Call(gameRef, &parking::GameManager::PlayGame),
                         .QuitGame = Call(gameRef, &parking::GameManager::QuitGame)};

  panels.settingsMenuAnimationObj = *settingsClips;
  panels.aboutMenuAnimationObj = *aboutClips;
  // SettingsMenuUI gets the roots of the main, settings and about panels and the social row. The
  // last two panels arrive inactive and the main panel and the row active, which is the state the
  // menu opens in.
  panels.mainMenuUI = *main.panel;
  panels.settingsMenuUI = settingsPanel;
  panels.aboutMenuUI = aboutPanel;
  panels.socialMediaMainMenu = socialRow;

  tutorial.tutorialPopUp = *popUps.tutorial.panel;
  // The same loader the button script uses, so the tutorial and the menu buttons share one loading
  // screen.
  tutorial.levelLoader = loader.object();
  rating.rateTheGamePopUp = *popUps.rating.panel;
  // The same Animation is also held by the button script, so a change to the rating clips affects
  // both.
  rating.rateTheGamePopUpAnimObj = *popUps.ratingClips;
  // The ad manager and the button script point at the same bonus panel: the OK button's click goes
  // through the script, while the manager holds the panel for the reward.
  ads.watchedAdBonusUI = *popUps.watchedAd.panel;
}

}  // namespace

void BuildMainMenu(platform::SceneStages& stages) {
  // The whole menu is one stage, so creation and wiring are finished together and no later stage
  // finds a half-connected menu. Nothing is built until the stage runs.
  stages.Add([](Scene& scene) { Build(scene, false); });
}

void BuildMainMenuWithDebugControls(platform::SceneStages& stages) {
  stages.Add([](Scene& scene) { Build(scene, true); });
}

}  // namespace content
