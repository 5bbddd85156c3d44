// DOS memory blocks, kept as DOS keeps them: a chain of memory control
// blocks in the simulated memory itself, so that a program writing past
// its block breaks the chain as it would on a real machine (error 7).
#include <vector>

#include "platform/sim/pc_inside.h"

namespace sim::detail {

namespace {

// Error codes passed to DosFail: 7 when the chain walk fails, 8 when no free block is big enough,
// 9 when a segment names no block, 1 for an unknown subfunction.
constexpr uint16_t ErrorChainBroken = 7;
constexpr uint16_t ErrorNoMemory = 8;
constexpr uint16_t ErrorBadBlock = 9;
constexpr uint16_t ErrorInvalidFunction = 1;

// In-memory copy of one control block; changes reach simulated memory only through Write.
struct Block {
    uint16_t segment;  // of the control block; the memory starts one paragraph later
    // 'M' for a block with more after it, 'Z' for the last one; Walk rejects any other byte.
    uint8_t type;
    // Zero marks the block free; merging, allocation and resizing treat only owner 0 as free.
    uint16_t owner;
    // Paragraphs of memory after the control paragraph, so the next control block sits at segment
    // + size + 1.
    uint16_t size;
};

Block Read(Pc& pc, uint16_t segment) {
    return Block{segment, pc.Byte(segment, 0), pc.ReadWord(segment, 1), pc.ReadWord(segment, 3)};
}

void Write(Pc& pc, const Block& block) {
    pc.Byte(block.segment, 0) = block.type;
    pc.WriteWord(block.segment, 1, block.owner);
    pc.WriteWord(block.segment, 3, block.size);
}

// Succeeds only on reaching a 'Z' block below ArenaEnd; a bad type byte or running past the arena
// means the chain is broken. Example: a block at 1000h of size 20h leads to the next at 1021h; the
// 32-bit sum keeps a large size from wrapping back below ArenaEnd.
bool Walk(Pc& pc, std::vector<Block>& blocks) {
    blocks.clear();
    uint32_t segment = ArenaStart;
    while (segment < ArenaEnd) {
        Block block = Read(pc, uint16_t(segment));
        if (block.type != 'M' && block.type != 'Z') return false;
        blocks.push_back(block);
        if (block.type == 'Z') return true;
        segment += uint32_t(block.size) + 1;
    }
    return false;
}

// DOS joins neighbouring free blocks while it looks for memory.
bool WalkMerged(Pc& pc, std::vector<Block>& blocks) {
    if (!Walk(pc, blocks)) return false;
    for (size_t i = 0; i + 1 < blocks.size();) {
        if (blocks[i].owner == 0 && blocks[i + 1].owner == 0) {
            // The absorbed control paragraph becomes memory too: free blocks of 4 and 6 paragraphs
            // join into one of 11. The later type is kept so a merged last block stays 'Z', and i
            // is not advanced so a third free neighbour joins as well.
            blocks[i].size = uint16_t(blocks[i].size + blocks[i + 1].size + 1);
            blocks[i].type = blocks[i + 1].type;
            Write(pc, blocks[i]);
            blocks.erase(blocks.begin() + long(i) + 1);
        } else {
            ++i;
        }
    }
    return true;
}

// Callers pass the memory segment, one paragraph past the control block; -1 when no block's memory
// starts there.
int IndexOf(const std::vector<Block>& blocks, uint16_t memorySegment) {
    for (size_t i = 0; i < blocks.size(); ++i)
        if (uint16_t(blocks[i].segment + 1) == memorySegment) return int(i);
    return -1;
}

// Cuts `block` down to `paragraphs`; the rest becomes a free block after it.
void Split(Pc& pc, Block& block, uint16_t paragraphs) {
    // A block one paragraph larger than asked leaves a free remainder of size 0. Example: size 20
    // cut to 5 puts the remainder's control block at segment + 6 with size 14; it inherits the old
    // type so a 'Z' moves to the end.
    if (block.size <= paragraphs) return;
    Block rest{uint16_t(block.segment + 1 + paragraphs), block.type, 0,
               uint16_t(block.size - paragraphs - 1)};
    Write(pc, rest);
    block.type = 'M';
    block.size = paragraphs;
    Write(pc, block);
}

bool Resize(Pc& pc, uint16_t segment, uint16_t paragraphs, uint16_t& error, uint16_t& largest) {
    std::vector<Block> blocks;
    if (!WalkMerged(pc, blocks)) {
        error = ErrorChainBroken;
        return false;
    }
    // After WalkMerged, a free neighbour is at most one block, so growth can only take the block
    // itself plus that neighbour and its control paragraph.
    int i = IndexOf(blocks, segment);
    if (i < 0) {
        error = ErrorBadBlock;
        return false;
    }
    Block& block = blocks[size_t(i)];
    uint32_t available = block.size;
    bool nextFree = size_t(i) + 1 < blocks.size() && blocks[size_t(i) + 1].owner == 0;
    if (nextFree) available += uint32_t(blocks[size_t(i) + 1].size) + 1;
    if (paragraphs > available) {
        error = ErrorNoMemory;
        largest = uint16_t(available);
        return false;
    }
    // Growth takes the whole neighbour and its type; nextFree must hold here because paragraphs
    // lies above size but within available. Example: size 10, free neighbour of 5, request 14: the
    // block becomes 16, then Split leaves a free block of 1.
    if (paragraphs > block.size) {
        block.size = uint16_t(available);
        block.type = blocks[size_t(i) + 1].type;
        Write(pc, block);
    }
    Split(pc, block, paragraphs);
    // A shrink leaves a free remainder that may sit next to another free block; this walk joins
    // them.
    std::vector<Block> merged;
    WalkMerged(pc, merged);
    return true;
}

}  // namespace

void ResetArena(Pc& pc) {
    // One free 'Z' block spans the arena minus its own control paragraph; older control blocks
    // further up become unreachable.
    Write(pc, Block{ArenaStart, 'Z', 0, uint16_t(ArenaEnd - ArenaStart - 1)});
}

uint16_t AllocateBlock(Pc& pc, uint16_t paragraphs, uint16_t owner, uint16_t& error,
                       uint16_t& largest) {
    std::vector<Block> blocks;
    // largest ends as the biggest free block even when the allocation succeeds.
    largest = 0;
    if (!WalkMerged(pc, blocks)) {
        error = ErrorChainBroken;
        return 0;
    }
    // Low two bits: 0 keeps the first free block that fits, 1 the smallest (ties keep the
    // earlier), 2 the last; 3 behaves like 0 because only the first candidate is accepted.
    uint8_t strategy = uint8_t(Inside(pc).allocationStrategy & 3);
    int chosen = -1;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const Block& b = blocks[i];
        if (b.owner != 0) continue;
        if (b.size > largest) largest = b.size;
        if (b.size < paragraphs) continue;
        bool better = chosen < 0 || strategy == 2 ||
                      (strategy == 1 && b.size < blocks[size_t(chosen)].size);
        if (better) chosen = int(i);
    }
    if (chosen < 0) {
        error = ErrorNoMemory;
        return 0;
    }
    Block block = blocks[size_t(chosen)];
    // Example: a free block at 200h of size 100h asked for 10h gets its top control block at 2F0h
    // with memory 2F1h–300h, and keeps 0EFh paragraphs below; an exact fit falls through to Split
    // instead.
    if (strategy == 2 && block.size > paragraphs) {
        // Last fit takes the top of the block.
        Block top{uint16_t(block.segment + block.size - paragraphs), block.type, owner, paragraphs};
        block.type = 'M';
        block.size = uint16_t(block.size - paragraphs - 1);
        Write(pc, block);
        Write(pc, top);
        SetBlockName(pc, uint16_t(top.segment + 1), "");
        return uint16_t(top.segment + 1);
    }
    Split(pc, block, paragraphs);
    block.owner = owner;
    Write(pc, block);
    SetBlockName(pc, uint16_t(block.segment + 1), "");
    return uint16_t(block.segment + 1);
}

