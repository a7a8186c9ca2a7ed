#include "TextLines.h"

#include "CodePages.h"

#include <algorithm>

namespace {

template <typename Char>
bool isBreak(Char c)
{
    return c == Char('\r') || c == Char('\n');
}

// Where the line that starts at start ends, and where the next one starts.
template <typename Char>
qsizetype lineEnd(const Char *text, qsizetype start, qsizetype length, qsizetype *after)
{
    qsizetype i = start;
    while (i < length && !isBreak(text[i]))
        ++i;
    *after = i < length ? i + (text[i] == Char('\r') && i + 1 < length && text[i + 1] == Char('\n') ? 2 : 1) : i;
    return i;
}

} // namespace

template <typename Char>
void TextLines::countLines(const Char *text, qsizetype size)
{
    m_length = std::find(text, text + size, Char(0)) - text;
    // Every break ends a line (CR LF counts once); text after the last break is one more.
    for (qsizetype start = 0; start < m_length; ++m_count)
        lineEnd(text, start, m_length, &start);
}

TextLines::TextLines(QString text)
    : m_text(std::move(text))
{
    countLines(reinterpret_cast<const char16_t *>(m_text.constData()), m_text.size());
}

TextLines TextLines::fromSystemCodePage(QByteArray bytes)
{
    TextLines lines;
    lines.m_bytes = std::move(bytes);
    lines.m_8bit = true;
    // The code page maps every byte to one character and NUL, CR and LF to themselves.
    lines.countLines(lines.m_bytes.constData(), lines.m_bytes.size());
    return lines;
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
    : m_text(lines.m_8bit ? nullptr : reinterpret_cast<const char16_t *>(lines.m_text.constData())),
      m_bytes(lines.m_8bit ? lines.m_bytes.constData() : nullptr), m_length(lines.m_length)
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
    if (m_bytes) {
        const qsizetype end = lineEnd(m_bytes, m_start, m_length, &m_after);
        const size_t size = size_t(end - m_start);
        if (size > m_decoded.size())
            m_decoded.resize(size);
        DecodeSystemCodePage(QByteArrayView(m_bytes + m_start, end - m_start), m_decoded.data());
        m_line = QStringView(m_decoded.data(), end - m_start);
    } else {
        const qsizetype end = lineEnd(m_text, m_start, m_length, &m_after);
        m_line = QStringView(m_text + m_start, end - m_start);
    }
}
