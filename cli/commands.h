#pragma once

#include <string>
#include <vector>

namespace orvane::cli {

// One command of orvane-cli: its arguments (after the command name) in, exit status out.
// Errors go to standard error.
using Args = std::vector<std::string>;

int Resave(const Args& args);
int Check(const Args& args);
int Stats(const Args& args);
int Generate(const Args& args);
int Render(const Args& args);
int Report(const Args& args);
int ExportCsv(const Args& args);
int ImportCsv(const Args& args);
int Route(const Args& args);
int MakePoster(const Args& args);
int Territories(const Args& args);

}  // namespace orvane::cli
