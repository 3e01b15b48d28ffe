/*
 * Wraps a caller's C callback as a shared function object. Create checks the arguments and copies
 * the bounds and the callback table, Evaluate clamps on both sides of the callback, and the
 * destructor hands the info pointer back.
 */
#include "platform/quartz/Function.h"

#include <algorithm>
#include <cmath>

namespace platform::quartz {

namespace {

// A NaN passes unclamped: the callback decides what it means.
float ClampTo(float v, float lo, float hi) { return std::isnan(v) ? v : std::min(std::max(v, lo), hi); }

} // namespace

FunctionRef Function::Create(void* info, size_t domainDimension, const float* domain, size_t rangeDimension,
                             const float* range, const FunctionCallbacks* callbacks)
{
    if (!callbacks || callbacks->version != 0 || !callbacks->evaluate) return nullptr;
    if (domainDimension == 0 || !domain || rangeDimension == 0 || !range) return nullptr;
    // Far more than any colour space has; keeps Evaluate's buffers small.
    if (domainDimension > 32 || rangeDimension > 32) return nullptr;
    return std::make_shared<Function>(info, std::vector<float>(domain, domain + 2 * domainDimension),
                                      std::vector<float>(range, range + 2 * rangeDimension), *callbacks);
}

Function::~Function()
{
    // A refused Create builds no Function, so this does not run and the info stays with the
    // caller.
    if (callbacks_.releaseInfo) callbacks_.releaseInfo(info_);
}

void Function::Evaluate(const float* in, float* out) const
{
    // Create refuses more than 32 inputs, so this fixed buffer holds them.
    float clamped[32];
    for (size_t i = 0; i < DomainDimension(); ++i) clamped[i] = ClampTo(in[i], domain_[2 * i], domain_[2 * i + 1]);
    callbacks_.evaluate(info_, clamped, out);
    // Bounds are low, high pairs: output 1 uses range_[2] and range_[3]. Within 0 to 1, a result
    // of 1.5 becomes 1.
    for (size_t i = 0; i < RangeDimension(); ++i) out[i] = ClampTo(out[i], range_[2 * i], range_[2 * i + 1]);
}

} // namespace platform::quartz
