#pragma once

#include <QString>

#include <vector>

#include "windows/HelpContent.h"

namespace dirdock {

// Searching the program's help (HelpContent) as the help viewer shows it.

// The title of the topic that explains the help viewer itself.
QString HowToUseHelpTitle();

// Positions of the topics whose title or text contains every word of
// `words`, ignoring case, in contents order. No words find nothing.
std::vector<std::size_t> FindHelpTopics(const QString& words);

} // namespace dirdock
