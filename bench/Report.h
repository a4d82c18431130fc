#pragma once

#include <string>
#include <vector>

#include "Measure.h"

namespace voska::bench {

// The date, the machine and the library versions the figures were taken on.
std::string machineSummary();

// The figures as Markdown tables.
std::string markdownReport(const std::vector<ScenarioResult>& scenarios, const std::vector<ProcessResult>& processes);

}  // namespace voska::bench
