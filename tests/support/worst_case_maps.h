#pragma once

// Star map texts built to cost the reader as much memory, or time, as a text of their size can:
// records the file asks for but does not hold, bodies given in the worst order for sorting,
// fields that are all wrong. Shared by the memory test and the benchmark.

#include <string>
#include <vector>

namespace orvane::test {

struct WorstCaseMap {
    const char* name;
    std::string text;
};

inline std::vector<WorstCaseMap> WorstCaseMaps(std::size_t bytes) {
    const std::string tenEmptyLines(9, '\n');
    auto fill = [bytes](const std::string& unit) {
        std::string text;
        text.reserve(bytes + unit.size());
        while (text.size() < bytes) text += unit;
        return text;
    };
    std::vector<WorstCaseMap> maps;
    // The shortest system there is: a letter and three empty lines.
    maps.push_back({"empty_systems", fill("S\n\n\n\n")});
    // Each system asks for ten thousand bodies.
    maps.push_back({"far_body_indexes", fill("S\n\n\n\nP9999/\n" + tenEmptyLines)});
    // Bodies one after another, each a line and nine empty lines, up to the highest index.
    {
        std::string text;
        for (int k = 3; text.size() < bytes; k = k < 9999 ? k + 1 : 3) {
            if (k == 3) text += "S\n\n\n\n";
            text += "P" + std::to_string(k) + "/\n" + tenEmptyLines;
        }
        maps.push_back({"rising_body_indexes", text});
    }
    // One planet followed by thousands of moons whose names come in reverse order.
    {
        std::string text = "S\n\n\n\n";
        for (int k = 3; text.size() < bytes; ++k) {
            if (k > 9999) k = 3, text += "S\n\n\n\n";
            const std::string name = "m" + std::to_string(1000000 - k);
            text += "P" + std::to_string(k) + "/0/0/0/0/0/0/0/0/0/" + (k == 3 ? "0" : "1") + "/" +
                    name + "/\n" + tenEmptyLines;
        }
        maps.push_back({"moons_in_reverse_order", text});
    }
    // Every field of every line is wrong, and each wrong field is a problem to report.
    maps.push_back({"every_field_wrong", fill("S/x/x/x/x/x/xx/xx/x/x/x/xx/x/x/xx/x/x/\n"
                                              "x\nx/x/x/x/x/xx/xx/x/x/x/xx/x/x/xx/x/x/\n\n")});
    // One description line as long as the file.
    maps.push_back({"one_long_line", "S/\n" + std::string(bytes, 'd') + "\n\n\n"});
    return maps;
}

}  // namespace orvane::test
