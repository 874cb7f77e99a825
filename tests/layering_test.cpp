// The subsystems' folders include one way only: every project include of a
// source file under a folder names that folder or one below it, so that
// platform/ serves all, model/ holds data for everything above it, and only
// control/ reaches the input readers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace vk::test {
namespace {

namespace fs = std::filesystem;

// The layer of each folder, lowest first. input/definition and input/arrays
// form one layer (the problem definition and the arrays read each other).
const std::map<std::string, int> kLayer = {
    {"platform", 0}, {"model", 1},            {"properties", 2},   {"equations", 3}, {"solvers", 4},
    {"output", 5},   {"input/definition", 6}, {"input/arrays", 6}, {"control", 7},
};
// The generators build on the property layer.
const std::map<std::string, int> kToolsMay = {{"platform", 0}, {"model", 1}, {"properties", 2}, {"tools", 2}};

// The folder of a project path ("input/arrays/x.h" -> "input/arrays").
std::string folder_of(const std::string& path)
{
    const std::size_t a = path.find('/');
    if (a == std::string::npos) {
        return "";
    }
    std::string top = path.substr(0, a);
    if (top == "input") {
        const std::size_t b = path.find('/', a + 1);
        return b == std::string::npos ? top : path.substr(0, b);
    }
    return top;
}

// "file: includes x, above its layer" for every include that runs up.
std::vector<std::string> upward_includes(const fs::path& root)
{
    const std::regex include_line(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> found;
    std::vector<fs::path> files;
    for (const std::string top : {"platform", "model", "properties", "equations", "solvers", "output", "input",
                                  "control", "tools"}) {
        for (const auto& e : fs::recursive_directory_iterator(root / top)) {
            const std::string ext = e.path().extension().string();
            if (e.is_regular_file() && (ext == ".cpp" || ext == ".h")) {
                files.push_back(e.path());
            }
        }
    }
    for (const fs::path& file : files) {
        const std::string rel = fs::relative(file, root).generic_string();
        const std::string from = folder_of(rel);
        const bool tool = from == "tools";
        if (!tool && !kLayer.contains(from)) {
            found.push_back(rel + ": lies in no layer");
            continue;
        }
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (!std::regex_search(line, m, include_line)) {
                continue;
            }
            const std::string inc = m[1].str();
            const std::string to = folder_of(inc);
            const auto& may = tool ? kToolsMay : kLayer;
            const int own = tool ? kToolsMay.at("tools") : kLayer.at(from);
            const auto t = may.find(to);
            if (t == may.end() || t->second > own) {
                found.push_back(rel + ": includes " + inc);
            }
        }
    }
    return found;
}

TEST(Layering, NoSourceIncludesAFolderAboveItsOwn)
{
    const std::vector<std::string> up = upward_includes(fs::path(VK_SOURCE_DIR));
    std::string list;
    for (const std::string& s : up) {
        list += "  " + s + "\n";
    }
    EXPECT_TRUE(up.empty()) << "includes that run up the layers (platform < model < properties < equations < "
                               "solvers < output < input < control):\n"
                            << list;
}

}  // namespace
}  // namespace vk::test
