// Prints which source folders include which, from the #include "..." lines, and the circles
// among them: every pair of folders that include each other, and every group of folders
// that reach each other through their includes. Without circles it prints the floors: each
// folder stands one floor above the highest folder it includes. It also names every include
// of a drawing header (any of screen/ but the interface's texts, screen/texts.h, and the
// machine's drawing, platform/screen.h) in an engine folder (morse, band, qso, logbook):
// engines decide, and the screen draws.
//
// Usage: include_graph SRC_DIR
//
// A folder is a file's directory below SRC_DIR ("core", "platform/machine"). An include is
// looked up below SRC_DIR, then beside the including file; one found in neither (a system
// or library header) is left out. Exit status 0 when there is neither a circle nor an engine
// that draws, 1 when there is one, 2 for a bad command line or a folder that cannot be read.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// For each folder, the folders it includes and how many include lines do so.
using Graph = std::map<std::string, std::map<std::string, int>>;

const std::set<std::string> engineFolders = {"morse", "band", "qso", "logbook"};
const std::string drawingFolder = "screen";
const std::set<std::string> undrawnScreenHeaders = {"screen/texts.h"};
const std::string machineDrawingHeader = "platform/screen.h";

// An include that an engine may not make, as "file:line: header".
struct DrawingInclude {
    std::string where;
    std::string header;
};

struct Includes {
    Graph graph;
    std::vector<DrawingInclude> drawnByEngines;
};

std::string topFolder(const std::string& folder) { return folder.substr(0, folder.find('/')); }

bool isDrawingHeader(const std::string& header) {
    if (header == machineDrawingHeader) return true;
    return topFolder(header) == drawingFolder && !undrawnScreenHeaders.contains(header);
}

std::string folderOf(const fs::path& file, const fs::path& root) {
    return file.parent_path().lexically_relative(root).generic_string();
}

Includes readIncludes(const fs::path& source) {
    static const std::regex includeLine(R"re(^\s*#\s*include\s*"([^"]+)")re");
    const fs::path root = fs::weakly_canonical(source);
    Includes includes;
    Graph& graph = includes.graph;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& file = entry.path();
        if (!entry.is_regular_file() || (file.extension() != ".h" && file.extension() != ".cpp")) continue;
        const std::string from = folderOf(file, root);
        graph[from];
        const bool engine = engineFolders.contains(topFolder(from));
        std::ifstream in(file);
        int lineNumber = 0;
        for (std::string line; std::getline(in, line);) {
            ++lineNumber;
            std::smatch m;
            if (!std::regex_search(line, m, includeLine)) continue;
            fs::path target = root / m[1].str();
            if (!fs::exists(target)) target = file.parent_path() / m[1].str();
            if (!fs::exists(target)) continue;
            target = fs::weakly_canonical(target);
            const std::string to = folderOf(target, root);
            if (to != from) ++graph[from][to];
            const std::string header = target.lexically_relative(root).generic_string();
            if (engine && isDrawingHeader(header))
                includes.drawnByEngines.push_back(
                    {file.lexically_relative(root).generic_string() + ':' + std::to_string(lineNumber),
                     header});
        }
    }
    std::sort(includes.drawnByEngines.begin(), includes.drawnByEngines.end(),
              [](const DrawingInclude& a, const DrawingInclude& b) { return a.where < b.where; });
    return includes;
}

// The groups of folders that reach each other (Tarjan's strongly connected components),
// only those of more than one folder.
std::vector<std::vector<std::string>> circles(const Graph& graph) {
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::vector<std::string>> found;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        for (const auto& [w, count] : graph.at(v)) {
            if (!index.contains(w)) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.contains(w)) {
                low[v] = std::min(low[v], index[w]);
            }
        }
        if (low[v] != index[v]) return;
        std::vector<std::string> group;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            group.push_back(w);
        } while (w != v);
        if (group.size() > 1) {
            std::sort(group.begin(), group.end());
            found.push_back(group);
        }
    };
    for (const auto& [v, edges] : graph)
        if (!index.contains(v)) visit(v);
    std::sort(found.begin(), found.end());
    return found;
}

// The floor of each folder: 0 for one that includes no other, else one above the highest it
// includes. Only for a graph without circles.
std::map<std::string, int> floors(const Graph& graph) {
    std::map<std::string, int> floor;
    std::function<int(const std::string&)> visit = [&](const std::string& v) {
        if (const auto known = floor.find(v); known != floor.end()) return known->second;
        int above = 0;
        for (const auto& [w, count] : graph.at(v)) above = std::max(above, visit(w) + 1);
        return floor[v] = above;
    };
    for (const auto& [v, edges] : graph) visit(v);
    return floor;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: include_graph SRC_DIR\n";
        return 2;
    }
    const fs::path root = argv[1];
    Includes includes;
    try {
        includes = readIncludes(root);
    } catch (const fs::filesystem_error& e) {
        std::cerr << "include_graph: " << e.what() << '\n';
        return 2;
    }
    Graph& graph = includes.graph;
    // A folder whose files include no other folder still gets its row.
    for (const auto& [from, edges] : Graph(graph))
        for (const auto& [to, count] : edges) graph[to];

    std::cout << "Folders and what they include (include lines):\n";
    for (const auto& [from, edges] : graph) {
        std::cout << "  " << from << " ->";
        if (edges.empty()) std::cout << " (nothing)";
        for (const auto& [to, count] : edges) std::cout << ' ' << to << " (" << count << ')';
        std::cout << '\n';
    }

    std::cout << "Folders that include each other:\n";
    int pairs = 0;
    for (const auto& [from, edges] : graph)
        for (const auto& [to, count] : edges)
            if (from < to && graph.at(to).contains(from)) {
                std::cout << "  " << from << " <-> " << to << '\n';
                ++pairs;
            }
    if (pairs == 0) std::cout << "  none\n";

    std::cout << "Engine files that include a drawing header:\n";
    for (const DrawingInclude& d : includes.drawnByEngines)
        std::cout << "  " << d.where << ": " << d.header << '\n';
    if (includes.drawnByEngines.empty()) std::cout << "  none\n";

    std::cout << "Circles (folders that reach each other):\n";
    const auto groups = circles(graph);
    for (const auto& group : groups) {
        std::cout << " ";
        for (const std::string& folder : group) std::cout << ' ' << folder;
        std::cout << '\n';
    }
    if (!groups.empty()) return 1;
    std::cout << "  none\n";

    std::cout << "Floors, from the bottom (a folder includes only folders below it):\n";
    std::map<int, std::vector<std::string>> byFloor;
    for (const auto& [folder, floor] : floors(graph)) byFloor[floor].push_back(folder);
    for (const auto& [floor, folders] : byFloor) {
        std::cout << "  " << floor << ':';
        for (const std::string& folder : folders) std::cout << ' ' << folder;
        std::cout << '\n';
    }
    return includes.drawnByEngines.empty() ? 0 : 1;
}
