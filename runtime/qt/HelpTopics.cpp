/*
 * Searches help topics by turning each topic's HTML into plain text and checking,
 * case-insensitively, that every wanted word occurs in the title or the text.
 */
#include "HelpTopics.h"

#include <QStringList>
#include <QTextDocumentFragment>

namespace dirdock {

namespace {

QString plainText(const HelpTopic& topic)
{
    return QTextDocumentFragment::fromHtml(QString::fromUtf8(topic.html)).toPlainText();
}

bool containsEvery(const QString& text, const QStringList& words)
{
    for (const QString& word : words) {
        if (!text.contains(word, Qt::CaseInsensitive))
            return false;
    }
    return true;
}

} // namespace

QString HowToUseHelpTitle()
{
    const std::string_view title = HowToUseHelpTopic();
    // Sized explicitly because a string_view need not end in a terminator.
    return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
}

std::vector<std::size_t> FindHelpTopics(const QString& words)
{
    // simplified collapses all whitespace to single spaces, so "  open\tfile " gives ["open",
    // "file"], and blank input gives no words.
    const QStringList wanted = words.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::vector<std::size_t> found;
    if (wanted.isEmpty())
        return found;
    const std::span<const HelpTopic> topics = HelpTopics();
    for (std::size_t i = 0; i < topics.size(); ++i) {
        // The words contain no whitespace, so the newline keeps a word from matching across the
        // end of the title and the start of the text.
        const QString text = QString::fromUtf8(topics[i].title) + QLatin1Char('\n') + plainText(topics[i]);
        if (containsEvery(text, wanted))
            found.push_back(i);
    }
    return found;
}

} // namespace dirdock
