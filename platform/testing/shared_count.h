#pragma once
#include <atomic>
#include <new>
#include <sys/mman.h>

namespace testing_support {

// A count that every process forked after its making shares: copies of the program that
// take turns, or tell each other how far they got.
class SharedCount {
public:
    SharedCount()
        : count_(static_cast<std::atomic<int>*>(
            ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0)))
    {
        new (count_) std::atomic<int>(0);
    }
    ~SharedCount() { ::munmap(count_, sizeof(std::atomic<int>)); }
    SharedCount(const SharedCount&) = delete;
    SharedCount& operator=(const SharedCount&) = delete;
    std::atomic<int>& operator*() const { return *count_; }

private:
    std::atomic<int>* count_;
};

} // namespace testing_support
