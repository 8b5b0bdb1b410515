#include "Controls.h"

#include "runtime/qt/ListView.h"

namespace dirdock {

QString PromptControl::text() const
{
    return m_label != nullptr ? m_label->text() : QString();
}

void PromptControl::setText(const QString& text)
{
    if (m_label != nullptr)
        m_label->setText(text);
}

EntryControl::EntryControl(QLineEdit* entry, Typing typing)
    : Control(entry), m_entry(entry), m_typing(std::move(typing))
{
    // Text from the keyboard, a paste or assistive technology is the
    // person's; only redrawing from the variable is not.
    QObject::connect(entry, &QLineEdit::textChanged, entry, [this](const QString& text) {
        if (!m_showing)
            m_typing.store(text);
    });
}

QString EntryControl::text() const
{
    return m_entry != nullptr ? m_entry->text() : QString();
}

void EntryControl::setText(const QString& text)
{
    if (m_entry == nullptr)
        return;
    m_entry->setText(text);
    m_typing.store(m_entry->text());
}

void EntryControl::showText(const QString& text)
{
    // Text typed since the procedure took its event is newer than the
    // variable: redrawing must not throw it away.
    if (m_entry == nullptr || m_typing.waiting())
        return;
    m_showing = true;
    m_entry->setText(text);
    m_showing = false;
}

QString ButtonControl::text() const
{
    return m_button != nullptr ? m_button->text() : QString();
}

void ButtonControl::setText(const QString& text)
{
    if (m_button != nullptr)
        m_button->setText(text);
}

ListControl::ListControl(ListView* list) : Control(list), m_list(list)
{
}

void ListControl::showRecords(ListSnapshot snapshot)
{
    if (m_list != nullptr)
        m_list->setSnapshot(std::move(snapshot));
}

std::optional<std::string> ListControl::read(Property property) const
{
    if (m_list == nullptr)
        return std::nullopt;
    if (property == PropClickRow)
        return std::to_string(m_list->clickRow());
    if (property == PropClickColumn)
        return m_list->clickColumn().toStdString();
    return std::nullopt;
}

bool ListControl::write(Property property, std::string_view value)
{
    if (m_list == nullptr || property != PropClickRow)
        return false;
    m_list->setClickRow(ToNumber(value));
    return true;
}

} // namespace dirdock
