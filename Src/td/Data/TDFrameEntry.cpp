/*
 * Deletes the entry's image on destruction only when the entry owns it.
 */
#include "td/Data/TDFrameEntry.h"

#include "Quorrel/Core/Render/Image.h"

TDFrameEntry::~TDFrameEntry()
{
    if (mOwnsImage)
        delete mImage;
}
