// The reports of "Out_balance" read back: the step's and the cumulative
// fluid and heat inflows, outflows, changes in the region and residual
// imbalances, in g and erg.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/text_lines.h"

namespace vk::test {

struct BalanceTotals {
    double fluid_in = 0.0, fluid_out = 0.0, fluid_change = 0.0, fluid_residual = 0.0;
    double heat_in = 0.0, heat_out = 0.0, heat_change = 0.0, heat_residual = 0.0;
};

struct BalanceReport {
    int step = 0;
    BalanceTotals step_totals;  // amounts of the step
    BalanceTotals cumulative;   // since the start of the run
};

namespace balance_detail {

// The label of a report line (dots of its 52-character field removed) and
// the numbers after it.
inline bool split_line(const std::string& line, std::string& label, std::vector<double>& numbers)
{
    if (line.size() < 54 || line[0] != ' ') {
        return false;
    }
    label = line.substr(1, 52);
    while (!label.empty() && (label.back() == '.' || label.back() == ' ')) {
        label.pop_back();
    }
    numbers.clear();
    const char* s = line.c_str() + 53;
    while (*s != '\0') {
        char* end = nullptr;
        const double v = std::strtod(s, &end);
        if (end == s) {
            ++s;
            continue;
        }
        numbers.push_back(v);
        s = end;
    }
    return !numbers.empty();
}

}  // namespace balance_detail

inline std::vector<BalanceReport> read_balance(const std::string& file = "Out_balance.v")
{
    std::vector<BalanceReport> out;
    bool cumulative = false;
    bool heat = false;
    for (const std::string& line : file_lines(file)) {
        const std::size_t head = line.find("*** Output at End of Time Step No.");
        if (head != std::string::npos) {
            out.emplace_back();
            out.back().step = std::atoi(line.c_str() + head + 35);
            cumulative = false;
            continue;
        }
        if (out.empty()) {
            continue;
        }
        if (line.find("Cumulative Summary") != std::string::npos) {
            cumulative = true;
            continue;
        }
        std::string label;
        std::vector<double> v;
        if (!balance_detail::split_line(line, label, v)) {
            continue;
        }
        // The step lines give a rate and an amount, the cumulative ones an amount.
        const double amount = cumulative ? v.front() : v.back();
        BalanceTotals& t = cumulative ? out.back().cumulative : out.back().step_totals;
        if (label == "Fluid inflow") {
            t.fluid_in = amount;
            heat = false;
        } else if (label == "Fluid outflow") {
            t.fluid_out = amount;
        } else if (label == "Heat inflow") {
            t.heat_in = amount;
            heat = true;
        } else if (label == "Heat outflow") {
            t.heat_out = amount;
        } else if (label == "Change in fluid in region") {
            t.fluid_change = amount;
        } else if (label == "Change in heat in region") {
            t.heat_change = amount;
        } else if (label == "Residual imbalance") {
            (heat ? t.heat_residual : t.fluid_residual) = amount;
        }
    }
    return out;
}

}  // namespace vk::test
