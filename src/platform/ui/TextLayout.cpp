// Text layout: tokenising "<sprite=N>" tags, greedy wrapping at spaces, alignment inside the rect.
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/Utf8.h"

namespace platform::ui {

namespace {

// Layout works in passes. The text becomes items, each a letter or a whole sprite tag with its
// advance; the items are split into lines held as half-open ranges; the block and then each line
// are aligned in the rect; last, a pen walks each line and emits quads and caret positions. Every
// item keeps the index of its first code point, which ties quads and carets back to the source
// text even where a long tag became one item.
struct Item {
  bool sprite = false;
  char32_t cp = 0;
  int spriteIndex = -1;
  float advance = 0.0f;
  std::size_t index = 0;  // code point index of its first code point
  bool space() const { return !sprite && (cp == U' ' || cp == U'\t'); }
  bool newline() const { return !sprite && cp == U'\n'; }
};

// "<sprite=N>" at `at` (code point index); on success sets its index and length in code points.
bool MatchSpriteTag(const std::vector<char32_t>& cps, std::size_t at, int& index, std::size_t& length) {
  static constexpr std::u32string_view kOpen = U"<sprite=";
  // At least one code point must follow the opening, so the comparison loop below cannot read past
  // the end.
  if (at + kOpen.size() >= cps.size()) return false;
  for (std::size_t i = 0; i < kOpen.size(); ++i)
    if (cps[at + i] != kOpen[i]) return false;
  std::size_t i = at + kOpen.size();
  long value = 0;
  std::size_t digits = 0;
  // Six digits at most keep the value within 999999, which fits an int. A seventh digit then
  // stands where '>' is expected and the match fails.
  while (i < cps.size() && cps[i] >= U'0' && cps[i] <= U'9' && digits < 6) {
    value = value * 10 + static_cast<long>(cps[i] - U'0');
    ++i;
    ++digits;
  }
  // A tag with no number or no closing '>' is not a tag: its characters are laid out as ordinary
  // letters.
  if (digits == 0 || i >= cps.size() || cps[i] != U'>') return false;
  index = static_cast<int>(value);
  // For "<sprite=3>" at index 5 the digit is at 13 and '>' at 14, so the length is 14 + 1 - 5 =
  // 10.
  length = i + 1 - at;
  return true;
}

}  // namespace

TextLayoutResult TextLayout::Layout(const TextLayoutParams& p, Font* font) {
  TextLayoutResult out;
  const int px = std::max(1, static_cast<int>(std::lround(p.pixelSize)));
  FontMetrics metrics{px * 0.76f, px * 0.24f, px * 1.17f};  // DejaVu-like estimate without a font
  if (font != nullptr) metrics = font->Metrics(px);
  const float lineHeight = metrics.lineHeight * p.lineSpacing;
  const float spriteHeight = metrics.ascender + metrics.descender;
  out.lineHeight = lineHeight;

  // Items.
  const std::vector<char32_t> cps = Utf8::Decode(p.text);
  std::vector<Item> items;
  for (std::size_t i = 0; i < cps.size();) {
    Item item;
    item.index = i;
    int sprite = 0;
    std::size_t length = 0;
    if (MatchSpriteTag(cps, i, sprite, length)) {
      item.sprite = true;
      item.spriteIndex = sprite;
      // The parser accepts no minus sign, so only the upper bound needs a check.
      const float aspect = sprite < static_cast<int>(p.spriteAspects.size()) ? p.spriteAspects[sprite] : 1.0f;
      item.advance = spriteHeight * aspect;
      i += length;
    } else {
      item.cp = cps[i];
      if (item.newline())
        item.advance = 0;
      else if (font != nullptr)
        item.advance = font->Glyph(item.cp, px).advance;
      else
        item.advance = item.space() ? px * 0.32f : px * 0.6f;
      ++i;
    }
    items.push_back(item);
  }

  // Lines: [begin, end) item ranges; greedy at word boundaries.
  struct Line {
    std::size_t begin, end;
    float width;
  };
  std::vector<Line> lines;
  const auto widthOf = [&](std::size_t b, std::size_t e) {
    float w = 0;
    for (std::size_t i = b; i < e; ++i) w += items[i].advance;
    return w;
  };
  // Trailing spaces and the newline are not counted, so they do not push a centred or
  // right-aligned line to the left.
  const auto trimmedWidth = [&](std::size_t b, std::size_t e) {
    while (e > b && (items[e - 1].space() || items[e - 1].newline())) --e;
    return widthOf(b, e);
  };
  std::size_t lineBegin = 0;
  float penX = 0;
  for (std::size_t i = 0; i < items.size();) {
    if (items[i].newline()) {
      // The newline stays in the line it ends. A text ending in one therefore gets a further,
      // empty line from the push after the loop.
      lines.push_back({lineBegin, i + 1, trimmedWidth(lineBegin, i + 1)});
      lineBegin = ++i;
      penX = 0;
      continue;
    }
    // The next word: a sprite alone, a run of non-space letters, or one space.
    std::size_t end = i + 1;
    if (!items[i].sprite && !items[i].space())
      while (end < items.size() && !items[end].sprite && !items[end].space() && !items[end].newline()) ++end;
    const float w = widthOf(i, end);
    // A space never starts a new line; it hangs at the end of the current one. Requiring penX > 0
    // lets a word wider than the rect overflow on its own line instead of leaving an empty line
    // before it. With a rect 100 wide, the pen at 80 and a word of 30, 110 exceeds 100.01, so the
    // word opens the next line and the pen goes to 30.
    if (p.wrap && !items[i].space() && penX > 0 && penX + w > p.rect.size.x + 0.01f) {
      lines.push_back({lineBegin, i, trimmedWidth(lineBegin, i)});
      lineBegin = i;
      penX = 0;
    }
    penX += w;
    i = end;
  }
  // Pushed even when there are no items, so lineCount is at least 1.
  lines.push_back({lineBegin, items.size(), trimmedWidth(lineBegin, items.size())});

  out.lineCount = static_cast<int>(lines.size());
  const float totalHeight = lineHeight * static_cast<float>(lines.size());
  float top = p.rect.min.y;
  if (p.verticalAlign == TextVAlign::Middle)
    top += (p.rect.size.y - totalHeight) * 0.5f;
  else if (p.verticalAlign == TextVAlign::Bottom)
    top += p.rect.size.y - totalHeight;
  // Pixel-snap the pen so glyph bitmaps land on whole pixels.
  top = std::round(top);

  out.caretPositions.assign(cps.size() + 1, glm::vec2(p.rect.min.x, top));
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    float x = p.rect.min.x;
    if (p.align == TextAlign::Center)
      x += (p.rect.size.x - line.width) * 0.5f;
    else if (p.align == TextAlign::Right)
      x += p.rect.size.x - line.width;
    x = std::round(x);
    const float lineTop = top + lineHeight * static_cast<float>(l);
    // The space left between the line height and the letters is split evenly above and below. With
    // the estimate at 50 px the line is 58.5 high and the letters 38 + 12 = 50, so 4.25 goes on
    // top and the baseline lies 42.25 below lineTop.
    const float baseline = lineTop + (lineHeight - (metrics.ascender + metrics.descender)) * 0.5f + metrics.ascender;
    out.size.x = std::max(out.size.x, line.width);
    char32_t previous = 0;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const Item& item = items[i];
      const std::size_t nextIndex = i + 1 < items.size() ? items[i + 1].index : cps.size();
      if (item.newline()) continue;
      if (item.sprite) {
        TextQuad q;
        q.kind = TextQuad::Kind::Sprite;
        q.rect = {{x, baseline - metrics.ascender}, {item.advance, spriteHeight}};
        q.spriteIndex = item.spriteIndex;
        q.line = static_cast<int>(l);
        q.index = item.index;
        out.quads.push_back(q);
        // No kerning is applied across a sprite.
        previous = 0;
      } else if (font != nullptr) {
        if (previous != 0) x += font->Kerning(previous, item.cp, px);
        const GlyphInfo& g = font->Glyph(item.cp, px);
        // A glyph without a bitmap, such as a space, emits no quad but still moves the pen.
        if (g.size.x > 0) {
          TextQuad q;
          q.rect = {{x + g.bearing.x, baseline + g.bearing.y}, g.size};
          q.uv0 = g.uv0;
          q.uv1 = g.uv1;
          q.codepoint = item.cp;
          q.line = static_cast<int>(l);
          q.index = item.index;
          out.quads.push_back(q);
        }
        previous = item.cp;
      }
      // Every code point inside a tag gets the caret position in front of the sprite.
      for (std::size_t c = item.index; c <= nextIndex && c < out.caretPositions.size(); ++c)
        out.caretPositions[c] = {x, lineTop};
      x += item.advance;
      // The boundary after the item gets the advanced pen. When a wrapped word follows, its own
      // pass replaces this with the start of its line.
      if (nextIndex < out.caretPositions.size()) out.caretPositions[nextIndex] = {x, lineTop};
    }
  }
  out.size.y = totalHeight;
  return out;
}

}  // namespace platform::ui
