// The time of day and the date: the BIOS timer count in the data area,
// int 1Ah, the int 15h wait, and DOS's date and time functions. Time moves
// only when the program waits or looks at the clock.
#include <stdexcept>

#include "platform/sim/pc_inside.h"

namespace sim::detail {

namespace {

// Keeps the date in the machine's year, month and day, and the time of day as microseconds since
// midnight. The BIOS tick count in the data area is always derived from that microsecond count,
// and WriteTicks refreshes it after each change. AdvanceClock is the only path by which time moves
// forward: a wait, or TimeRead after a program reads the clock, adds microseconds, rolls over into
// the following days and raises the data area's midnight flag. The int 1Ah, int 15h and DOS
// handlers below all read and set these same fields.
constexpr uint64_t MicrosecondsPerDay = 86400000000ULL;
// Ticks are scaled as microseconds * TicksPerDay / MicrosecondsPerDay, so noon (43200000000
// microseconds) gives exactly half of TicksPerDay, 0xC0058.
constexpr uint64_t TicksPerDay = 0x1800B0;

bool LeapYear(uint16_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Expects month 1 to 12, since it indexes the table directly.
uint8_t DaysIn(uint16_t year, uint8_t month) {
    static const uint8_t days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && LeapYear(year) ? 29 : days[month - 1];
}

bool ValidDate(uint16_t year, uint8_t month, uint8_t day) {
    // Years before 1980 are refused, which Weekday's count from 1 January 1980 depends on.
    return year >= 1980 && year <= 2099 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysIn(year, month);
}

// 0 = Sunday; 1 January 1980 was a Tuesday.
uint8_t Weekday(uint16_t year, uint8_t month, uint8_t day) {
    uint32_t days = 0;
    for (uint16_t y = 1980; y < year; ++y) days += LeapYear(y) ? 366 : 365;
    for (uint8_t m = 1; m < month; ++m) days += DaysIn(year, m);
    days += day - 1;
    // Counts the days since 1 January 1980 and adds 2 for its Tuesday: 6 January 1980 gives 5 + 2
    // = 7, and 7 % 7 = 0, a Sunday.
    return uint8_t((days + 2) % 7);
}

void WriteTicks(Pc& pc) {
    uint32_t ticks = TicksNow(pc);
    // The 32-bit count is stored as two words, low word first at bda::Ticks.
    pc.WriteWord(BiosSegment, bda::Ticks, uint16_t(ticks));
    pc.WriteWord(BiosSegment, bda::Ticks + 2, uint16_t(ticks >> 16));
}

void NextDay(Machine& m) {
    // An overflowing day carries into the month, and a thirteenth month carries into the year: 28
    // February 1981 becomes 1 March.
    if (++m.day > DaysIn(m.year, m.month)) {
        m.day = 1;
        if (++m.month > 12) {
            m.month = 1;
            ++m.year;
        }
    }
}

// Packs two decimal digits into one byte: Bcd(45) = 0x45 and FromBcd(0x45) = 45.
uint8_t Bcd(unsigned value) { return uint8_t((value / 10) << 4 | value % 10); }
unsigned FromBcd(uint8_t value) { return (value >> 4) * 10 + (value & 15); }

void SetTimeOfDay(Pc& pc, unsigned hours, unsigned minutes, unsigned seconds, unsigned hundredths) {
    // 1:02:03.04 gives ((1*60+2)*60+3)*1000000 + 4*10000 = 3723040000 microseconds.
    Inside(pc).timeOfDay =
        ((uint64_t(hours) * 60 + minutes) * 60 + seconds) * 1000000 + uint64_t(hundredths) * 10000;
    WriteTicks(pc);
}

}  // namespace

uint32_t TicksNow(const Pc& pc) {
    // Inside needs a non-const Pc, hence the cast; because timeOfDay stays under a day, the
    // product fits in 64 bits.
    return uint32_t(Inside(const_cast<Pc&>(pc)).timeOfDay * TicksPerDay / MicrosecondsPerDay);
}

void AdvanceClock(Pc& pc, uint64_t microseconds) {
    Machine& m = Inside(pc);
    // elapsed grows without wrapping, while timeOfDay wraps at midnight.
    m.elapsed += microseconds;
    m.timeOfDay += microseconds;
    // A loop, so a wait longer than a day passes several midnights; the flag is only set to 1,
    // never counted.
    while (m.timeOfDay >= MicrosecondsPerDay) {
        m.timeOfDay -= MicrosecondsPerDay;
        NextDay(m);
        pc.Byte(BiosSegment, bda::Midnight) = 1;
    }
    WriteTicks(pc);
}

// Every clock read costs pollStepMicroseconds, so a program that polls the clock in a loop sees
// time pass.
void TimeRead(Pc& pc) { AdvanceClock(pc, pc.pollStepMicroseconds); }

void ClockBios(Pc& pc, Registers& regs) {
    Machine& m = Inside(pc);
    // Taken before any case runs, so function 02h reports the time from before its own TimeRead
    // advance.
    unsigned seconds = unsigned(m.timeOfDay / 1000000);
    switch (platform::High(regs.ax)) {
        case 0x00: {
            uint32_t ticks = TicksNow(pc);
            regs.cx = uint16_t(ticks >> 16);
            regs.dx = uint16_t(ticks);
            // AX gets the midnight flag with AH zero, and clearing it means only the first read
            // after midnight sees it.
            regs.ax = pc.Byte(BiosSegment, bda::Midnight);
            pc.Byte(BiosSegment, bda::Midnight) = 0;
            TimeRead(pc);
            return;
        }
        case 0x01:
            // CX:DX is reduced modulo a day and scaled back: CX = 0x000C, DX = 0x0058 gives noon.
            // Setting the clock does not advance it.
            m.timeOfDay = (uint64_t(regs.cx) << 16 | regs.dx) % TicksPerDay * MicrosecondsPerDay / TicksPerDay;
            WriteTicks(pc);
            return;
        case 0x02:
            // CH hours, CL minutes and DH seconds, all BCD, with DL zero; Word takes the high byte
            // first.
            regs.cx = platform::Word(Bcd(seconds / 3600), Bcd(seconds / 60 % 60));
            regs.dx = platform::Word(Bcd(seconds % 60), 0);
            TimeRead(pc);
            return;
        case 0x03:
            SetTimeOfDay(pc, FromBcd(platform::High(regs.cx)), FromBcd(platform::Low(regs.cx)),
                         FromBcd(platform::High(regs.dx)), 0);
            return;
        case 0x04:
            regs.cx = platform::Word(Bcd(m.year / 100), Bcd(m.year % 100));
            regs.dx = platform::Word(Bcd(m.month), Bcd(m.day));
            TimeRead(pc);
            return;
        case 0x05: {
            // CH is the century and CL the year, both BCD, so 0x19 and 0x95 give 1995; an
            // impossible date is ignored and carry is not set.
            uint16_t year = uint16_t(FromBcd(platform::High(regs.cx)) * 100 + FromBcd(platform::Low(regs.cx)));
            uint8_t month = uint8_t(FromBcd(platform::High(regs.dx)));
            uint8_t day = uint8_t(FromBcd(platform::Low(regs.dx)));
            if (ValidDate(year, month, day)) pc.SetDate(year, month, day);
            return;
        }
        default:
            Unhandled(pc, 0x1A, regs);
            regs.flags |= platform::CarryFlag;
            return;
    }
}

void SystemBios(Pc& pc, Registers& regs) {
    if (platform::High(regs.ax) == 0x86) {
        // The test's timeWaiting hook, when set, hears of the wait before the clock moves by the
        // same amount.
        uint32_t microseconds = uint32_t(regs.cx) << 16 | regs.dx;
        if (pc.timeWaiting) pc.timeWaiting(pc, microseconds);
        AdvanceClock(pc, microseconds);
        platform::SetHigh(regs.ax, 0);
        return;
    }
    Unhandled(pc, 0x15, regs);
    platform::SetHigh(regs.ax, 0x86);
    regs.flags |= platform::CarryFlag;
}

bool DosClockFunctions(Pc& pc, Registers& regs) {
    Machine& m = Inside(pc);
    switch (platform::High(regs.ax)) {
        case 0x2A:
            // AL gets the weekday (0 = Sunday), CX the binary year, DH the month and DL the day.
            platform::SetLow(regs.ax, Weekday(m.year, m.month, m.day));
            regs.cx = m.year;
            regs.dx = platform::Word(m.month, m.day);
            TimeRead(pc);
            return true;
        case 0x2B: {
            uint8_t month = platform::High(regs.dx), day = platform::Low(regs.dx);
            bool valid = ValidDate(regs.cx, month, day);
            if (valid) pc.SetDate(regs.cx, month, day);
            platform::SetLow(regs.ax, valid ? 0x00 : 0xFF);
            return true;
        }
        case 0x2C: {
            uint64_t hundredths = m.timeOfDay / 10000;
            // Works in hundredths: 3723040000 microseconds is 372304, which gives CH = 1, CL = 2,
            // DH = 3 and DL = 4.
            regs.cx = platform::Word(uint8_t(hundredths / 360000), uint8_t(hundredths / 6000 % 60));
            regs.dx = platform::Word(uint8_t(hundredths / 100 % 60), uint8_t(hundredths % 100));
            TimeRead(pc);
            return true;
        }
        case 0x2D: {
            uint8_t h = platform::High(regs.cx), mi = platform::Low(regs.cx);
            uint8_t s = platform::High(regs.dx), hu = platform::Low(regs.dx);
            // Unlike int 1Ah these fields are binary; one field out of range refuses the whole
            // time.
            bool valid = h < 24 && mi < 60 && s < 60 && hu < 100;
            if (valid) SetTimeOfDay(pc, h, mi, s, hu);
            platform::SetLow(regs.ax, valid ? 0x00 : 0xFF);
            return true;
        }
        default: return false;
    }
}

}  // namespace sim::detail

namespace sim {

void Pc::SetTime(uint8_t hours, uint8_t minutes, uint8_t seconds, uint8_t hundredths) {
    detail::SetTimeOfDay(*this, hours, minutes, seconds, hundredths);
}

void Pc::SetDate(uint16_t year, uint8_t month, uint8_t day) {
    // Throws std::invalid_argument on an impossible date; the interrupt handlers check first, so
    // they never reach this throw.
    if (!detail::ValidDate(year, month, day)) throw std::invalid_argument("no such date");
    detail::Machine& m = *machine_;
    m.year = year;
    m.month = month;
    m.day = day;
}

void Pc::AdvanceTime(uint64_t microseconds) { detail::AdvanceClock(*this, microseconds); }

uint32_t Pc::Ticks() const { return detail::TicksNow(*this); }
uint64_t Pc::MicrosecondsSinceMidnight() const { return machine_->timeOfDay; }
uint16_t Pc::Year() const { return machine_->year; }
uint8_t Pc::Month() const { return machine_->month; }
uint8_t Pc::Day() const { return machine_->day; }

}  // namespace sim
