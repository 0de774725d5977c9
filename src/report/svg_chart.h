// Plots as inline SVG for the progress report: lines over a row of labels (sessions), and
// bars, stacked by series. Each chart is one <svg> element, sized to the page's grid.
#pragma once

#include <string>
#include <vector>

struct Series {
    std::string name;
    std::string colour;          // CSS colour
    std::vector<double> values;  // one for each label; 0 or less is no value
};

struct Standard {
    double value;
    std::string label;
};

struct Chart {
    std::string title;
    std::string unit;  // of the y axis
    std::vector<std::string> labels;
    std::vector<Series> series;
    std::vector<Standard> standards;  // drawn as dashed lines
    bool counts = false;              // whole numbers: the y axis steps by whole numbers
    bool legendAlways = false;        // the legend names even a single series
};

std::string lineChart(const Chart& chart);
std::string barChart(const Chart& chart);

// Text for HTML and SVG: & < > " written as entities.
std::string escaped(const std::string& text);

// The top of a y axis for values up to `highest` and its step: 1, 2 or 5 times a power of ten
// for the step (a whole number for counts), four to eight steps.
struct Axis {
    double top;
    double step;
};
Axis axisFor(double highest, bool counts);

// A tick's value as its axis shows it: with as many decimals as the step has.
std::string tickText(double value, const Axis& axis);
