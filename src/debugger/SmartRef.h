// SmartRef: the reference-counting pointer through which the debugger
// support keeps its link. The count lives in a shared record beside the
// object. When the last reference goes, the record joins a destroy list that
// one destroyer empties; a release that happens while an object is being
// destroyed (the link's destructor letting go of what it holds) waits in the
// list instead of recursing. Everything runs on the thread that holds the
// scheduler lock, so the busy mark is a plain flag.
#pragma once

#include <cstdint>
#include <utility>

#include "core/util/Assert.h"

template <class T>
class SmartRef {
public:
    SmartRef() = default;
    // Takes the object; the new record holds its one reference.
    explicit SmartRef(T* object) : mRep(object ? new RefRep{object, 1, nullptr} : nullptr) {}
    SmartRef(const SmartRef& other) : mRep(other.mRep)
    {
        if (mRep) ++mRep->mRefCount;
    }
    SmartRef(SmartRef&& other) noexcept : mRep(std::exchange(other.mRep, nullptr)) {}
    ~SmartRef() { Release(); }
    SmartRef& operator=(const SmartRef& other)
    {
        if (other.mRep) ++other.mRep->mRefCount;
        Release();
        mRep = other.mRep;
        return *this;
    }
    SmartRef& operator=(SmartRef&& other) noexcept
    {
        if (this != &other) {
            Release();
            mRep = std::exchange(other.mRep, nullptr);
        }
        return *this;
    }

    T* get() const { return mRep ? mRep->mObject : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    int32_t RefCount() const { return mRep ? mRep->mRefCount : 0; }
    // Lets go of the reference; the pointer is empty afterwards.
    void Clear() { Release(); }

private:
    struct RefRep {
        T* mObject;
        int32_t mRefCount;
        RefRep* mNext;  // in the destroy list
    };

    void Release()
    {
        RefRep* rep = std::exchange(mRep, nullptr);
        if (!rep) return;
        --rep->mRefCount;
        if (!OX_CHECK_TEXT(rep->mRefCount >= 0, "mRep->mRefCount >= 0")) return;
        if (rep->mRefCount == 0) Destroy(rep);
    }

    static void Destroy(RefRep* rep)
    {
        if (!OX_CHECK_TEXT(reinterpret_cast<uintptr_t>(rep) >= 0x1000, "(unsigned long)mRep >= 0x1000")) return;
        rep->mNext = sDestroyList;
        sDestroyList = rep;
        if (sDestroying) return;
        sDestroying = true;
        while (RefRep* head = sDestroyList) {
            sDestroyList = head->mNext;
            if (OX_CHECK_TEXT(head->mRefCount == 0, "not mRefCount")) delete head->mObject;
            delete head;
        }
        sDestroying = false;
    }

    RefRep* mRep = nullptr;
    static inline RefRep* sDestroyList = nullptr;
    static inline bool sDestroying = false;
};
