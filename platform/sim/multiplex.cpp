// Int 2Fh: the disk cache answering function 4A10h, HyperDisk's
// installation check at its identifier, other drivers that answer an
// installation check without HyperDisk's signature, and free identifiers.
#include "platform/sim/pc_inside.h"

namespace sim::detail {

namespace {

// Each handled cache subfunction answers CacheSignature in AX; an unknown BX returns with the
// registers unchanged.
constexpr uint16_t CacheFunction = 0x4A10;
constexpr uint16_t CacheSignature = 0xBABE;
constexpr uint16_t HyperDiskQuery = 0x4448;      // "DH"
constexpr uint16_t HyperDiskSignature = 0x5948;  // "YH"

// Drive numbers 0..25 become letters and others become "#" and the number, so 27 gives "#27".
std::string DriveName(uint16_t drive) {
    return drive < 26 ? std::string(1, char('A' + drive)) : "#" + std::to_string(drive);
}

void Cache(Pc& pc, Registers& regs) {
    MultiplexCache& cache = pc.cache;
    switch (regs.bx) {
        case 0x0000:
            regs.ax = CacheSignature;
            regs.bp = 0x0500;  // version
            regs.bx = 0;       // nothing waits to be written
            return;
        case 0x0001:
            ++cache.commits;
            cache.calls.push_back("commit");
            regs.ax = CacheSignature;
            return;
        case 0x0002:
            ++cache.resets;
            cache.calls.push_back("reset");
            regs.ax = CacheSignature;
            return;
        // The subfunction is in DL: 1 and 2 clear and set bit 7, while 3 and 4 clear and set bit
        // 6. Every subfunction answers the status byte in DL, for example 40h with sub 3 answers
        // 00h. Drive numbers of 26 and up answer FFh.
        case 0x0003: {
            uint8_t sub = platform::Low(regs.dx);
            std::string drive = DriveName(regs.bp);
            if (sub == 0) cache.calls.push_back("get " + drive);
            else if (sub == 3) cache.calls.push_back("on " + drive);
            else if (sub == 4) cache.calls.push_back("off " + drive);
            else cache.calls.push_back("sub " + std::to_string(sub) + " " + drive);
            if (regs.bp >= 26) {
                platform::SetLow(regs.dx, 0xFF);
            } else {
                uint8_t& status = cache.status[regs.bp];
                if (sub == 1) status &= uint8_t(~0x80);  // read caching on
                if (sub == 2) status |= 0x80;
                if (sub == 3) status &= uint8_t(~0x40);  // write caching on
                if (sub == 4) status |= 0x40;
                platform::SetLow(regs.dx, status);
            }
            regs.ax = CacheSignature;
            return;
        }
        default: return;
    }
}

}  // namespace

// Every call is logged, and AX 4A10h reaches the cache only when it is installed. Other calls
// answer only an installation check (AL 00h): the configured identifier sets AL to FFh and puts
// its signature in CX when BX holds the query word, while answeringIdentifiers set AL to FFh
// alone.
void Multiplex(Pc& pc, Registers& regs) {
    pc.multiplexCalls.push_back(regs.ax);
    if (regs.ax == CacheFunction) {
        if (pc.cache.installed) Cache(pc, regs);
        return;
    }
    uint8_t identifier = platform::High(regs.ax);
    if (platform::Low(regs.ax) != 0x00) return;
    if (pc.hyperDisk.installed && identifier == pc.hyperDisk.identifier) {
        platform::SetLow(regs.ax, 0xFF);
        if (regs.bx == HyperDiskQuery) regs.cx = HyperDiskSignature;
        return;
    }
    for (uint8_t answering : pc.answeringIdentifiers)
        if (answering == identifier) {
            platform::SetLow(regs.ax, 0xFF);
            return;
        }
    // Free: AL stays 00h.
}

}  // namespace sim::detail
