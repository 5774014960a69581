/*
 * Collects the data checker's problems and counts, then prints them as lines followed by one
 * summary. Both error and warning go through add, which counts every problem but stores only the
 * first thousand. summary compares the stored count with the total to report how many were
 * dropped. print writes the stored lines and then the summary.
 */
#include "td/Tools/DataReport.h"

namespace tdtools
{
void DataReport::add(const std::string& file, int line, bool error, const std::string& message)
{
    // A broken file could repeat one fault thousands of times; the first
    // thousand lines say enough.
    constexpr size_t kMaxProblems = 1000;
    (error ? mErrors : mWarnings) += 1;
    if (mProblems.size() < kMaxProblems)
        mProblems.push_back(Problem{file, line, error, message});
}

std::string DataReport::Format(const Problem& problem)
{
    return problem.file + ":" + std::to_string(problem.line) + ": " + (problem.error ? "error" : "warning") + ": " +
           problem.message;
}

std::string DataReport::summary() const
{
    auto plural = [](int n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); };
    std::string text = "check-data: " + plural(mErrors, "error") + ", " + plural(mWarnings, "warning") + " in " +
                       plural(mFiles, "file");
    const size_t shown = mProblems.size();
    // With 1200 errors and 5 warnings, 1000 problems are stored, so the summary ends with "(205
    // not shown)".
    if (shown < static_cast<size_t>(mErrors + mWarnings))
        text += " (" + std::to_string(mErrors + mWarnings - static_cast<int>(shown)) + " not shown)";
    return text;
}

void DataReport::print(std::FILE* out) const
{
    for (const Problem& problem : mProblems)
        std::fprintf(out, "%s\n", Format(problem).c_str());
    std::fprintf(out, "%s\n", summary().c_str());
}
} // namespace tdtools
