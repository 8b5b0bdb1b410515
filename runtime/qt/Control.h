#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>
#include <string>
#include <string_view>

#include "core/Runtime.h"
#include "runtime/qt/ListSnapshot.h"

namespace dirdock {

// What the runtime asks of a control, whatever its kind: one small class a
// kind (Controls.h), held by its window in definition order. A new kind of
// control is one more class, not one more branch in every operation.
// GUI thread only.
class Control {
public:
    explicit Control(QWidget* widget) : m_widget(widget) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // The widget, nullptr once Qt has deleted it.
    QWidget* widget() const { return m_widget; }

    // PropText.
    virtual QString text() const { return {}; }
    virtual void setText(const QString&) {}

    // Redisplay: a fresh copy of the control's bound variable.
    virtual void showText(const QString&) {}
    virtual void showRecords(ListSnapshot) {}

    // The properties only this kind has; nullopt / false for the others.
    virtual std::optional<std::string> read(Property) const { return std::nullopt; }
    virtual bool write(Property, std::string_view) { return false; }

private:
    QPointer<QWidget> m_widget;
};

} // namespace dirdock
