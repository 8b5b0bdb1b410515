#pragma once

#include <span>
#include <string_view>

namespace dirdock {

// The program's help, compiled in: what its windows are and how a person
// uses them. It belongs with the definitions of those windows; the
// runtime only shows and searches it.
struct HelpTopic {
    const char* title;
    const char* html;
};

// Every topic, in the order the contents list them.
std::span<const HelpTopic> HelpTopics();

// The title of the topic that explains the help viewer itself.
std::string_view HowToUseHelpTopic();

} // namespace dirdock
