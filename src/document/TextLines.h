#pragma once
// The lines of a decoded subtitle file, held as one text that the readers walk from the first
// line to the last: no string and no index entry per line, so that a file of millions of short
// lines costs no more than its text. 8-bit text stays in its bytes, one per character, and each
// line is decoded as the walk reaches it.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <string>

class TextLines {
public:
    TextLines() = default;
    // Splits at CR LF, a lone CR and a lone LF; the text ends at its first NUL; a break at the
    // very end adds no empty last line.
    explicit TextLines(QString text);
    // The same for 8-bit text in the system code page.
    static TextLines fromSystemCodePage(QByteArray bytes);
    // Lines given one by one (they hold no line breaks).
    static TextLines fromList(const QStringList &lines);

    qsizetype size() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    // Characters of the text, breaks included.
    qsizetype textSize() const { return m_length; }
    QStringList toList() const;

    // A walk over the lines in file order; valid while the lines live.
    class Cursor {
    public:
        explicit Cursor(const TextLines &lines);
        bool atEnd() const { return m_start >= m_length; }
        // The line the walk stands on, without its break; empty at the end. Valid until the
        // walk moves on.
        QStringView line() const { return m_line; }
        // Moves to the next line.
        void next();

    private:
        void find();
        const char16_t *m_text;
        const char *m_bytes; // instead of m_text for 8-bit text
        qsizetype m_length;
        qsizetype m_start = 0; // of the current line
        qsizetype m_after = 0; // where the next line starts
        QStringView m_line;
        std::u16string m_decoded; // holds the current line of 8-bit text
    };

private:
    template <typename Char>
    void countLines(const Char *text, qsizetype size);

    QString m_text;
    QByteArray m_bytes;
    bool m_8bit = false;
    qsizetype m_length = 0; // the text up to its first NUL
    qsizetype m_count = 0;
};
