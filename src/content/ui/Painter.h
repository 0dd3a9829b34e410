#pragma once
// The painter: every picture the game draws in code (icons, the steering wheel, symbols) is a colour
// function over the unit square, supersampled into an image here. One rasteriser for all of them.

#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Image.h"

namespace content::ui {

inline constexpr float kPi = 3.14159265f;

// p in [0,1]^2, y down; returns straight RGBA.
using Shader = std::function<glm::vec4(glm::vec2)>;

// The shader's colours, premultiplied, averaged over `sub` x `sub` samples per pixel; row-major.
std::vector<glm::vec4> Sample(int size, int sub, const Shader& shade);

// Premultiplied samples (`size` square) as an image with straight alpha.
platform::render::ImageRef ToImage(int size, const std::vector<glm::vec4>& premultiplied);

// A `size` square picture of `shade`, `sub` x `sub` samples a pixel.
platform::render::ImageRef Paint(int size, const Shader& shade, int sub = 3);

// `master` (premultiplied, `masterSize` square, at least twice `size`) turned clockwise by `degrees`
// about its centre and scaled to `size`, one bilinear sample a pixel: far cheaper than painting each
// turn afresh, and the larger master keeps the edges smooth.
platform::render::ImageRef Turned(const std::vector<glm::vec4>& master, int masterSize, int size, float degrees);

// Shape helpers for shaders.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b);
bool InsidePolygon(glm::vec2 p, const glm::vec2* vertices, int count);
// A direction at `degrees` from the top, clockwise (screen y down).
glm::vec2 Direction(float degrees);

}  // namespace content::ui
