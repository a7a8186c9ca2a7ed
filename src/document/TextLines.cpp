#include "TextLines.h"

#include <limits>

TextLines::TextLines(QString text)
    : m_text(std::move(text))
{
    const qsizetype nul = m_text.indexOf(QChar(0));
    m_length = nul >= 0 ? nul : m_text.size();
    // The files read are far below 4 G characters; anything longer is cut there.
    m_length = std::min<qsizetype>(m_length, std::numeric_limits<quint32>::max());
    const char16_t *p = reinterpret_cast<const char16_t *>(m_text.constData());
    qsizetype breaks = 0;
    for (qsizetype i = 0; i < m_length; ++i)
        breaks += p[i] == u'\r' || p[i] == u'\n';
    m_starts.reserve(size_t(breaks + 1));
    qsizetype start = 0;
    for (qsizetype i = 0; i < m_length; ++i) {
        const char16_t c = p[i];
        if (c != u'\r' && c != u'\n')
            continue;
        m_starts.push_back(quint32(start));
        if (c == u'\r' && i + 1 < m_length && p[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < m_length)
        m_starts.push_back(quint32(start));
}

TextLines TextLines::fromList(const QStringList &lines)
{
    if (lines.isEmpty())
        return {};
    return TextLines(lines.join(u'\n') + u'\n');
}

QStringView TextLines::operator[](qsizetype i) const
{
    const qsizetype start = m_starts[size_t(i)];
    qsizetype end = size_t(i + 1) < m_starts.size() ? qsizetype(m_starts[size_t(i + 1)]) : m_length;
    // A line holds no CR or LF: what lies between it and the next line is its break, LF, CR or
    // CR LF. The last line may have none.
    const QChar *p = m_text.constData();
    if (end > start && p[end - 1] == u'\n')
        --end;
    if (end > start && p[end - 1] == u'\r')
        --end;
    return QStringView(p + start, end - start);
}

QStringList TextLines::toList() const
{
    QStringList list;
    list.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        list.append((*this)[i].toString());
    return list;
}
