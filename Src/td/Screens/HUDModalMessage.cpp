#include "td/Screens/HUDModalMessage.h"

#include "td/Screens/ScreenNames.h"

#include <utility>

HUDModalMessage::HUDModalMessage(TDMap& map, std::u16string title, std::u16string text)
    : map(map), title(std::move(title)), text(std::move(text))
{
    drawLayer = 1;
    setText(screen_names::kTextCaption, this->title);
    setText(u"text", this->text);
}
