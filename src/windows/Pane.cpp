#include "windows/Pane.h"

#include "core/util/FontStructure.h"
#include "graphics/context/Graphics.h"
#include "graphics/fonts/FontLookup.h"
#include "platform/carbon/QuickDrawText.h"

Pane* Pane::currentPane = nullptr;

Pane::Pane(Rect bounds)
    : mBounds(bounds),
      mOldBounds(bounds),
      mWidth(int32_t(bounds.right) - bounds.left),
      mHeight(int32_t(bounds.bottom) - bounds.top)
{
}

Pane::~Pane()
{
    if (currentPane == this) AboutToYield();
}

void Pane::EstablishFont()
{
    namespace carbon = platform::carbon;
    if (mFontName.Length() == 0) {
        carbon::TextFont(1);  // the application font
        carbon::TextSize(int16_t(mFontSize));
    } else {
        carbon::TextFont(LookupFontID(mFontName));
        carbon::TextSize(int16_t(LookupFontSizeByName(mFontName, mFontSize)));
    }
    carbon::TextFace(uint8_t(mTextStyle));
}

void Pane::Update()
{
    if (Graphics* graphics = getGraphics()) {
        Redraw(graphics);
        graphics->Release();
    }
}

Graphics* Pane::getGraphics() { return nullptr; }

void Pane::ApplyFont(Graphics* graphics) const
{
    graphics->TextFont(mFontName);
    graphics->TextSize(mFontSize);
    graphics->TextFace(uint8_t(mTextStyle));
    graphics->TextUnit(mFontUnit);
}

void Pane::NextPage()
{
    if (Graphics* graphics = getGraphics()) {
        graphics->EraseRect(&mBounds);
        graphics->Release();
    }
}

void Pane::SelectPane()
{
    if (Graphics* pending = currentGraphics) {
        currentGraphics = nullptr;
        pending->DeselectGraphics();
    }
    if (currentPane == this) return;
    if (currentPane) currentPane->ResetDrawingSurface();
    EstablishDrawingSurface();
    EstablishFont();
    currentPane = this;
}

void Pane::AboutToYield()
{
    if (Graphics* pending = currentGraphics) {
        currentGraphics = nullptr;
        pending->DeselectGraphics();
    }
    if (Pane* pane = currentPane) {
        currentPane = nullptr;
        pane->ResetDrawingSurface();
    }
}
