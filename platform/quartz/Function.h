// Functions that shadings sample ("CGFunction"): a caller's evaluate
// callback over its own info pointer, with an input domain and an output
// range. Inputs are clamped to the domain before the callback sees them and
// outputs to the range after it; the release callback gets the info when
// the last reference goes.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace platform::quartz {

class Function;
using FunctionRef = std::shared_ptr<const Function>;

struct FunctionCallbacks {
    unsigned version = 0;
    void (*evaluate)(void* info, const float* in, float* out) = nullptr;
    void (*releaseInfo)(void* info) = nullptr;
};

class Function {
public:
    // Nil without an evaluate callback, for a version other than 0, without
    // a domain, or with a range dimension of 0 or without range values
    // ("CGFunctionCreate"). domain holds 2 values per input, range 2 per output.
    static FunctionRef Create(void* info, size_t domainDimension, const float* domain, size_t rangeDimension,
                              const float* range, const FunctionCallbacks* callbacks);

    size_t DomainDimension() const { return domain_.size() / 2; }
    size_t RangeDimension() const { return range_.size() / 2; }
    // out receives RangeDimension() values.
    void Evaluate(const float* in, float* out) const;

    Function(void* info, std::vector<float> domain, std::vector<float> range, const FunctionCallbacks& callbacks)
        : info_(info), domain_(std::move(domain)), range_(std::move(range)), callbacks_(callbacks) {}
    ~Function();
    Function(const Function&) = delete;
    Function& operator=(const Function&) = delete;

private:
    void* info_;
    std::vector<float> domain_;
    std::vector<float> range_;
    FunctionCallbacks callbacks_;
};

} // namespace platform::quartz
