// One configured kind of dialog effects, read from an element of the
// "DialogEffects" configuration: it parses its element and creates effects
// objects for dialogs. The base parses nothing and creates nothing.
#pragma once

#include "Quorrel/Core/Base/QRResult.h"

namespace tinyxml2
{
class XMLElement;
}

namespace widget
{
class Dialog;
class DialogEffects;

class DialogEffectsData
{
public:
    virtual ~DialogEffectsData() = default;
    virtual QRResultEnum Parse(const tinyxml2::XMLElement& /*element*/) { return QR_OK; }
    virtual QRResultEnum CreateEffects(Dialog& /*dialog*/, DialogEffects*& effects)
    {
        effects = nullptr;
        return QR_OK;
    }
};

// Makes a new data object for an element tag of the configuration.
class DialogEffectsDataCreatorBase
{
public:
    virtual ~DialogEffectsDataCreatorBase() = default;
    virtual DialogEffectsData* Create() const = 0;
};

template <class T>
class DialogEffectsDataCreator : public DialogEffectsDataCreatorBase
{
public:
    DialogEffectsData* Create() const override { return new T(); }
};
} // namespace widget
