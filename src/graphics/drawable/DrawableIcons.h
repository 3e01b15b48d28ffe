// The icon kinds of drawables, which serve plug-ins and resource-fork icons:
// an icon suite (16 × 16, or 32 × 32 when large) and a colour icon (the
// bounds of its pixel map). They are never drawn through the piece path:
// each draw decodes (once per size) the icon that fits the rectangle best
// through the icon stand-in (platform/carbon/Icons.h) and stretches it over
// the rectangle, masked. The pixel store holds the icon at the kind's own
// size with its mask, for the images, exports and encodings of a picture.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/drawable/Drawable.h"
#include "platform/carbon/Icons.h"

class DrawablePane;

// A colour pane of the icon's pixels whose mask is the icon's alpha (one
// reference for the caller); nil for an empty image.
DrawablePane* PaneFromIconImage(const platform::carbon::IconImage& image);

class DrawableIconSuite final : public Drawable {
public:
    // Takes the suite; it is disposed of with the drawable.
    DrawableIconSuite(std::unique_ptr<platform::carbon::IconSuite> suite, bool large);
    ~DrawableIconSuite() override;

    // Kind 3; the data word is the suite (platform::carbon::IconSuite*).
    bool lockDescription(drawableDescription* description) override;
    void getSize(int32_t& width, int32_t& height) override { width = height = large_ ? 32 : 16; }
    void DrawPrimitive(Graphics* graphics, const Rect* rect, bool transparent) override;
    bool IsCacheable() override { return false; }
    const platform::carbon::IconSuite* Suite() const { return suite_.get(); }

private:
    std::unique_ptr<platform::carbon::IconSuite> suite_;
    bool large_;
    int32_t drawnSide_ = 0;
    DrawablePane* drawn_ = nullptr;  // the decoded icon of drawnSide_
};

class DrawableCIcon final : public Drawable {
public:
    // The 'cicn' data; IsValid() is false for data that is no colour icon.
    explicit DrawableCIcon(std::vector<uint8_t> icon);
    ~DrawableCIcon() override;

    bool IsValid() const { return valid_; }
    // Kind 2; the data word is the icon's bytes.
    bool lockDescription(drawableDescription* description) override;
    void getSize(int32_t& width, int32_t& height) override
    {
        width = decoded_.right - decoded_.left;
        height = decoded_.bottom - decoded_.top;
    }
    void DrawPrimitive(Graphics* graphics, const Rect* rect, bool transparent) override;
    bool IsCacheable() override { return false; }
    const std::vector<uint8_t>& Data() const { return icon_; }

private:
    std::vector<uint8_t> icon_;
    platform::carbon::ColourIcon decoded_;
    bool valid_ = false;
    DrawablePane* drawn_ = nullptr;
};

// A DrawableCIcon of the data (one reference for the caller); nil for data
// that is no colour icon.
DrawableCIcon* NewDrawableCIcon(std::vector<uint8_t> icon);
