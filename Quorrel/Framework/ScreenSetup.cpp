/*
 * Fits the logical screen to a window or a monitor in one pass. It places the window first, then
 * compares the client's aspect with the design and wide aspects to choose bars, then fills the
 * pixel-to-logical and logical-to-pixel mappings. Every field starts from its default, so fields
 * that a branch skips keep it, and a zero-sized client returns with only its placement.
 */
#include "Quorrel/Framework/ScreenSetup.h"

#include <numeric>

namespace framework
{
void ComputeScreenSetup(const app::MonitorInfo& monitor, const LogicalScreen& screen, bool windowed, ScreenSetup& setup,
                        uint32_t frameWidth, uint32_t frameHeight)
{
    setup = ScreenSetup();
    // Aspects are reduced to lowest terms so they compare as small integers: 1024x768 gives 4:3
    // and 1366x768 gives 683:384.
    const uint32_t designGcd = std::gcd(screen.designWidth, screen.designHeight);
    const uint32_t designW = screen.designWidth / designGcd;
    const uint32_t designH = screen.designHeight / designGcd;
    const uint32_t wideGcd = std::gcd(screen.wideWidth, screen.designHeight);
    const uint32_t wideW = screen.wideWidth / wideGcd;
    const uint32_t wideH = screen.designHeight / wideGcd;

    bool fullscreen = true;
    if (windowed)
    {
        const uint32_t outerW = screen.wideWidth + frameWidth;
        const uint32_t outerH = screen.designHeight + frameHeight;
        // A window that does not fit the work area falls through to fullscreen with doesNotFit
        // set.
        if (outerW <= monitor.workWidth && outerH <= monitor.workHeight)
        {
            setup.clientWidth = screen.wideWidth;
            setup.clientHeight = screen.designHeight;
            setup.windowWidth = outerW;
            setup.windowHeight = outerH;
            // Centred in the work area; the unsigned subtraction cannot wrap because the window
            // fits.
            setup.windowPosX = monitor.workX + static_cast<int32_t>((monitor.workWidth - outerW) / 2);
            setup.windowPosY = monitor.workY + static_cast<int32_t>((monitor.workHeight - outerH) / 2);
            setup.windowed = true;
            fullscreen = false;
        }
        else
        {
            setup.doesNotFit = true;
        }
    }
    if (fullscreen)
    {
        setup.clientWidth = setup.windowWidth = monitor.width;
        setup.clientHeight = setup.windowHeight = monitor.height;
        setup.windowPosX = monitor.x;
        setup.windowPosY = monitor.y;
        setup.windowed = false;
    }

    const uint32_t cw = setup.clientWidth;
    const uint32_t ch = setup.clientHeight;
    if (cw == 0 || ch == 0)
        return;
    const uint32_t clientGcd = std::gcd(cw, ch);
    const uint32_t u = cw / clientGcd;
    const uint32_t w = ch / clientGcd;

    uint32_t visibleW = cw;
    uint32_t visibleH = ch;
    uint32_t aspectW = u;
    uint32_t aspectH = w;
    // The client aspect is below the design aspect, tested in two truncated integer forms; e.g.
    // 1280x1024 is 5:4 and 3*5/4 = 3 < 4, so visibleH = 3*1280/4 = 960 with 32-pixel bars.
    if (designH * u / w < designW || u < designW * w / designH)
    {
        // Narrower than the design area: bars above and below.
        visibleH = designH * cw / designW;
        aspectW = designW;
        aspectH = designH;
        const uint32_t bar = (ch - visibleH) / 2;
        setup.barsNeeded = true;
        setup.bars[0] = {0.0f, 0.0f, static_cast<float>(cw), static_cast<float>(bar)};
        setup.bars[1] = {0.0f, static_cast<float>(ch - bar), static_cast<float>(cw), static_cast<float>(bar)};
    }
    else if (w * wideW / wideH < u || wideW < wideH * u / w)
    {
        // Wider than the wide area: bars at the sides.
        visibleW = wideW * ch / wideH;
        aspectW = wideW;
        aspectH = wideH;
        const uint32_t bar = (cw - visibleW) / 2;
        setup.barsNeeded = true;
        setup.barsAtSides = true;
        setup.bars[0] = {0.0f, 0.0f, static_cast<float>(bar), static_cast<float>(ch)};
        setup.bars[1] = {static_cast<float>(cw - bar), 0.0f, static_cast<float>(bar), static_cast<float>(ch)};
    }

    const float logicalH = static_cast<float>(screen.designHeight);
    // The logical width shown at the design height; for 16:9 it is 768*16/9 = 1365, so viewLeft =
    // (1024 - 1365)/2 = -170.5 and the view starts left of the design area.
    const uint32_t logicalW = screen.designHeight * aspectW / aspectH;
    setup.visibleLogicalWidth = static_cast<float>(logicalW);
    setup.visibleLogicalHeight = logicalH;
    setup.viewLeft = (static_cast<float>(screen.designWidth) - setup.visibleLogicalWidth) * 0.5f;

    const float vw = static_cast<float>(visibleW);
    const float vh = static_cast<float>(visibleH);
    setup.scaleX = setup.visibleLogicalWidth / vw;
    setup.scaleY = logicalH / vh;
    // With logical = scale x (offset + pixel), the first visible pixel column (cw - vw)/2 maps to
    // viewLeft.
    setup.offsetX = (vw - static_cast<float>(cw)) * 0.5f + setup.viewLeft / setup.scaleX;
    setup.offsetY = (vh - static_cast<float>(ch)) * 0.5f;

    // When the visible area is taller than the design height, the frame is drawn at logical size
    // into a render target and scaled up about the client centre; transform keeps its default and
    // the bars stay in pixels.
    if (visibleH > screen.designHeight)
    {
        setup.useRenderTarget = true;
        setup.renderTargetWidth = logicalW;
        setup.renderTargetHeight = screen.designHeight;
        setup.renderTargetTransform = math::Matrix4::Translation(-setup.viewLeft, 0.0f, 0.0f);
        setup.renderTargetOffset[0] = -setup.viewLeft;
        setup.targetScaleX = vw / setup.visibleLogicalWidth;
        setup.targetScaleY = vh / logicalH;
        setup.targetCenterX = static_cast<float>(cw) * 0.5f;
        setup.targetCenterY = static_cast<float>(ch) * 0.5f;
        return;
    }

    const float sx = vw / setup.visibleLogicalWidth;
    const float sy = vh / logicalH;
    const float barX = static_cast<float>((cw - visibleW) / 2);
    const float barY = static_cast<float>((ch - visibleH) / 2);
    setup.transform = math::Matrix4::Translation(-setup.viewLeft, 0.0f, 0.0f) * math::Matrix4::Scale(sx, sy, 1.0f) *
                      math::Matrix4::Translation(barX, barY, 0.0f);
    setup.inverseScale[0] = sx;
    setup.inverseScale[1] = sy;
    // pixel = logical * inverseScale + inverseOffset, so logical viewLeft lands on barX.
    setup.inverseOffset[0] = -setup.viewLeft * sx + barX;
    setup.inverseOffset[1] = barY;
    // The bars were computed in pixels; this inverts the mapping above to store them in logical
    // units, and without bars they keep their defaults.
    for (math::Rect& bar : setup.bars)
    {
        if (!setup.barsNeeded)
            break;
        bar = {(bar.x - setup.inverseOffset[0]) / sx, (bar.y - setup.inverseOffset[1]) / sy, bar.width / sx,
               bar.height / sy};
    }
}
} // namespace framework
