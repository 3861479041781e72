#pragma once
#include <cstddef>
#include <thread>
#include <vector>

namespace orv::report {

// Memory for the finished pages of one document: their items and texts are copied here as each
// page is closed, one after another, and all of it is given back with the document. A report of
// thousands of pages holds a hundred megabytes; taken from the system in large blocks, which it
// is asked to back with large pages, that memory costs a small part of what it costs a few
// kilobytes at a time, page after page. Once a document has filled its first block, the next
// block is made ready on a thread of its own while the current one fills: the system gives
// memory on its first touch, and that touch is then off the thread laying the pages out.
class PageMemory {
public:
    PageMemory() = default;
    PageMemory(const PageMemory&) = delete;
    PageMemory& operator=(const PageMemory&) = delete;
    ~PageMemory();

    // Room for bytes, aligned to align (a power of two up to 64); it stays until the memory goes.
    void* take(size_t bytes, size_t align);
    // Gives back the block made ready and not taken: nothing more is to be taken for a while.
    void squeeze();

private:
    struct Block {
        void* base = nullptr;
        size_t size = 0;
        bool mapped = false;   // taken from the system directly, else from the heap
    };
    static Block newBlock(size_t size);
    static void giveBack(const Block& b);
    // The next block, of the size the next one takes, made ready on a thread of its own.
    void prepareNext();
    // Waits until the block made ready is, and gives it; an empty block when none was.
    Block takePrepared();

    std::vector<Block> m_blocks;
    char* m_next = nullptr;
    char* m_end = nullptr;
    size_t m_blockSize = size_t(1) << 20;   // doubles block by block up to LargestBlock
    Block m_prepared;
    std::thread m_preparing;
};

} // namespace orv::report
