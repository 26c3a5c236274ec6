#pragma once

#include <cstdint>

#include "engine/values/ctype.h"

// The script's Date: day (1-31), month (1-12) and full year, contiguous as the value's 12 bytes of
// raw data, and the local time of creation as text ("Wed Jun 30 21:49:08 1993"). A field of 0 is
// "not set" for printing.
class CDate final : public CType {
public:
    // Today.
    CDate();
    CDate(int32_t day, int32_t month, int32_t year);
    CDate(const CDate& other) noexcept;
    CDate& operator=(const CType& v) override;
    CDate& operator=(const CDate& v) noexcept;

    // When nonzero, dates are read and printed month first.
    static int32_t MonthIsFirst;

    int32_t day() const noexcept { return fields_[0]; }
    int32_t month() const noexcept { return fields_[1]; }
    int32_t year() const noexcept { return fields_[2]; }
    // The day number of the date (1 January of year 1 is day 1), and the date of a day number
    // (the time text stays).
    int32_t i() const noexcept;
    void set(int32_t dayNumber) noexcept;
    // Copies the time text into buffer (40 bytes) when buffer is not null.
    void GetTime(char* buffer) const;

    const void* data() const override { return fields_; }
    void* data() override { return fields_; }
    int32_t size() const override { return 12; }
    // The copy carries the name, the flag and the time text.
    movalt::values::ValueRef<CType> copy() const override;
    // Two digits each, separated by "/": day, month and year modulo 100 (month first when
    // MonthIsFirst); a field that is not set prints as two blanks.
    void print(std::ostream& os) const override;
    // "day month year" with the full year (month first when MonthIsFirst).
    void printstr(char* buffer, int max) const override;
    // Three integers separated by single characters: day, month, year (month first when
    // MonthIsFirst); a year from 1 to 99 gets 1900 added.
    void get(std::istream& is) override;
    bool empty() const override { return fields_[0] == 0 && fields_[1] == 0 && fields_[2] == 0; }
    // Day, month and year as three int32; three items of the format's integer writer.
    int Write(std::FILE* file) const override;
    int Writeb(std::FILE* file, const char* format) const override;
    // VT_DATE: the days since 30 December 1899; taken from any value that converts to a date, whose
    // day it becomes.
    movalt::automation::Variant GetAutoVal() const override;
    bool SetAutoVal(const movalt::automation::Variant& v) override;

protected:
    ~CDate() override = default;

private:
    void stampTime();

    int32_t fields_[3];
    char time_[40];
};
