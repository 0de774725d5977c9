// Writes the manual page: the page's text from IN with the marker line replaced by the
// program's own list of options, so the page names every option `velk --help` shows.
//   manual_page IN OUT
#include <fstream>
#include <iostream>
#include <string>

#include "app/option_list.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: manual_page IN OUT\n";
        return 2;
    }
    const std::string marker = ".\\\" The options go here.";
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "manual_page: cannot read " << argv[1] << '\n';
        return 1;
    }
    std::ofstream out(argv[2]);
    bool placed = false;
    for (std::string line; std::getline(in, line);) {
        if (line == marker) {
            out << app::optionsForManual();
            placed = true;
        } else {
            out << line << '\n';
        }
    }
    if (!placed) {
        std::cerr << "manual_page: " << argv[1] << " has no line \"" << marker << "\"\n";
        return 1;
    }
    out.close();
    if (!out) {
        std::cerr << "manual_page: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
