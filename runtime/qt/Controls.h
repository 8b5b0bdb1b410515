#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include <functional>

#include "runtime/qt/Control.h"

namespace dirdock {

class ListView;

// The kinds of control a definition can name.

class PromptControl : public Control {
public:
    explicit PromptControl(QLabel* label) : Control(label), m_label(label) {}
    QString text() const override;
    void setText(const QString& text) override;

private:
    QPointer<QLabel> m_label;
};

class EntryControl : public Control {
public:
    // Keeps text for the bound variable as if typed, and tells whether
    // typed text still waits for it.
    struct Typing {
        std::function<void(const QString&)> store;
        std::function<bool()> waiting;
    };

    EntryControl(QLineEdit* entry, Typing typing);
    QString text() const override;
    // Set as if typed, so the bound variable follows it.
    void setText(const QString& text) override;
    void showText(const QString& text) override;

private:
    QPointer<QLineEdit> m_entry;
    Typing m_typing;
    bool m_showing = false;
};

class ButtonControl : public Control {
public:
    explicit ButtonControl(QAbstractButton* button) : Control(button), m_button(button) {}
    QString text() const override;
    void setText(const QString& text) override;

private:
    QPointer<QAbstractButton> m_button;
};

class ListControl : public Control {
public:
    explicit ListControl(ListView* list);
    void showRecords(ListSnapshot snapshot) override;
    std::optional<std::string> read(Property property) const override;
    bool write(Property property, std::string_view value) override;

private:
    QPointer<ListView> m_list;
};

// A region has no text and no properties of its own.
class RegionControl : public Control {
public:
    using Control::Control;
};

} // namespace dirdock
