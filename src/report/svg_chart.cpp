// Every chart has the same frame: 640 x 280 user units, the title on top, the y axis with its
// grid on the left and its unit along it, clear of the ticks, the labels under the x axis (as
// many as fit), the legend top right.
#include "report/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

constexpr double width = 640;
constexpr double height = 280;
constexpr double left = 56;
constexpr double right = 16;
constexpr double top = 40;
constexpr double bottom = 44;
// The plot area is what the margins leave: 640 - 56 - 16 = 568 wide and 280 - 40 - 44 = 196 high.
// The margins hold the ticks, title, legend and labels, so a change to one moves the whole plot.
constexpr double plotWidth = width - left - right;
constexpr double plotHeight = height - top - bottom;
constexpr std::size_t labelsThatFit = 6;
// The x of the axis unit's baseline, turned: its letters reach left from it, to the frame.
constexpr double unitBaseline = 16;

// For the tooltips: one decimal, dropped when it is zero, so 18.26 gives "18.3" and 7 gives "7".
std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    std::string s = text;
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.erase(s.size() - 2);
    return s;
}

// The highest value the axis must reach. Standards count too, so their lines stay inside the plot.
// For a label with the values 4 and 3, stacked bars need 7 and lines need 4. Negative values count
// as 0, and values beyond the last label are ignored, as in the drawing.
double highestOf(const Chart& c, bool stacked) {
    double highest = 0;
    for (const Standard& s : c.standards) highest = std::max(highest, s.value);
    for (std::size_t i = 0; i < c.labels.size(); ++i) {
        double sum = 0;
        for (const Series& s : c.series) {
            const double v = i < s.values.size() ? std::max(0.0, s.values[i]) : 0;
            sum = stacked ? sum + v : std::max(sum, v);
        }
        highest = std::max(highest, sum);
    }
    return highest;
}

// SVG's y grows downwards, so 0 lies at the bottom (236) and axis.top at 40; with a top of 30, the
// value 15 comes to 138. axis.top must not be 0.
double yOf(double v, const Axis& axis) { return top + plotHeight * (1 - v / axis.top); }

// The SVG text so far, with the axis it is drawn to, so that data and grid share one scale.
struct Frame {
    std::ostringstream svg;
    Axis axis{1, 1};
};

// Must run first, as it sets the axis that yOf() needs for the data. `stacked` has to match how
// the caller draws, or stacked bars could rise above the plot.
void open(Frame& f, const Chart& c, bool stacked) {
    f.axis = axisFor(highestOf(c, stacked), c.counts);
    f.svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << width << ' ' << height
          << "\" role=\"img\" aria-label=\"" << escaped(c.title) << "\">\n"
          << "<text class=\"title\" x=\"" << left << "\" y=\"20\">" << escaped(c.title) << "</text>\n";
    // Adding up a step such as 0.2 can end a hair above the top; the half step of slack keeps the
    // top line from being lost.
    for (double v = 0; v <= f.axis.top + f.axis.step / 2; v += f.axis.step) {
        const double y = yOf(v, f.axis);
        f.svg << "<line class=\"grid\" x1=\"" << left << "\" y1=\"" << y << "\" x2=\"" << width - right
              << "\" y2=\"" << y << "\"/>\n<text class=\"tick\" x=\"" << left - 6 << "\" y=\"" << y + 4
              << "\">" << tickText(v, f.axis) << "</text>\n";
    }
    // Turned to run up the axis, left of the widest ticks.
    f.svg << "<text class=\"unit\" text-anchor=\"middle\" transform=\"rotate(-90)\" x=\""
          << -(top + plotHeight / 2) << "\" y=\"" << unitBaseline << "\">" << escaped(c.unit) << "</text>\n";
    // Written before the data, so lines and bars are painted over the standards.
    for (const Standard& s : c.standards) {
        const double y = yOf(s.value, f.axis);
        f.svg << "<line class=\"standard\" x1=\"" << left << "\" y1=\"" << y << "\" x2=\"" << width - right
              << "\" y2=\"" << y << "\"/>\n<text class=\"standard-label\" x=\"" << width - right - 4
              << "\" y=\"" << y - 4 << "\">" << escaped(s.label) << "</text>\n";
    }
    double legendX = width - right;
    // The legend is laid out from the right edge leftwards, so the series are taken in reverse to
    // read in their own order.
    for (auto s = c.series.rbegin(); s != c.series.rend(); ++s) {
        if (c.series.size() < 2 && !c.legendAlways) break;
        // The width is an estimate: 12 for the square, 7 for each byte of the name and 18 for the
        // gaps. "word gap" takes 12 + 56 + 18 = 86 and so starts at 538.
        legendX -= 12 + 7.0 * static_cast<double>(s->name.size()) + 18;
        f.svg << "<rect x=\"" << legendX << "\" y=\"12\" width=\"12\" height=\"12\" fill=\"" << s->colour
              << "\"/>\n<text class=\"legend\" x=\"" << legendX + 16 << "\" y=\"22\">" << escaped(s->name)
              << "</text>\n";
    }
}

// The x position of label i's centre.
double xOf(std::size_t i, std::size_t count) {
    // Labels sit in the middle of equal slots: with four, a slot is 142 wide and the first centre
    // is at 56 + 71 = 127. A count of 0 is taken as 1 to avoid dividing by zero.
    return left +
           plotWidth * (static_cast<double>(i) + 0.5) / static_cast<double>(std::max<std::size_t>(count, 1));
}

