// The problems the data checker finds, one per line as "file:line: error|warning:
// message" (line 0 when the problem is the file as a whole), and the closing
// summary line.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace tdtools
{
class DataReport
{
public:
    struct Problem
    {
        std::string file; // relative to the data folder
        int line = 0;
        bool error = true;
        std::string message;
    };

    void error(const std::string& file, int line, const std::string& message) { add(file, line, true, message); }
    void warning(const std::string& file, int line, const std::string& message) { add(file, line, false, message); }
    void fileChecked() { mFiles += 1; }

    int errors() const { return mErrors; }
    int warnings() const { return mWarnings; }
    const std::vector<Problem>& problems() const { return mProblems; }

    static std::string Format(const Problem& problem);
    // "check-data: 2 errors, 1 warning in 140 files".
    std::string summary() const;
    void print(std::FILE* out) const;

private:
    void add(const std::string& file, int line, bool error, const std::string& message);

    std::vector<Problem> mProblems;
    int mErrors = 0;
    int mWarnings = 0;
    int mFiles = 0;
};
} // namespace tdtools
