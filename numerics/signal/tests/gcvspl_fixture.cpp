#include "numerics/signal/tests/gcvspl_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>

namespace movalt::numerics::testing {

std::filesystem::path gcvsplFixtures()
{
    return std::filesystem::path(MOVALT_FIXTURES_DIR) / "gcvspl";
}

double number(const std::string& text)
{
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(result.ec, std::errc()) << text;
    return value;
}

std::vector<double> numbers(std::istringstream& line)
{
    std::vector<double> values;
    std::string word;
    while (line >> word) values.push_back(number(word));
    return values;
}

DataSet readInput(const std::filesystem::path& file)
{
    DataSet set;
    std::ifstream in(file);
    std::string text;
    while (std::getline(in, text)) {
        if (text.empty() || text[0] == '#' || text.starts_with("n ")) continue;
        std::istringstream line(text);
        const std::vector<double> row = numbers(line);
        set.x.push_back(row.at(1));
        set.wx.push_back(row.at(2));
        set.y.push_back(row.at(3));
    }
    return set;
}

Run readRun(const std::filesystem::path& file)
{
    Run run;
    std::ifstream in(file);
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream line(text);
        std::string key;
        line >> key;
        if (key == "input") line >> run.input;
        if (key == "m") line >> run.m;
        if (key == "val_in") run.valIn = numbers(line).at(0);
        if (key == "val_out") run.valOut = numbers(line).at(0);
        if (key == "class") line >> run.kind;
        if (key == "wk") run.wk = numbers(line);
        if (key == "c") {
            std::size_t count;
            line >> count;
            for (std::size_t i = 0; i < count && std::getline(in, text); ++i)
                run.c.push_back(number(text));
        }
        if (key == "eval") {
            std::size_t count;
            line >> count;
            for (std::size_t i = 0; i < count && std::getline(in, text); ++i) {
                std::istringstream row(text);
                const std::vector<double> values = numbers(row);
                run.eval.push_back({values.at(0), static_cast<int>(values.at(1)),
                                    std::vector<double>(values.begin() + 2, values.end())});
            }
        }
    }
    return run;
}

double vectorDifference(const std::vector<double>& got, const std::vector<double>& expected)
{
    double largest = 0.0, difference = 0.0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        largest = std::max(largest, std::fabs(expected[i]));
        difference = std::max(difference, std::fabs(got[i] - expected[i]));
    }
    return largest == 0.0 ? difference : difference / largest;
}

}  // namespace movalt::numerics::testing
