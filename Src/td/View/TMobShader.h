// The shader enemy units are drawn with: the game's own textured program from
// "td/Shaders/MobShader/GL/" plus the pixel-stage colour "color2", which each
// drawn unit sets. The program pulls the unit's picture towards color2's
// colour by color2's alpha (a hit flash, a freeze tint) and keeps the
// picture's alpha; color2 = (0, 0, 0, 0) draws the picture unchanged.
#pragma once

#include "Quorrel/Core/Base/MathPoint.h"
#include "Quorrel/Core/Render/ShaderTextured.h"

#include <memory>
#include <string_view>

class TMobShader : public render::ShaderTextured
{
public:
    static constexpr std::u16string_view kFolder = u"td/Shaders/MobShader/GL/";

    // "Proj", "TextureSampler", then "color2".
    QRResultEnum InitVariables() override
    {
        if (QRResultEnum r = ShaderTextured::InitVariables(); r != QR_OK)
            return r;
        auto impl = mProgram->CreateScalarImpl("color2", 1);
        if (!impl)
            return QR_ERROR;
        mColor2 = mProgram->AddVariable(std::make_unique<render::ShaderScalarVariable>(*mProgram, std::move(impl)));
        return QR_OK;
    }
    void Unload() override
    {
        mColor2 = nullptr;
        ShaderTextured::Unload();
    }
    QRResultEnum Release() override { return resource::ResourceManager::Instance().Remove(this); }

    void SetColor2(const math::Point4& color)
    {
        if (mColor2)
            mColor2->Set(color);
    }
    render::ShaderScalarVariable* GetColor2Variable() const { return mColor2; }

private:
    render::ShaderScalarVariable* mColor2 = nullptr;
};
