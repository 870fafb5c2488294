/*
 * Rewrites each <FONT> tag as a styled span and its closing tag as </span>, copying all other text
 * unchanged.
 */
#include "layout/HtmlLabelText.h"

#include <QRegularExpression>

QString HtmlSubsetToRichText(const QString& html) {
    static const QRegularExpression fontTag(QStringLiteral("<FONT\\s+([^>]*)>"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression attribute(QStringLiteral("(FACE|SIZE)\\s*=\\s*\"([^\"]*)\""),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fontEnd(QStringLiteral("</FONT\\s*>"), QRegularExpression::CaseInsensitiveOption);

    QString result;
    qsizetype pos = 0;
    for (auto it = fontTag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch tag = it.next();
        // Copies the text between the previous tag and this one.
        result += html.mid(pos, tag.capturedStart() - pos);
        QString style;
        for (auto a = attribute.globalMatch(tag.captured(1)); a.hasNext();) {
            const QRegularExpressionMatch m = a.next();
            if (m.captured(1).compare(QLatin1String("FACE"), Qt::CaseInsensitive) == 0)
                style += QStringLiteral("font-family:'%1';").arg(m.captured(2));
            else
                style += QStringLiteral("font-size:%1px;").arg(m.captured(2).toInt());
        }
        // A tag with neither attribute still opens a span, with an empty style.
        result += QStringLiteral("<span style=\"%1\">").arg(style);
        pos = tag.capturedEnd();
    }
    result += html.mid(pos);
    // Closing tags are replaced afterwards over the whole result, whether or not they pair with an
    // opening tag.
    result.replace(fontEnd, QStringLiteral("</span>"));
    return result;
}
