// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "linkimport/forwardfinder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace tessaly {

// A tag as the scanner sees it: the name and the parameters (attributes) split at blanks and
// control characters outside quotes, each keeping its attribute name, equals sign and quotes.
struct ScannedTag
{
    QString name;
    QStringList params;

    bool operator==(const ScannedTag &) const = default;
};

// How the tag parameter that starts at `start` ends, in parameters that end at `end`. Every
// parameter starts outside quotes, so this depends on its start alone: it ends at a character
// below code 33 outside quotes (which belongs to no parameter), after the quote that closes its
// quotes, or at `end`.
struct ParameterSpan
{
    qsizetype end = 0; // the parameter is [start, end) before trimming
    qsizetype next = 0; // where the next parameter starts
};
ParameterSpan ParameterAt(QStringView text, qsizetype start, qsizetype end);

// Splits the characters between "<" and ">". The name is everything before the first character
// below code 33 (a blank, a line break, a tab), in upper case. The rest is split at such
// characters outside quotes; a closing quote also ends a parameter. Empty parameters are
// dropped; unbalanced quotes make the rest of the tag one parameter.
ScannedTag SplitTag(QStringView inner);

// The text of a page as the scanner reads it: decoded as an 8-bit file (see decodeText), then
// every line ended by CR LF, the last one included.
QString HtmlDocumentText(const QByteArray &bytes);

// The page at `path` as HtmlDocumentText makes it, or nothing when the file cannot be read
// (missing, a folder, no permission); `error` (when given) then says why.
std::optional<QString> ReadHtmlDocument(const QString &path, QString *error = nullptr);

// A simple tag scanner: it finds tags by their angle brackets over the whole document and keeps
// a cursor, the current tag and the text passed over on the way to it. Positions count UTF-16
// code units from 0.
class TjHtmlParser final
{
public:
    TjHtmlParser() = default;
    explicit TjHtmlParser(QString document);

    // Makes the file's text the document; false (and nothing changed) when it cannot be read.
    bool LoadFromFile(const QString &path);
    void SetDocument(QString document);
    const QString &Document() const { return m_document; }

    // Moves to the next tag after the cursor, or the one before it.
    bool NextTag();
    bool PrevTag();

    // The current tag split (name in upper case); empty when there is none.
    ScannedTag CurrentTag() const;
    // The characters between the current tag's "<" and ">".
    QStringView CurrentTagText() const;
    // After NextTag the text in front of the new tag, after PrevTag the text behind it.
    QString TextBetween() const;
    QStringView TextBetweenView() const;

    bool HasTag() const { return m_tagStart >= 0; }
    // The position of the current tag's "<", -1 when there is none.
    qsizetype TagStart() const { return m_tagStart; }
    // The position of the current tag's ">", -1 when there is none.
    qsizetype TagEnd() const { return m_tagStart < 0 ? -1 : m_tagStart + 1 + m_tagLength; }
    qsizetype Cursor() const { return m_cursor; }

private:
    void Reset();
    void ClampCursor();

    QString m_document;
    qsizetype m_cursor = 0;
    qsizetype m_tagStart = -1;
    qsizetype m_tagLength = 0;
    qsizetype m_textStart = 0;
    qsizetype m_textLength = 0;
    ForwardFinder m_closes { findTagEnd };
};

} // namespace tessaly
