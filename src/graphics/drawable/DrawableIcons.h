// The icon kinds of drawables, which serve plug-ins and resource-fork icons:
// an icon suite (16 × 16, or 32 × 32 when large) and a colour icon (the
// bounds of its pixel map). They are never drawn through the piece path.
// There are no Icon Services here: they hold their data, report their size
// and kind, and draw nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/drawable/Drawable.h"

class DrawableIconSuite final : public Drawable {
public:
    // Takes the suite's data; the suite is disposed of with the drawable.
    DrawableIconSuite(std::vector<uint8_t> suite, bool large) : suite_(std::move(suite)), large_(large) {}

    bool lockDescription(drawableDescription* description) override;
    void getSize(int32_t& width, int32_t& height) override { width = height = large_ ? 32 : 16; }
    void DrawPrimitive(Graphics*, const Rect*, bool) override {}
    bool IsCacheable() override { return false; }

private:
    std::vector<uint8_t> suite_;
    bool large_;
};

class DrawableCIcon final : public Drawable {
public:
    // The icon's data and the bounds of its pixel map.
    DrawableCIcon(std::vector<uint8_t> icon, Rect bounds) : icon_(std::move(icon)), bounds_(bounds) {}

    bool lockDescription(drawableDescription* description) override;
    void getSize(int32_t& width, int32_t& height) override
    {
        width = bounds_.right - bounds_.left;
        height = bounds_.bottom - bounds_.top;
    }
    void DrawPrimitive(Graphics*, const Rect*, bool) override {}
    bool IsCacheable() override { return false; }

private:
    std::vector<uint8_t> icon_;
    Rect bounds_;
};
