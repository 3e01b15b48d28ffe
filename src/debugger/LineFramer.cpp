#include "debugger/LineFramer.h"

#include <cstring>

void LineFramer::Compact()
{
    // Moving the unread bytes costs no more than handing out the bytes before them.
    if (mStart == 0 || mStart < mBuffer.size() / 2) return;
    mBuffer.erase(0, mStart);
    mScan -= mStart;
    mStart = 0;
}

bool LineFramer::FindLineEnd()
{
    if (mOverflowed) return false;
    const size_t size = mBuffer.size();
    if (mScan < size) {
        const char* base = mBuffer.data();
        if (const void* cr = std::memchr(base + mScan, '\r', size - mScan)) {
            mScan = size_t(static_cast<const char*>(cr) - base);
            if (mScan - mStart > mMaxLine) mOverflowed = true;
            return !mOverflowed;
        }
        mScan = size;
    }
    if (mScan - mStart > mMaxLine) mOverflowed = true;
    return false;
}

bool LineFramer::Append(const void* bytes, size_t n)
{
    if (mOverflowed) return false;
    Compact();
    mBuffer.append(static_cast<const char*>(bytes), n);
    // Only bytes past the cap need a look now; the rest waits for NextView.
    if (mBuffer.size() - mStart > mMaxLine) FindLineEnd();
    return !mOverflowed;
}

bool LineFramer::NextView(std::string_view& line)
{
    if (!FindLineEnd()) return false;
    line = std::string_view(mBuffer.data() + mStart, mScan - mStart);
    mStart = mScan + 1;
    mScan = mStart;
    return true;
}

bool LineFramer::Next(std::string& line)
{
    std::string_view view;
    if (!NextView(view)) return false;
    line.assign(view);
    return true;
}

void LineFramer::Reset()
{
    mBuffer.clear();
    mStart = 0;
    mScan = 0;
    mOverflowed = false;
}
