// A modal question with "ok" and "cancel" (confirmations, the gem offer).
#pragma once

#include "td/Screens/HUDModalMessage.h"

class HUDModalDialog : public HUDModalMessage
{
public:
    using HUDModalMessage::HUDModalMessage;
};
