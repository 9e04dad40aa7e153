/*
 * Manages the memory behind recordset rows: fixed-size blocks that are recycled through a
 * process-wide pool of spares, a cell store that sheds chunks past its last kept row, a text arena
 * that packs short texts into shared blocks, and a Fenwick tree that counts visible rows. Block is
 * the unit the pool hands out and takes back, and give_back_spares empties the pool on request.
 */
#include "platform/data/row_store.h"

#include "platform/data/memory.h"

#include <cstring>
#include <mutex>
#include <new>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace data {
namespace {

// Blocks let go of, by size, kept for the next recordsets.
struct SpareBlocks {
    std::mutex mutex;
    std::unordered_map<size_t, std::vector<char*>> by_size;
    size_t bytes = 0;
};

SpareBlocks& spares() {
    static SpareBlocks* kept = new SpareBlocks; // never freed: blocks outlive static objects
    return *kept;
}

} // namespace

// Only a spare of exactly this size is reused; any other size is allocated fresh, with the lock
// dropped before the allocation.
Block::Block(size_t bytes) : size_(bytes) {
    SpareBlocks& s = spares();
    {
        std::lock_guard lock(s.mutex);
        auto it = s.by_size.find(bytes);
        if (it != s.by_size.end() && !it->second.empty()) {
            data_ = it->second.back();
            it->second.pop_back();
            s.bytes -= bytes;
            return;
        }
    }
    data_ = static_cast<char*>(::operator new(bytes));
}

void Block::release() {
    if (!data_)
        return;
    SpareBlocks& s = spares();
    {
        std::lock_guard lock(s.mutex);
        // spare_limit caps the bytes the pool holds across all sizes; a block that would exceed it
        // is freed instead of kept.
        if (s.bytes + size_ <= spare_limit) {
            s.by_size[size_].push_back(data_);
            s.bytes += size_;
            data_ = nullptr;
            return;
        }
    }
    ::operator delete(data_);
    data_ = nullptr;
}

void Block::give_back_spares() {
    SpareBlocks& s = spares();
    {
        std::lock_guard lock(s.mutex);
        for (auto& [size, blocks] : s.by_size)
            for (char* block : blocks)
                ::operator delete(block);
        s.by_size.clear();
        s.bytes = 0;
    }
#if defined(__GLIBC__)
    // Freed blocks below the top of the heap stay with the process until
    // trimmed.
    malloc_trim(0);
#endif
}

void give_back_memory() {
    Block::give_back_spares();
}

void CellStore::truncate(size_t count) {
    rows_ = std::min(rows_, count);
    // Keeps only the chunks up to the one holding the last kept row; truncating to zero rows drops
    // every chunk.
    const size_t kept = rows_ == 0 ? 0 : chunk_of(rows_ - 1) + 1;
    while (chunks_.size() > kept)
        chunks_.pop_back();
}

const char* TextArena::add_to_new_block(const char* text, size_t length) {
    if (length > block_size / 4) {
        // A long text gets a block of its own, kept before the current one.
        Block own(length);
        std::memcpy(own.data(), text, length);
        const char* p = own.data();
        // Inserting before the last block leaves the current block and used_ untouched, so later
        // short texts keep filling it.
        blocks_.insert(blocks_.empty() ? blocks_.end() : blocks_.end() - 1, std::move(own));
        return p;
    }
    blocks_.emplace_back(block_size);
    used_ = 0;
    return add(text, length);
}

void VisibleIndex::build(const std::vector<Row>& rows) {
    const size_t n = rows.size();
    tree_.assign(n + 1, 0);
    for (size_t i = 1; i <= n; ++i) {
        tree_[i] += rows[i - 1].visible() ? 1 : 0;
        // i & (~i + 1) is the lowest set bit of i, so parent is the next tree node whose range
        // covers i; this builds the tree in one pass.
        const size_t parent = i + (i & (~i + 1));
        if (parent <= n)
            tree_[parent] += tree_[i];
    }
    valid_ = true;
}

void VisibleIndex::change(size_t row, int delta) {
    if (!valid_)
        return;
    for (size_t i = row + 1; i < tree_.size(); i += i & (~i + 1))
        tree_[i] += delta;
}

int VisibleIndex::visible_before(size_t row) const {
    int sum = 0;
    // Sums the visible flags of rows 0 to row-1; a row past the end is clamped to the total.
    for (size_t i = std::min(row, tree_.size() - 1); i > 0; i -= i & (~i + 1))
        sum += tree_[i];
    return sum;
}

size_t VisibleIndex::row_at(int index, size_t size) const {
    if (index < 0)
        return size;
    size_t pos = 0;
    size_t step = 1;
    while (step * 2 < tree_.size())
        step *= 2;
    // Descends to the largest prefix holding fewer than index+1 visible rows; the next row is the
    // wanted one. With rows visible [1,0,1,1], index 1 stops at pos 2.
    int remaining = index + 1;
    for (; step > 0; step /= 2) {
        if (pos + step < tree_.size() && tree_[pos + step] < remaining) {
            pos += step;
            remaining -= tree_[pos];
        }
    }
    // An index at or past the visible count yields size.
    return pos < size ? pos : size; // pos is the 0-based row holding the index-th visible one
}

} // namespace data
