/*
 * Declares the directory window as compile-time data: a prompt, a 255-character path entry, a
 * browse button and a list bound to a queue. Static checks make sure the controls are numbered in
 * order, the list's columns fit its width, and the bound variables are a 255-character text and a
 * queue.
 */
#include "windows/DefinitionChecks.h"
#include "windows/StoredDefinitions.h"

namespace dirdock {
namespace {

constexpr int DirectoryAlertedKeys[] = {1}; // the left mouse button

constexpr std::string_view DirectoryListFormat =
    "117L(1)|M~Long filename~S(200)@s255@"
    "62L(1)|M~Short filename~@s13@"
    "45R(1)|M~Date~L@d6-@"
    "42R(1)|~Time~L@t8@"
    "56R(1)~Size~L@n-14@";

// The numbers here must match the tests' BrowseButton (3) and FileList (4). When the window grows,
// the entry and the list stretch across and the button moves with the right edge. Only the list
// stretches down.
constexpr ControlDefinition DirectoryControls[] = {
    {.kind = ControlKind::Prompt, .number = 1,
     .x = 4, .y = 10, .width = NotGiven, .height = NotGiven,
     .text = "Path:", .tooltip = "", .message = "", .icon = "",
     .picture = "", .listFormat = "", .variable = VariableKind::None, .values = {0, 0}},
    {.kind = ControlKind::Entry, .number = 2,
     .x = 22, .y = 10, .width = 259, .height = 10,
     .text = "", .tooltip = "", .message = "", .icon = "",
     .picture = "s255", .listFormat = "", .variable = VariableKind::Text255, .values = {0, 0},
     .across = Growth::Stretch},
    {.kind = ControlKind::Button, .number = 3,
     .x = 283, .y = 10, .width = 10, .height = 10,
     .text = "", .tooltip = "", .message = "", .icon = "Pilned.ico",
     .picture = "", .listFormat = "", .variable = VariableKind::None, .values = {0, 0},
     .spokenName = "Browse for a file and list its directory",
     .across = Growth::Move},
    {.kind = ControlKind::List, .number = 4,
     .x = 4, .y = 27, .width = 327, .height = 157,
     .text = "", .tooltip = "", .message = "Bladre i posterne", .icon = "",
     .picture = "", .listFormat = DirectoryListFormat, .variable = VariableKind::Queue, .values = {0, 0},
     .spokenName = "Files",
     .across = Growth::Stretch, .down = Growth::Stretch},
};

static_assert(checks::ControlsNumberedInOrder(DirectoryControls));
// The list is the fourth control, so index 3 gives its width.
static_assert(checks::ListFormatWidth(DirectoryListFormat) <= DirectoryControls[3].width,
              "the columns fit inside the list");
static_assert(checks::BoundVariablesAre(DirectoryControls, {VariableKind::Text255, VariableKind::Queue}));

} // namespace

// The key and label strings are the ones the tests expect to see in the lister's
// PrepareChildWindow call.
constexpr WindowDefinition DirectoryWindowDefinition{
    .key = "Kestrova$KSTRV003",
    .label = "P1$WINDOW",
    .kind = WindowKind::Child,
    .caption = "Directory",
    .font = {"Arial", 8},
    .x = NotGiven,
    .y = NotGiven,
    .width = 337,
    .height = 188,
    .icon = "fromdisk.ico",
    .wallpaper = "",
    .statusSections = {},
    .menu = {},
    .alertedKeys = DirectoryAlertedKeys,
    .controls = DirectoryControls,
};

} // namespace dirdock
