#include "TextLines.h"

TextLines::TextLines(QString text)
    : m_text(std::move(text))
{
    const qsizetype nul = m_text.indexOf(QChar(0));
    m_length = nul >= 0 ? nul : m_text.size();
    const char16_t *p = reinterpret_cast<const char16_t *>(m_text.constData());
    // Every break ends a line (CR LF counts once); text after the last break is one more.
    qsizetype start = 0;
    for (qsizetype i = 0; i < m_length; ++i) {
        const char16_t c = p[i];
        if (c != u'\r' && c != u'\n')
            continue;
        ++m_count;
        if (c == u'\r' && i + 1 < m_length && p[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < m_length)
        ++m_count;
}

TextLines TextLines::fromList(const QStringList &lines)
{
    if (lines.isEmpty())
        return {};
    return TextLines(lines.join(u'\n') + u'\n');
}

QStringList TextLines::toList() const
{
    QStringList list;
    list.reserve(size());
    for (Cursor line(*this); !line.atEnd(); line.next())
        list.append(line.line().toString());
    return list;
}

TextLines::Cursor::Cursor(const TextLines &lines)
    : m_text(lines.m_text.constData()), m_length(lines.m_length)
{
    find();
}

void TextLines::Cursor::next()
{
    m_start = m_after;
    find();
}

void TextLines::Cursor::find()
{
    const char16_t *p = reinterpret_cast<const char16_t *>(m_text);
    qsizetype i = m_start;
    while (i < m_length && p[i] != u'\r' && p[i] != u'\n')
        ++i;
    m_end = i;
    if (i < m_length)
        i += p[i] == u'\r' && i + 1 < m_length && p[i + 1] == u'\n' ? 2 : 1;
    m_after = i;
}
