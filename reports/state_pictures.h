#pragma once
// The eight state pictures of the user's rights list, 15 x 12 pixels, drawn
// here: 0 empty box with a blue frame, 1 grey tick in a beige frame (granted
// elsewhere), 2 green tick in a blue frame (assigned), 3 green tick in an
// orange frame (assigned and granted); 4-7 the same on light grey.
#include <QImage>

namespace reports {

constexpr int kStatePictureWidth = 15;   // report pixels
constexpr int kStatePictureHeight = 12;  // report pixels
constexpr int kStatePictureCount = 8;

// Index 0..7 (StatePictureIndex), shared by every caller; outside that range an empty picture. The
// image has four times the resolution; it covers 15 x 12 report pixels.
QImage StatePicture(int index);

}  // namespace reports
