#include "platform/report/PageMemory.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <system_error>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace orv::report {

namespace {
constexpr size_t LargePage = size_t(2) << 20;
constexpr size_t LargestBlock = size_t(8) << 20;
constexpr size_t SmallPage = 4096;
} // namespace

PageMemory::~PageMemory()
{
    giveBack(takePrepared());
    for (const Block& b : m_blocks) giveBack(b);
}

PageMemory::Block PageMemory::newBlock(size_t size)
{
#ifdef __linux__
    // A block of whole large pages, on a large page's boundary, so that the system can back all
    // of it with large pages.
    if (size >= LargePage) {
        size = (size + LargePage - 1) & ~(LargePage - 1);
        void* mapped = mmap(nullptr, size + LargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped != MAP_FAILED) {
            const auto start = reinterpret_cast<uintptr_t>(mapped);
            const uintptr_t aligned = (start + LargePage - 1) & ~uintptr_t(LargePage - 1);
            if (aligned > start) munmap(mapped, aligned - start);
            if (const uintptr_t tail = start + size + LargePage - (aligned + size); tail > 0)
                munmap(reinterpret_cast<void*>(aligned + size), tail);
            void* base = reinterpret_cast<void*>(aligned);
            madvise(base, size, MADV_HUGEPAGE);   // a hint: without it the block is only slower to fill
            return {base, size, true};
        }
    }
#endif
    void* base = std::malloc(size);
    if (!base) throw std::bad_alloc();
    return {base, size, false};
}

void PageMemory::giveBack(const Block& b)
{
    if (!b.base) return;
#ifdef __linux__
    if (b.mapped) {
        munmap(b.base, b.size);
        return;
    }
#endif
    std::free(b.base);
}

void PageMemory::prepareNext()
{
    try {
        m_prepared = newBlock(m_blockSize);
    } catch (const std::bad_alloc&) {
        return;   // the next block is taken when it is needed
    }
    try {
        m_preparing = std::thread([b = m_prepared] {
            // a write to each page of it: the system backs the page then, here
            auto* bytes = static_cast<volatile char*>(b.base);
            for (size_t at = 0; at < b.size; at += SmallPage) bytes[at] = 0;
        });
    } catch (const std::system_error&) {
        // no thread now: the block is backed as it fills
    }
}

PageMemory::Block PageMemory::takePrepared()
{
    if (m_preparing.joinable()) m_preparing.join();
    const Block b = m_prepared;
    m_prepared = {};
    return b;
}

void PageMemory::squeeze() { giveBack(takePrepared()); }

void* PageMemory::take(size_t bytes, size_t align)
{
    auto fitted = [&]() -> char* {
        if (!m_next) return nullptr;
        const auto at = (reinterpret_cast<uintptr_t>(m_next) + align - 1) & ~uintptr_t(align - 1);
        return at + bytes <= reinterpret_cast<uintptr_t>(m_end) ? reinterpret_cast<char*>(at) : nullptr;
    };
    char* at = fitted();
    if (!at) {
        // the rest of the block is left: it is less than a page's items
        m_blocks.reserve(m_blocks.size() + 1);
        Block b = takePrepared();
        if (b.base && b.size < bytes + align) {
            giveBack(b);
            b = {};
        }
        if (!b.base) b = newBlock(bytes + align > m_blockSize ? bytes + align : m_blockSize);
        m_blocks.push_back(b);
        m_next = static_cast<char*>(b.base);
        m_end = m_next + b.size;
        if (m_blockSize < LargestBlock) m_blockSize *= 2;
        // a document past its first block is a large one: its next block is made ready now
        if (m_blocks.size() >= 2) prepareNext();
        at = fitted();
    }
    m_next = at + bytes;
    return at;
}

} // namespace orv::report
