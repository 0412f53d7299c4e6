// Captures raylib log lines during a test.
#pragma once

#include <string>
#include <vector>

// Installs a trace-log callback that keeps every line as "LEVEL: text" (INFO, WARNING, ...).
void StartLogCapture();
void StopLogCapture();
const std::vector<std::string>& CapturedLogLines();
bool LogContains(const std::string& line);
