/*
 * The destructor sits here, where render::Image is complete for mOwnedImage.
 */
#include "td/Sprites/TDFrameEntry.h"

#include "Quorrel/Core/Render/Image.h"

TDFrameEntry::~TDFrameEntry() = default;