void SetBlockName(Pc& pc, uint16_t segment, const std::string& name) {
    // Takes the memory segment and writes bytes 8–15 of the control paragraph, cutting names past
    // 8 characters and padding with zeros.
    for (uint16_t i = 0; i < 8; ++i)
        pc.Byte(uint16_t(segment - 1), uint16_t(8 + i)) = i < name.size() ? uint8_t(name[i]) : 0;
}

void FreeBlocksOf(Pc& pc, uint16_t owner) {
    std::vector<Block> blocks;
    // Freed blocks are not merged here; WalkMerged joins them on the next allocation or resize. A
    // broken chain frees nothing.
    if (!Walk(pc, blocks)) return;
    for (Block& b : blocks)
        if (b.owner == owner) {
            b.owner = 0;
            Write(pc, b);
        }
}

uint16_t LargestFreeBlock(Pc& pc) {
    uint16_t error = 0, largest = 0;
    // No allocation is wanted, only the largest value AllocateBlock fills in while scanning; the
    // scan also merges free neighbours as a side effect.
    AllocateBlock(pc, 0xFFFF, 0, error, largest);
    return largest;
}

bool DosMemoryFunctions(Pc& pc, Registers& regs) {
    uint16_t error = 0, largest = 0;
    // Returns false for functions not handled here, true otherwise even when the call fails.
    switch (platform::High(regs.ax)) {
        case 0x48: {
            // BX gives paragraphs and the current PSP becomes the owner; on failure BX reports the
            // largest free block.
            uint16_t segment = AllocateBlock(pc, regs.bx, Inside(pc).psp, error, largest);
            if (segment == 0) {
                DosFail(pc, regs, error);
                regs.bx = largest;
            } else {
                regs.ax = segment;
            }
            return true;
        }
        case 0x49: {
            std::vector<Block> blocks;
            // The plain walk frees the block in ES without merging and without checking its owner.
            if (!Walk(pc, blocks)) {
                DosFail(pc, regs, ErrorChainBroken);
                return true;
            }
            int i = IndexOf(blocks, regs.es);
            if (i < 0) {
                DosFail(pc, regs, ErrorBadBlock);
                return true;
            }
            blocks[size_t(i)].owner = 0;
            Write(pc, blocks[size_t(i)]);
            return true;
        }
        case 0x4A:
            if (!Resize(pc, regs.es, regs.bx, error, largest)) {
                DosFail(pc, regs, error);
                if (error == ErrorNoMemory) regs.bx = largest;
            }
            return true;
        case 0x58:
            // AL 0 returns the strategy in AX; AL 1 accepts only 0 to 2 from BX, and anything else
            // fails with error 1.
            if (platform::Low(regs.ax) == 0) {
                regs.ax = Inside(pc).allocationStrategy;
            } else if (platform::Low(regs.ax) == 1 && regs.bx <= 2) {
                Inside(pc).allocationStrategy = regs.bx;
            } else {
                DosFail(pc, regs, ErrorInvalidFunction);
            }
            return true;
        default: return false;
    }
}

}  // namespace sim::detail