void labelsAndClose(Frame& f, const Chart& c) {
    // Rounded up so that no more than six labels are written: 200 labels give 205 / 6 = 34, hence
    // labels 0, 34, up to 170.
    const std::size_t every = (c.labels.size() + labelsThatFit - 1) / labelsThatFit;
    for (std::size_t i = 0; i < c.labels.size(); i += std::max<std::size_t>(every, 1))
        f.svg << "<text class=\"label\" x=\"" << xOf(i, c.labels.size()) << "\" y=\"" << height - bottom + 18
              << "\">" << escaped(c.labels[i]) << "</text>\n";
    f.svg << "<line class=\"axis\" x1=\"" << left << "\" y1=\"" << top + plotHeight << "\" x2=\""
          << width - right << "\" y2=\"" << top + plotHeight << "\"/>\n";
    // Goes by the labels alone: a chart with labels whose values are all 0 shows an empty plot
    // without this text.
    if (c.labels.empty())
        f.svg << "<text class=\"empty\" x=\"" << left + plotWidth / 2 << "\" y=\"" << top + plotHeight / 2
              << "\">no data yet</text>\n";
    f.svg << "</svg>";
}

}  // namespace

// Goes through the text once, so the & of an entity it writes is not escaped again; calling it
// twice on a text would do that. The apostrophe is left as it is, so attributes holding such text
// need double quotes.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

Axis axisFor(double highest, bool counts) {
    // The logarithm below needs a value above 0, so an empty chart gets a fixed axis up to 1.
    if (highest <= 0) return counts ? Axis{1, 1} : Axis{1, 0.2};
    // Aims at five steps with a tenth of headroom. For 22, rough is 4.84 and power 1, so the step
    // is 5 and the top 25.
    const double rough = highest * 1.1 / 5;
    const double power = std::pow(10, std::floor(std::log10(rough)));
    // Stays when even 5 times the power is too small: for 30, rough is 6.6, so the step is 10 and
    // the top 40.
    double step = 10 * power;
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= rough) {
            step = m * power;
            break;
        }
    // A highest count of 1 would give a step of 0.5; raised to 1, the axis runs to 2.
    if (counts) step = std::max(step, 1.0);
    return {std::ceil(highest * 1.1 / step) * step, step};
}

std::string tickText(double value, const Axis& axis) {
    // A step of 0.2 gives one decimal and 0.05 gives two. The 1e-9 keeps a rounding error in the
    // logarithm of a step like 0.1 from adding a decimal.
    const int decimals = axis.step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(axis.step) - 1e-9));
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string lineChart(const Chart& c) {
    Frame f;
    open(f, c, false);
    for (const Series& s : c.series) {
        std::ostringstream points;
        // Gathered apart from the points so that the dots are written after the line and painted
        // over it. They also make a lone value visible, for which the line has no length.
        std::ostringstream dots;
        for (std::size_t i = 0; i < c.labels.size() && i < s.values.size(); ++i) {
            // A missing value gets no dot, and the line runs straight on from the value before it
            // to the next one.
            if (s.values[i] <= 0) continue;
            const double x = xOf(i, c.labels.size());
            const double y = yOf(s.values[i], f.axis);
            points << x << ',' << y << ' ';
            dots << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"3.5\" fill=\"" << s.colour
                 << "\"><title>" << escaped(c.labels[i] + ": " + number(s.values[i]) + " " + c.unit)
                 << "</title></circle>\n";
        }
        f.svg << "<polyline fill=\"none\" stroke=\"" << s.colour << "\" stroke-width=\"2\" points=\""
              << points.str() << "\"/>\n"
              << dots.str();
    }
    // Writes the closing tag, so nothing may be added to the SVG after it.
    labelsAndClose(f, c);
    return f.svg.str();
}

std::string barChart(const Chart& c) {
    Frame f;
    open(f, c, true);
    const double slot = plotWidth / static_cast<double>(std::max<std::size_t>(c.labels.size(), 1));
    // Bars fill 0.7 of their slot, up to 64: ten labels give about 39.8, while a single one would
    // give 397.6 and is held to 64.
    const double barWidth = std::min(slot * 0.7, 64.0);
    for (std::size_t i = 0; i < c.labels.size(); ++i) {
        double base = 0;
        for (const Series& s : c.series) {
            const double v = i < s.values.size() ? s.values[i] : 0;
            if (v <= 0) continue;
            // A rect is placed by its upper edge, so y is that of the sum so far plus v, and the
            // height reaches down to the old sum: 3 on top of 4 is drawn from 7 down to 4.
            const double y = yOf(base + v, f.axis);
            f.svg << "<rect x=\"" << xOf(i, c.labels.size()) - barWidth / 2 << "\" y=\"" << y << "\" width=\""
                  << barWidth << "\" height=\"" << yOf(base, f.axis) - y << "\" fill=\"" << s.colour
                  << "\"><title>" << escaped(c.labels[i] + " " + s.name + ": " + number(v))
                  << "</title></rect>\n";
            base += v;
        }
    }
    labelsAndClose(f, c);
    return f.svg.str();
}
