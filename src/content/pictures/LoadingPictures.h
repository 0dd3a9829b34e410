#pragma once
// The six loading-screen pictures: painted views of the parking city at different times of day,
// generated at start-up so the game needs no art files.

#include <array>

#include "platform/render/Image.h"

namespace content {

inline constexpr int kLoadingPictureCount = 6;
inline constexpr int kLoadingPictureWidth = 640, kLoadingPictureHeight = 360;  // the shared pictures' size

// Each picture is `width` x `height` pixels; the same arguments always give the same pictures.
std::array<platform::render::ImageRef, kLoadingPictureCount> MakeLoadingPictures(int width = kLoadingPictureWidth,
                                                                                 int height = kLoadingPictureHeight);
// Picture `index` (0..5) alone.
platform::render::ImageRef MakeLoadingPicture(int index, int width, int height);
// The six pictures at the default size, each painted when first drawn (Image::paint) and shared
// afterwards: every visit to the menu shows the same pictures, so they are not painted again.
const std::array<platform::render::ImageRef, kLoadingPictureCount>& LoadingPictures();
// Paints the six now (safe beside a first draw on another thread): for a first scene that shows one
// at once, such as a menu's backdrop, so its first frame does not wait for the painting.
void PaintLoadingPicturesAhead();

}  // namespace content
