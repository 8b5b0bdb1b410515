/*
 * Turns a window definition into Qt widgets wrapped in Control objects. They are stored in the
 * window's gui.controls in definition order, and their control numbers count from 1. Regions are
 * built first so that ControlParent can make the first one the parent of every other control, and
 * each other control is then placed from dialog units into the ControlLayout. Signal handlers hold
 * only a weak_ptr to the WindowState and post QueuedEvents through it. At the end each widget gets
 * an object name, its number mark and the content's font, and each prompt becomes the buddy of the
 * control after it.
 */
#include "ControlFactory.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <memory>
#include <utility>

#include "runtime/data/DisplayPicture.h"
#include "runtime/data/ListFormat.h"
#include "runtime/qt/Controls.h"
#include "runtime/qt/EntryValidator.h"
#include "runtime/qt/GuiMailbox.h"
#include "runtime/qt/InputWatcher.h"
#include "runtime/qt/ListAccessible.h"
#include "runtime/qt/ListView.h"
#include "runtime/qt/RegionWidget.h"
#include "runtime/qt/StoredImages.h"
#include "runtime/qt/UserLocale.h"
#include "runtime/qt/WindowContent.h"
#include "runtime/qt/WindowRegistry.h"

namespace dirdock {

namespace {

// Bytes an entry takes: its bound variable's length.
constexpr int EntryCapacity = 255;

using WeakWindow = std::weak_ptr<WindowState>;

// Does nothing once the WindowState has been released, so a widget that outlives its window posts
// no event.
void Post(const WeakWindow& weak, std::int32_t event, int control)
{
    if (auto window = weak.lock())
        window->post(QueuedEvent{event, control, PointerXIn(*window), 0});
}

std::unique_ptr<Control> MakePrompt(const ControlDefinition& definition, QWidget* parent)
{
    return std::make_unique<PromptControl>(new QLabel(DefinitionText(definition.text), parent));
}

std::unique_ptr<Control> MakeEntry(int control, QWidget* parent, const WeakWindow& weak)
{
    auto* entry = new QLineEdit(parent);
    // No length limit of the line edit's own: that would cut a paste to
    // fit, where the validator refuses it whole.
    entry->setValidator(new EntryValidator(EntryCapacity, entry));
    // A paste longer than a line edit ever holds is refused twice over, for
    // its length and by the validator: the person made one mistake, so
    // what is refused again before the event loop turns is not reported.
    auto reported = std::make_shared<bool>(false);
    // The flag is shared by this handler and the posted reset. The first rejection posts
    // EvRejected and sets the flag, and further rejections are dropped until the mailbox runs the
    // reset, so one refused paste raises one event.
    QObject::connect(entry, &QLineEdit::inputRejected, entry, [weak, control, reported] {
        if (std::exchange(*reported, true))
            return;
        Post(weak, EvRejected, control);
        Mailbox().post([reported] { *reported = false; });
    });
    // The first function stores text the person entered in the window state; the second tells
    // whether such text is still held there.
    EntryControl::Typing typing{
        [weak, control](const QString& text) {
            if (auto window = weak.lock())
                window->storeEntryText(control, text.toUtf8().toStdString());
        },
        [weak, control] {
            auto window = weak.lock();
            return window && window->hasEntryText(control);
        }};
    return std::make_unique<EntryControl>(entry, std::move(typing));
}

std::unique_ptr<Control> MakeButton(const ControlDefinition& definition, int control, QWidget* parent,
                    const WeakWindow& weak, const DialogUnits& units)
{
    auto* button = new QToolButton(parent);
    button->setText(DefinitionText(definition.text));
    button->setToolTip(DefinitionText(definition.tooltip));
    // Without a spoken name, the tooltip is the name read out.
    button->setAccessibleName(DefinitionText(definition.spokenName.empty() ? definition.tooltip : definition.spokenName));
    const QIcon icon = IconForFile(definition.icon);
    if (!icon.isNull()) {
        button->setIcon(icon);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        // When both sizes are given, the icon is 4 pixels smaller than the button each way, so a
        // button of 40 by 24 pixels gets a 36 by 20 icon; otherwise the style's icon size stays.
        if (definition.width != NotGiven && definition.height != NotGiven)
            button->setIconSize(QSize(units.toPixelsX(definition.width), units.toPixelsY(definition.height)) -
                                QSize(4, 4));
    }
    QObject::connect(button, &QToolButton::clicked, button, [weak, control] { Post(weak, EvAccepted, control); });
    return std::make_unique<ButtonControl>(button);
}

std::unique_ptr<Control> MakeList(const ControlDefinition& definition, QWidget* parent, const DialogUnits& units)
{
    InstallListAccessibility();
    auto* list = new ListView(ListFormat::parse(definition.listFormat), units, UserDisplayLocale(), parent);
    list->setAccessibleName(DefinitionText(definition.spokenName));
    return std::make_unique<ListControl>(list);
}

std::unique_ptr<Control> MakeRegion(int control, WindowContent* content, const WeakWindow& weak)
{
    // The region is a child of the content area and is made to cover it; entering it and leaving
    // it post EvPointerIn and EvPointerOut with its control number.
    auto* region = new RegionWidget(content);
    region->onEnter = [weak, control] { Post(weak, EvPointerIn, control); };
    region->onLeave = [weak, control] { Post(weak, EvPointerOut, control); };
    content->addCoveringChild(region);
    return std::make_unique<RegionControl>(region);
}

// A prompt labels the control that follows it, for assistive technology as
// for its mnemonic.
void LabelByPrompts(const WindowDefinition& definition, const std::vector<std::unique_ptr<Control>>& built)
{
    // Writing the bound as i + 1 < size keeps the pair in range, and an empty list skips the loop
    // instead of wrapping below zero.
    for (std::size_t i = 0; i + 1 < built.size(); ++i) {
        if (definition.controls[i].kind != ControlKind::Prompt || !built[i] || !built[i + 1])
            continue;
        if (auto* label = qobject_cast<QLabel*>(built[i]->widget()))
            label->setBuddy(built[i + 1]->widget());
    }
}

void Place(QWidget* widget, const ControlDefinition& definition, const DialogUnits& units, WindowContent* content)
{
    const QSize hint = widget->sizeHint();
    // A missing position means the top left of the parent. A missing size takes the widget's size
    // hint, which is already in pixels, so only values that are given go through dialog units.
    const int x = definition.x == NotGiven ? 0 : units.toPixelsX(definition.x);
    const int y = definition.y == NotGiven ? 0 : units.toPixelsY(definition.y);
    const int width = definition.width == NotGiven ? hint.width() : units.toPixelsX(definition.width);
    const int height = definition.height == NotGiven ? hint.height() : units.toPixelsY(definition.height);
    const QRect base(x, y, width, height);
    // Recorded as the base at the design size and applied at once; later resizes go through
    // ControlLayout::place.
    content->controlLayout().add(widget, base, definition.across, definition.down);
    widget->setGeometry(base);
}

std::unique_ptr<Control> MakeControl(const ControlDefinition& definition, int control, WindowContent* content,
                                     QWidget* parent, const std::shared_ptr<WindowState>& window)
{
    const DialogUnits& units = window->gui.units;
    switch (definition.kind) {
    case ControlKind::Prompt:
        return MakePrompt(definition, parent);
    case ControlKind::Entry:
        return MakeEntry(control, parent, window);
    case ControlKind::Button:
        return MakeButton(definition, control, parent, window, units);
    case ControlKind::List:
        return MakeList(definition, parent, units);
    case ControlKind::Region:
        return MakeRegion(control, content, window);
    }
    // Reached only for a kind the switch does not name; every later loop skips the empty slot.
    return nullptr;
}

// A region covers the client area and holds the other controls, so that
// the pointer on them is still inside it.
QWidget* ControlParent(const WindowDefinition& definition, WindowContent* content,
                       const std::vector<std::unique_ptr<Control>>& built)
{
    // Only the first region becomes the parent; when there is none, controls go straight into the
    // content area.
    for (std::size_t i = 0; i < definition.controls.size() && i < built.size(); ++i) {
        if (definition.controls[i].kind == ControlKind::Region && built[i])
            return built[i]->widget();
    }
    return content;
}

} // namespace

QString DefinitionText(std::string_view text)
{
    // The length is passed explicitly, so the view need not be null-terminated.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void BuildControls(const std::shared_ptr<WindowState>& window, WindowContent* content, QSize client)
{
    const WindowDefinition& definition = *window->definition;
    // Set before any control is added, since place() and rebase() measure the size difference
    // against it.
    content->controlLayout().setDesignSize(client);
    std::vector<std::unique_ptr<Control>>& built = window->gui.controls;
    // Clearing and then resizing gives one empty slot per definition entry, so slot i holds
    // control i + 1 whether or not anything is built for it.
    built.clear();
    built.resize(definition.controls.size());
    // The first pass builds only regions, parented to the content area, so the parent for the
    // other controls exists before they are made.
    for (std::size_t i = 0; i < definition.controls.size(); ++i) {
        if (definition.controls[i].kind == ControlKind::Region)
            built[i] = MakeControl(definition.controls[i], static_cast<int>(i + 1), content, content, window);
    }
    QWidget* parent = ControlParent(definition, content, built);
    // The second pass builds everything else under that parent and places each control that was
    // built.
    for (std::size_t i = 0; i < definition.controls.size(); ++i) {
        const ControlDefinition& control = definition.controls[i];
        if (control.kind == ControlKind::Region)
            continue;
        built[i] = MakeControl(control, static_cast<int>(i + 1), content, parent, window);
        if (built[i])
            Place(built[i]->widget(), control, window->gui.units, content);
    }
    for (std::size_t i = 0; i < built.size(); ++i) {
        QWidget* widget = built[i] ? built[i]->widget() : nullptr;
        if (widget == nullptr)
            continue;
        // Names such as control3 follow the control number, which counts from 1.
        widget->setObjectName(QStringLiteral("control%1").arg(i + 1));
        MarkControlWidget(widget, static_cast<int>(i + 1));
        widget->setFont(content->font());
    }
    LabelByPrompts(definition, built);
}

} // namespace dirdock
