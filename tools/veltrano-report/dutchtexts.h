#pragma once

class QCoreApplication;

namespace veltrano::report {

// The command-line parser's errors and usage words in Dutch, for whatever the system's Qt
// translation lacks. Installed before Qt's translation, so asked after it.
void installDutchParserTexts(QCoreApplication& app);

} // namespace veltrano::report
