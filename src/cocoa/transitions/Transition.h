// Page transitions: the change from one view's picture to another's through
// image filters, for a container that shows one page at a time (the page
// panel's controller keeps a transition style). The delegate answers
// "bounds" (the rectangle to animate in), "drawBackground:" (the
// container's background) and "display" (redraws the container, whose
// drawing calls draw: of the transition). TransitionAnimation drives it:
// every progress step redraws the delegate. Nothing in the library starts
// a transition: the page panel's transition steps are empty.
#pragma once

#include "platform/appkit/Animation.h"
#include "platform/appkit/Geometry.h"
#include "platform/appkit/View.h"
#include "platform/quartz/ImageFilter.h"

class TransitionAnimation final : public platform::appkit::Animation {
    OX_OBJC_CLASS(TransitionAnimation, platform::appkit::Animation)
public:
    static platform::objc::Ref<TransitionAnimation> Make(double duration, long curve);
    // The progress, then the delegate redraws.
    void setCurrentProgress(float progress) override;

private:
    TransitionAnimation(double duration, long curve) : Animation(duration, curve) {}
    ~TransitionAnimation() override = default;
};

class Transition final : public platform::objc::Object {
    OX_OBJC_CLASS(Transition, platform::objc::Object)
public:
    using CIImage = platform::quartz::CIImage;
    using CIFilter = platform::quartz::CIFilter;

    // "initWithDelegate:shadingImage:"; the delegate is not retained.
    static platform::objc::Ref<Transition> Make(platform::objc::Object* delegate, CIImage* shading);

    // "setStyle:direction:": styles 0 to 9; the direction scales the turn of 7 and 8.
    void setStyle_direction(int style, float direction);
    void setInitialView(platform::appkit::View* view);
    void setFinalView(platform::appkit::View* view);
    // Runs the transition: the style's filters, then an animation of half a
    // second, after which everything is let go. An unknown style does nothing.
    void start();
    bool isAnimating() const;
    // One frame into the rectangle (called by the delegate's drawing).
    void draw(platform::appkit::Rect rect);
    // A picture of the view over the delegate's background, of the bounds' size.
    platform::objc::Ref<CIImage> createCoreImage(platform::appkit::View* view);
    void reset();
    // The four corners of a perspective filter for the two edges (x, z) at
    // the distance, about the centre (width, height): half sizes.
    static void updatePerspectiveFilter(CIFilter* filter, double px1, double pz1, double px2, double pz2, double dist,
                                        double width, double height);

    // What a frame drew: the filter output images, in order.
    int style() const { return mStyle; }
    CIFilter* transitionFilter() const { return mFilter.get(); }
    CIFilter* transitionFilter2() const { return mFilter2.get(); }
    CIImage* finalImage() const { return mFinalImage.get(); }
    CIImage* initialImage() const { return mInitialImage.get(); }
    unsigned frames() const { return mFrames; }
    platform::appkit::Animation* animation() const { return mAnimation.get(); }

private:
    Transition() = default;
    ~Transition() override;
    platform::appkit::Rect DelegateBounds() const;
    void DrawOutput(CIImage* image, platform::appkit::Rect bounds);

    int mStyle = 0;
    float mDirection = 1;
    platform::objc::Ref<CIImage> mFinalImage;
    platform::objc::Ref<CIImage> mInitialImage;
    platform::objc::Ref<CIFilter> mFilter;
    platform::objc::Ref<CIFilter> mFilter2;
    bool mChaining = false;
    platform::objc::Ref<platform::appkit::Animation> mAnimation;
    platform::objc::Object* mDelegate = nullptr;  // not retained
    platform::objc::Ref<CIImage> mShadingImage;
    unsigned mFrames = 0;
};
