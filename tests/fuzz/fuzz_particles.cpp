// Feeds arbitrary bytes as a ".ptc" particle file; every emitter that loads
// (the first few) is played with short, long and odd frame times and drawn
// into the null renderer, checking that its pools stay within their caps.
#include "Quorrel/Core/Render/DrawCustomParam.h"
#include "Quorrel/Core/Render/DrawParticlesParam.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Image.h"
#include "Quorrel/Core/Render/Null/RenderNull.h"
#include "Quorrel/Core/Render/Null/TextureNull.h"
#include "Quorrel/Core/Render/Particles/ParticleEmitter.h"
#include "Quorrel/Core/Render/Particles/PtcReader.h"

#include <cmath>
#include <cstdint>
#include <memory>

namespace
{
void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

// Holds the null renderer with a 64x32 dynamic texture and an image over it, the picture every
// particle type with an atlas is given.
struct Setup
{
    Setup()
    {
        render::RenderInitParam param;
        param.mWidth = 256;
        param.mHeight = 256;
        Check(render.InitRender(nullptr, param) == QR_OK);
        texture = std::make_unique<render::TextureNull>(render);
        Check(texture->CreateDynamic(64, 32) == QR_OK);
        image = std::make_shared<render::Image>(texture.get(), 64, 32);
    }
    render::RenderNull render;
    std::unique_ptr<render::TextureNull> texture;
    std::shared_ptr<render::Image> image;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Made on the first input and kept for every later one.
    static Setup* setup = new Setup();
    render::PtcFile file;
    if (render::PtcReader::Read(reinterpret_cast<const char*>(data), size, u"fuzz.ptc", file) != QR_OK)
        return 0;
    // Whatever the file says, the reader may keep no more atlases or emitters than its caps.
    Check(file.atlases.size() <= render::PtcReader::kMaxAtlases);
    Check(file.emitters.size() <= render::PtcReader::kMaxEmitters);
    size_t played = 0;
    for (auto& def : file.emitters)
    {
        Check(def->types.size() <= render::PtcReader::kMaxTypesPerEmitter);
        uint32_t capacity = 0;
        for (render::ParticleTypeDef& t : def->types)
        {
            // Summed over all types of the emitter and checked against the per-emitter cap once
            // the loop ends.
            capacity += t.maxParticles;
            Check(std::isfinite(t.rate) && std::isfinite(t.life) && std::isfinite(t.size));
            // Types with a negative atlas get no image and keep their frames as read.
            if (t.atlas < 0)
                continue;
            // As the particle system does once the picture is loaded.
            t.image = setup->image;
            for (render::ParticleFrame& f : t.frames)
            {
                // A frame without positive width is reset to default and then spans the whole
                // 64x32 picture.
                if (f.width <= 0.0f)
                {
                    f = render::ParticleFrame();
                    f.width = 64;
                    f.height = 32;
                    continue;
                }
                // Pixel positions become texture coordinates over the 64x32 picture, so x 16 and
                // width 32 give u0 0.25 and u1 0.75.
                f.u0 = f.x / 64;
                f.v0 = f.y / 32;
                f.u1 = (f.x + f.width) / 64;
                f.v1 = (f.y + f.height) / 32;
            }
        }
        Check(capacity <= render::PtcReader::kMaxParticlesPerEmitter);
        // Only the first four emitters are played; later ones still pass the checks above.
        if (++played > 4)
            continue;

        render::ParticleEmitter emitter(def, static_cast<uint32_t>(size));
        emitter.SetPosition(100, 100);
        // The direction follows the input size, so 400 bytes give 40.
        emitter.SetDirection(static_cast<float>(size % 360));
        emitter.SetState(render::ParticleEmitter::Playing);
        // Zero and negative steps are played too; after each the live count must stay within
        // capacity.
        for (float dt : {0.016f, 0.5f, 0.0f, 3.0f, -1.0f})
        {
            QRIgnore(emitter.Update(dt));
            Check(emitter.GetParticleCount() <= emitter.GetCapacity());
        }
        // Moved again with MoveWithParticles just before the draw.
        emitter.SetPosition(120, 90, render::ParticleEmitter::MoveWithParticles);
        Check(setup->render.BeginFrame() == QR_OK);
        {
            render::Graphics g(setup->render);
            int count = -1;
            g.DrawParticles(emitter)->outCount = &count;
            (void)count;
        }
        setup->render.EndFrame();
        setup->render.ExecuteCommands();
        // Finishing is then stepped twice by 61 seconds, and the count must still fit the
        // capacity.
        emitter.SetState(render::ParticleEmitter::Finishing);
        QRIgnore(emitter.Update(61.0f));
        QRIgnore(emitter.Update(61.0f));
        Check(emitter.GetParticleCount() <= emitter.GetCapacity());
    }
    return 0;
}
