// The binary plot files of every binary plot type, read back by SciPy's
// reader of unformatted sequential files.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "output/plot_writer.h"
#include "tests/output/plot_test_grid.h"
#include "tests/support/external_tool.h"
#include "tests/support/text_lines.h"

namespace vk {
namespace {

// For each pair of arguments (file, record number): a line of the byte
// lengths of all records, then a line of the reals of the numbered record.
constexpr const char* kReader = R"(
import sys
from scipy.io import FortranFile, FortranEOFError
args = sys.argv[1:]
for name, pick in zip(args[0::2], args[1::2]):
    f = FortranFile(name, 'r', header_dtype='<u4')
    lengths, picked = [], []
    while True:
        try:
            r = f.read_record('u1')
        except FortranEOFError:
            break
        if len(lengths) == int(pick):
            picked = r.view('<f8')
        lengths.append(len(r))
    print(' '.join(str(n) for n in lengths))
    print(' '.join(repr(float(x)) for x in picked))
)";

std::vector<double> numbers(const std::string& line)
{
    std::istringstream in(line);
    std::vector<double> v;
    for (double d = 0; in >> d;) {
        v.push_back(d);
    }
    return v;
}

class PlotBinaryScipy : public test::PlotTest {};

TEST_F(PlotBinaryScipy, EveryBinaryPlotTypeReadsBack)
{
    const std::string py = test::scipy_python();
    if (py.empty()) {
        GTEST_SKIP() << "python3 with scipy is not installed";
    }
    test::put_file("reader.py", kReader);
    const int nx = 4, ny = 3, nz = 2;
    const double rows = ny * nz;
    struct Case {
        int iplot;
        std::vector<double> lengths;  // of "Plot_scalar"
        int pick;                     // a record of the first array's first row
        double first;                 // its first value
    };
    auto gnu = [&] {
        std::vector<double> l = {44, 40, 12, 8 * nx, 8 * nz, 8 * ny, 19};
        l.insert(l.end(), 5 * rows, 8 * nx);
        return l;
    };
    auto idl = [&] {
        std::vector<double> l = {80, 80, 40, 24, 32, 24, 16, 96, 16};
        for (double name : {21, 21, 24, 37, 22}) {
            l.push_back(name);
            l.insert(l.end(), rows, 8 * nx);
        }
        return l;
    };
    auto k7 = [&] {
        std::vector<double> l = {29, 32, 528, 70, 8};
        l.insert(l.end(), (nx + 2) * (nz + 1), 136);
        l.push_back(32 * nx + 64);
        l.push_back(4);
        return l;
    };
    const Case cases[] = {
        {2, gnu(), 7, 1.01e6},
        {4, idl(), 10, 10.1},
        {9, k7(), 1, 0.01},  // the extent record: right edge at x(4) + dx(4)/2 = 1000 cm
    };
    std::string args;
    for (const Case& c : cases) {
        reset_run();
        make_grid(nx, ny, nz);
        prt.iplot = c.iplot;
        prt.prtint(18) = -1.0;
        open_plot_files(true);
        plot_writer();
        fio::close_all();
        const std::string name = "type" + std::to_string(c.iplot);
        std::filesystem::rename(scalar_file(), name);
        args += " " + name + " " + std::to_string(c.pick);
    }
    int status = 0;
    const std::string out = test::command_output(py + " reader.py" + args + " 2>&1", status);
    ASSERT_EQ(status, 0) << out;
    std::istringstream lines(out);
    for (const Case& c : cases) {
        std::string lengths, picked;
        std::getline(lines, lengths);
        std::getline(lines, picked);
        EXPECT_EQ(numbers(lengths), c.lengths) << "plot type " << c.iplot;
        const std::vector<double> v = numbers(picked);
        ASSERT_FALSE(v.empty()) << "plot type " << c.iplot;
        EXPECT_DOUBLE_EQ(v[0], c.first) << "plot type " << c.iplot;
    }
}

}  // namespace
}  // namespace vk
