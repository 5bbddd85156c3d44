// Golden compares of the simulated text screen: the characters of an area
// and a compact map of its attributes, each as rows joined by '\n', so that
// a failing EXPECT_EQ shows the difference row by row.
#pragma once

#include <stdint.h>

#include <initializer_list>
#include <string>

#include "platform/sim/pc.h"

// Screen cells counted from 1; right or bottom 0 means the last column/row.
struct ScreenArea {
    int left = 1;
    int top = 1;
    int right = 0;
    int bottom = 0;
};

// Characters of the area, each row cut after its last non-blank.
std::string AreaText(const sim::Pc& pc, ScreenArea area = {});

// One letter per cell, chosen by a legend of letter + two hex digits, e.g.
// ".07 #70 b9E": '.' for 07h, '#' for 70h, 'b' for 9Eh. Attributes missing
// from the legend show as '?'. Rows keep their full width.
std::string AttributeMap(const sim::Pc& pc, const std::string& legend, ScreenArea area = {});

// Rows joined by '\n', to write expected screens one row per line.
std::string Rows(std::initializer_list<std::string> rows);
