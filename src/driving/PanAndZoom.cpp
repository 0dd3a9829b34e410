#include "driving/PanAndZoom.h"

// The flags live in the header; the gestures that use them arrive with the minimap controls.
