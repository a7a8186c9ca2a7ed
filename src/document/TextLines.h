#pragma once
// The lines of a decoded subtitle file, held as one text and the place where each line starts:
// a few bytes per line instead of a string each, so that a file of millions of short lines
// costs little more than its text.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

class TextLines {
public:
    TextLines() = default;
    // Splits at CR LF, a lone CR and a lone LF; the text ends at its first NUL; a break at the
    // very end adds no empty last line.
    explicit TextLines(QString text);
    // Lines given one by one (they hold no line breaks).
    static TextLines fromList(const QStringList &lines);

    qsizetype size() const { return qsizetype(m_starts.size()); }
    bool isEmpty() const { return m_starts.empty(); }
    // Characters of the text, breaks included.
    qsizetype textSize() const { return m_length; }
    // Line i, without its break; valid while this object lives.
    QStringView operator[](qsizetype i) const;
    QStringList toList() const;

private:
    QString m_text;
    qsizetype m_length = 0;         // the text up to its first NUL
    std::vector<quint32> m_starts;  // where each line starts; it ends at the next line's break
};
